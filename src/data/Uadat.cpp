/*
 * Builds the data module: one table component and one data source for each listed shared table,
 * plus a spare component used for emptying files. BindToCatalogue copies a table's field layout,
 * index tags and flags from the catalogue and sets a before-open handler, so the directory is
 * chosen from the run-time settings at every open rather than at construction. Tables and sources
 * are kept in two parallel vectors, and Source pairs them by position. The module registered
 * through setInstance is forgotten by its destructor.
 */
#include "data/Uadat.h"

#include <QStringList>

#include "data/catalogue.h"
#include "data/runtime.h"
#include "platform/fields.h"
#include "platform/format_text.h"

namespace data {
namespace {

// Set only through setInstance; instance() dereferences it unchecked, and hasInstance tells
// whether it is set.
Tadat* g_module = nullptr;

QStringList toQt(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& l : lines) out << QString::fromLatin1(l.c_str());
    return out;
}

}  // namespace

void BindToCatalogue(dataset::TTzDbf& component, const char* file, TRuntime& runtime) {
    const TableDecl& t = table(file);
    component.DbfFields = toQt(dbfFieldsLines(t));
    component.IndexList = toQt(indexListLines(t));
    component.HideDeletedRecs = t.hideDeleted;
    component.SetExclusive(t.exclusive);
    // A table goes to the local directory only when it is local and not central; a table marked
    // both uses the central directory.
    const bool local = t.local() && !t.central();
    const QString name = QString::fromLatin1(t.file.c_str());
    // The handler captures the component and the run-time settings by reference, so both must
    // outlive it. The path is read at each open, so changing the directory between two opens moves
    // the table.
    component.BeforeOpen = [&component, &runtime, local, name](platform::TDataSet&) {
        component.SetDbfFileName((local ? runtime.lokUtvona : runtime.netUtvona) + name);
    };
}

Tadat::Tadat(TRuntime& runtime, QObject* owner) : QObject(owner), runtime_(runtime) {
    setObjectName(QStringLiteral("adat"));
    tcikktorzs = Add("tcikktorzs", "cikktorzs.dbf");
    tcikkfocsoport = Add("tcikkfocsoport", "focsoportok.dbf");
    Tugyfelek = Add("Tugyfelek", "ugyfelek.dbf");
    Tuzletkotok = Add("Tuzletkotok", "uzletkotok.dbf");
    Tvarosok = Add("Tvarosok", "varosok.dbf");
    tmegyek = Add("tmegyek", "megyek.dbf");
    Titjsztj = Add("Titjsztj", "itjsztj.dbf");
    Tnaptar = Add("Tnaptar", "naptar1.dbf");
    Tkeszlet = Add("Tkeszlet", "keszlet.dbf");
    forg100 = Add("forg100", "forg100.dbf");
    tmszkifej = Add("tmszkifej", "mszkifej.dbf");
    Tmktet = Add("Tmktet", "mktet.dbf");
    Telolegfej = Add("Telolegfej", "elolegfej.dbf");
    Telolegtet = Add("Telolegtet", "elolegtet.dbf");
    Tnyugtafej = Add("Tnyugtafej", "nyugtafej.dbf");
    Tnyugtatet = Add("Tnyugtatet", "nyugtatet.dbf");
    Tszallkifej = Add("Tszallkifej", "szallkifej.dbf");
    Tszktet = Add("Tszktet", "szktet.dbf");
    Tajanlatfej = Add("Tajanlatfej", "ajanlatfej.dbf");
    Tajtet = Add("Tajtet", "ajtet.dbf");
    Tvevorendfej = Add("Tvevorendfej", "vevorendfej.dbf");
    Tvevorendtet = Add("Tvevorendtet", "vevorendtet.dbf");
    Tszallitorendfej = Add("Tszallitorendfej", "szallitorendfej.dbf");
    Tszallitorendtet = Add("Tszallitorendtet", "szallitorendtet.dbf");
    Tkulbefej = Add("Tkulbefej", "kulbefej.dbf");
    Tkbtet = Add("Tkbtet", "kbtet.dbf");
    Tgyartmanyfej = Add("Tgyartmanyfej", "gyartmanyfej.dbf");
    Tgyartmanytet = Add("Tgyartmanytet", "gyartmanytet.dbf");
    Tgyartasfej = Add("Tgyartasfej", "gyartasfej.dbf");
    Tgyartastet = Add("Tgyartastet", "gyartastet.dbf");
    tbontasfej = Add("tbontasfej", "bontasfej.dbf");
    tbontastet = Add("tbontastet", "bontastet.dbf");
    TzDbfbizfej_work = Add("TzDbfbizfej_work", "bizfej_work.dbf");

    // The spare component is not added to tables_, so Source returns nullptr for it. It is opened
    // exclusively, and CreateIfNotFound is off so that a file name that is not found is not
    // created.
    TzDbfzap = new dataset::TTzDbf(this);
    TzDbfzap->SetName(QStringLiteral("TzDbfzap"));
    TzDbfzap->SetExclusive(true);
    TzDbfzap->CreateIfNotFound = false;
    TzDbfzap->ShowProgress = false;

    auto* brutto = new platform::TFloatField(tcikktorzs, QStringLiteral("brutto_eladar"), platform::fkCalculated);
    brutto->SetDisplayFormat(QStringLiteral("0."));
    // The calculated column brutto_eladar is filled by brutto_eladarCalc each time the table
    // computes its calculated fields.
    tcikktorzs->OnCalcFields = [this](platform::TDataSet& ds) { brutto_eladarCalc(ds); };
}

