// The data module: one shared table component and data source per shared
// table, all closed until a window opens them. Every component's before-open
// handler points it at the central (or local) directory of the run-time
// settings followed by the table's file name, and the layouts come from the
// table catalogue.
#pragma once

#include <QObject>

#include <memory>
#include <vector>

#include "dataset/tz_dbf.h"
#include "platform/data_source.h"

namespace data {

struct TRuntime;

class Tadat : public QObject {
    Q_OBJECT

public:
    explicit Tadat(TRuntime& runtime, QObject* owner = nullptr);
    ~Tadat() override;

    static Tadat& instance();  // the program's data module (created first)
    static bool hasInstance();
    static void setInstance(Tadat* module);

    // Table components, named as the windows know them.
    dataset::TTzDbf *tcikktorzs, *tcikkfocsoport, *Tugyfelek, *Tuzletkotok, *Tvarosok, *tmegyek, *Titjsztj,
        *Tnaptar, *Tkeszlet, *forg100, *tmszkifej, *Tmktet, *Telolegfej, *Telolegtet, *Tnyugtafej, *Tnyugtatet,
        *Tszallkifej, *Tszktet, *Tajanlatfej, *Tajtet, *Tvevorendfej, *Tvevorendtet, *Tszallitorendfej,
        *Tszallitorendtet, *Tkulbefej, *Tkbtet, *Tgyartmanyfej, *Tgyartmanytet, *Tgyartasfej, *Tgyartastet,
        *tbontasfej, *tbontastet, *TzDbfbizfej_work;
    // Empties a table: its file name is set by the caller.
    dataset::TTzDbf* TzDbfzap;
    // The data sources, D + table.
    platform::TDataSource* Source(dataset::TTzDbf* table) const;

    // Empties the table file (a file name of the catalogue) in the central
    // directory through TzDbfzap.
    void ZapTable(const QString& file);
    // Closes every component.
    void CloseAll();
    const std::vector<dataset::TTzDbf*>& Tables() const { return tables_; }

private:
    dataset::TTzDbf* Add(const QString& name, const char* file);
    void brutto_eladarCalc(platform::TDataSet& ds);

    TRuntime& runtime_;
    std::vector<dataset::TTzDbf*> tables_;
    std::vector<platform::TDataSource*> sources_;
};

// Configures a table component from the catalogue: layout, tags, flags, and
// the before-open rule (directory of the run-time settings + file name).
void BindToCatalogue(dataset::TTzDbf& component, const char* file, TRuntime& runtime);

}  // namespace data
