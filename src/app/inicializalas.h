// The main-window initialisation, without the window: decides the data
// directories, loads the settings tables into the run-time settings, builds
// the settings record of a new installation, and works out the texts the
// main window shows. It runs when the main window is created and again after
// the settings dialog closes; tests run it directly.
//
// A settings record counts as set up when system.dbf has a (not deleted)
// first record whose NET_UTVONA is not blank. The first-run setup always
// writes NET_UTVONA, the first-data dialog does not show it, and the
// settings dialog refuses a directory without a database, so a blank one
// only comes from a new, emptied or half-written table. Records written by
// earlier versions of the program carry it as well.
#pragma once

#include <QString>

#include <memory>
#include <string>

namespace data {
struct TRuntime;
}
namespace dataset {
class TTzDbf;
}
namespace platform {
class TDataSource;
}

namespace app {

// The marks of the UHU Linux variant and its home directory. Tests point
// them into a scratch directory.
struct TInitPaths {
    QString uhuRelease = QStringLiteral("/etc/uhu-release");
    QString eznemuhu = QStringLiteral("eznemuhu");  // relative: the working directory
    QString home = qEnvironmentVariable("HOME");
    // Where the backup before an upgrade of the tables goes ("" or ending in
    // "/"; its mentes/ subdirectory): the working directory, like every
    // backup of the program.
    std::string mentesHelye;
};

// The texts of the main window's state labels after a run.
struct TInitLabels {
    QString uhu;         // "UHU verzió" or empty
    QString tulajdonos;  // owner, ZIP, town and address
    QString utvonal;     // the central data directory
    QString vonalkod, negativ, leporello, betutipus;
};

class TInicializalas {
public:
    static constexpr const char* kHelvetica = "Helvetica adobe";

    explicit TInicializalas(data::TRuntime& runtime, TInitPaths paths = {});
    ~TInicializalas();

    // Runs every step. False when this was the first run: the settings
    // record has just been built, the user was told to start the program
    // again, and the program must end now.
    bool Run();
    const TInitLabels& Labels() const { return labels_; }

private:
    void Konyvtarak();
    bool Rendszer();
    bool Frissites();
    void Rendszer1();
    void Halozat();
    void Allapot();
    void Betutipusok();
    void RendszerBetoltese(dataset::TTzDbf& t, bool konyvtarakkal);
    void Verzio(dataset::TTzDbf& t);
    // First run: the settings record, the sound events, the owner's data.
    void ElsoInditas(const QString& konyvtar);
    void AlapRekord(dataset::TTzDbf& t, const QString& konyvtar, const QString& jelszoHash);
    void SajatAdatok(dataset::TTzDbf& t);

    data::TRuntime& rt_;
    TInitPaths paths_;
    TInitLabels labels_;
    std::unique_ptr<dataset::TTzDbf> Tzsystem, Tzsystem1, Tzsystem_plus, Tzhang;
};

// A settings record that the first-run setup has built (see above).
bool BeallitottRekord(dataset::TTzDbf& system);

}  // namespace app