Tadat::~Tadat() {
    CloseAll();
    if (g_module == this) g_module = nullptr;
}

Tadat& Tadat::instance() { return *g_module; }
bool Tadat::hasInstance() { return g_module != nullptr; }
void Tadat::setInstance(Tadat* module) { g_module = module; }

dataset::TTzDbf* Tadat::Add(const QString& name, const char* file) {
    auto* t = new dataset::TTzDbf(this);
    t->SetName(name);
    BindToCatalogue(*t, file, runtime_);
    tables_.push_back(t);
    auto* source = new platform::TDataSource(this);
    source->setObjectName(QStringLiteral("D") + name);
    source->SetDataSet(t);
    sources_.push_back(source);
    return t;
}

platform::TDataSource* Tadat::Source(dataset::TTzDbf* table) const {
    for (size_t i = 0; i < tables_.size(); ++i)
        if (tables_[i] == table) return sources_[i];
    return nullptr;
}

// Gross sale price: ELADAR x (1 + AFA / 100) for any numeric rate; a code
// that is no number (AKK, TAM) carries no VAT, so the gross is the net
// price. An empty rate leaves it unset.
void Tadat::brutto_eladarCalc(platform::TDataSet& ds) {
    const QString afa = ds.FieldByName(QStringLiteral("AFA"))->AsString().trimmed();
    if (afa.isEmpty()) return;
    int kulcs = 0;
    // Example: AFA "27" with ELADAR 1000 gives 1270; AFA "AKK" does not parse, kulcs stays 0, and
    // the gross is 1000.
    if (!platform::TryStrToInt(afa, kulcs)) kulcs = 0;
    const double eladar = ds.FieldByName(QStringLiteral("ELADAR"))->AsFloat();
    ds.FieldByName(QStringLiteral("brutto_eladar"))->SetAsFloat(eladar * (1 + kulcs / 100.0));
}

void Tadat::ZapTable(const QString& file) {
    TzDbfzap->Close();
    TzDbfzap->SetDbfFileName(runtime_.netUtvona + file);
    // The file is always taken from the central directory, even for a table the catalogue marks
    // local.
    TzDbfzap->Open();
    TzDbfzap->Zap();
    TzDbfzap->Close();
}

void Tadat::CloseAll() {
    for (dataset::TTzDbf* t : tables_) t->Close();
    TzDbfzap->Close();
}

}  // namespace data
