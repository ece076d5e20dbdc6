/*
 * Initialises the run-time settings in a fixed order. Konyvtarak decides the data directory, and
 * Rendszer loads system.dbf or, on a first run, builds it and stops. Frissites then upgrades old
 * table layouts, after which Rendszer1, the network reload, the session defaults and the printing
 * fonts follow. Each settings table gets its own catalogue-bound component at construction, and
 * the step that reads it opens and closes it. The main-window texts collect in labels_ as the
 * steps run.
 */
#include "app/inicializalas.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <vector>

#include "data/Uadat.h"
#include "data/catalogue_upgrade.h"
#include "data/runtime.h"
#include "dataset/tz_dbf.h"
#include "engine/engine.h"
#include "engine/latin2.h"
#include "platform/dialogs.h"
#include "platform/format_text.h"

namespace app {
namespace {

// Makes the password prompt come at the next sign-in: it only has to differ
// from the current password.
const char* const kBeirtJelszoAlap = "5173947";

// Builds a named component and binds it to the catalogue entry of the given file with the runtime
// settings.
std::unique_ptr<dataset::TTzDbf> Komponens(const char* name, const char* file, data::TRuntime& rt) {
    auto t = std::make_unique<dataset::TTzDbf>();
    t->SetName(QString::fromLatin1(name));
    data::BindToCatalogue(*t, file, rt);
    return t;
}

// Read one field of the current record as text, boolean or number.
QString Szoveg(dataset::TTzDbf& t, const char* field) { return t.FieldByName(QString::fromLatin1(field))->AsString(); }
bool Logikai(dataset::TTzDbf& t, const char* field) { return t.FieldByName(QString::fromLatin1(field))->AsBoolean(); }
double Szam(dataset::TTzDbf& t, const char* field) { return t.FieldByName(QString::fromLatin1(field))->AsFloat(); }

// A directory as the program uses it: ending in "/".
QString Konyvtar(QString dir) {
    // Example: " a/b " becomes "a/b/"; a blank or all-space value stays empty, so callers can tell
    // it was unset.
    dir = dir.trimmed();
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    return dir;
}

}  // namespace

// The table must already be open; it answers whether any record exists once positioned at the
// first one.
bool BeallitottRekord(dataset::TTzDbf& system) {
    system.First();
    return !system.IsEmpty();
}

TInicializalas::TInicializalas(data::TRuntime& runtime, TInitPaths paths)
    : rt_(runtime), paths_(std::move(paths)) {
    // The four components live as long as this object; each step opens and closes its own table.
    Tzsystem = Komponens("Tzsystem", "system.dbf", rt_);
    Tzsystem1 = Komponens("Tzsystem1", "system1.dbf", rt_);
    Tzsystem_plus = Komponens("Tzsystem_plus", "system_plus.dbf", rt_);
    Tzhang = Komponens("Tzhang", "hang.dbf", rt_);
}

TInicializalas::~TInicializalas() = default;

// Rendszer may rewrite netUtvona and lokUtvona from the record, so Frissites upgrades the
// directories the record names. Frissites is tried even on a first run, and either failure ends
// Run with false.
bool TInicializalas::Run() {
    Konyvtarak();
    platform::FormatSettings().CurrencyString = QStringLiteral("Ft ");
    const bool beallitva = Rendszer();
    if (!Frissites() || !beallitva) return false;
    Rendszer1();
    rt_.Hang(QStringLiteral("start"));
    labels_.utvonal = QStringLiteral("Adatbázis server elérési utvonala: ") + rt_.netUtvona;
    // Only in network mode are the shared settings read again.
    if (rt_.halozati()) Halozat();
    Allapot();
    Betutipusok();
    return true;
}

// The UHU Linux variant keeps its data in the user's home directory, which
// is created here when it is missing; elsewhere the data is in the working
// directory.
void TInicializalas::Konyvtarak() {
    // UHU mode needs the release file and the absence of the eznemuhu marker in the working
    // directory.
    rt_.uhu = QFile::exists(paths_.uhuRelease) && !QFile::exists(paths_.eznemuhu);
    QString dir = QStringLiteral("./");
    if (rt_.uhu) {
        dir = paths_.home + QStringLiteral("/kelvira-nagyker-vozuze/");
        // mkpath also creates missing parents and does nothing when the directory exists.
        QDir().mkpath(dir);
    }
    // Both directories start the same; Rendszer may change them from the record.
    rt_.netUtvona = rt_.lokUtvona = dir;
    labels_.uhu = rt_.uhu ? QStringLiteral("UHU verzió") : QString();
}

// system.dbf of the directory just decided: the settings, the date format,
// the version check and the greeting.
bool TInicializalas::Rendszer() {
    dataset::TTzDbf& t = *Tzsystem;
    t.Open();
    // An empty table means a first run: the setup runs against the starting directory and Run
    // ends.
    if (!BeallitottRekord(t)) {
        ElsoInditas(rt_.netUtvona);
        return false;
    }
    RendszerBetoltese(t, true);
    platform::FormatSettings().ShortDateFormat = QStringLiteral("yyyy.mm.dd");
    // The engine gets its own date format, derived from the same pattern with '.' as separator.
    engine::Engine::global().settings.dateFormat = engine::dateFormatFromSystem("yyyy.mm.dd", '.');
    Verzio(t);
    if (rt_.kellSound) rt_.Hang(QStringLiteral("udv"));
    t.Close();
    return true;
}

void TInicializalas::RendszerBetoltese(dataset::TTzDbf& t, bool konyvtarakkal) {
    t.First();
    rt_.tulajdonos = Szoveg(t, "TULAJDONOS");
    rt_.tulajdon1 = Szoveg(t, "TULAJDON1");
    rt_.adoszam = Szoveg(t, "ADOSZAM");
    rt_.irszam = Szoveg(t, "IRSZAM");
    rt_.varos = Szoveg(t, "VAROS");
    rt_.varosSor = rt_.irszam + QLatin1Char(' ') + rt_.varos;
    rt_.cim = Szoveg(t, "CIM");
    rt_.bank = Szoveg(t, "BANK");
    rt_.alairas = Szoveg(t, "ALAIRAS");
    // Only the first four characters of AKTEV are kept.
    rt_.aktev = Szoveg(t, "AKTEV").left(4);
    rt_.kellLogo = Logikai(t, "KELLLOGO");
    rt_.kellSound = Logikai(t, "KELLSOUND");
    rt_.kellJelszo = Logikai(t, "KELLJELSZO");
    rt_.jelszo = Szoveg(t, "JELSZO");
    rt_.kellSzoveg = Logikai(t, "KELLSZOVEG");
    rt_.szSzoveg = Szoveg(t, "SZ_SZOVEG");
    rt_.kellKeses = Logikai(t, "KELLKESES");
    rt_.kSzoveg = Szoveg(t, "K_SZOVEG");
    rt_.leporello = Logikai(t, "LEPORELLO");
    rt_.peldanysz = t.FieldByName(QStringLiteral("PELDANYSZ"))->AsInteger();
    rt_.oktatomod = Logikai(t, "OKTATOMOD");
    if (konyvtarakkal) {
        // A blank directory keeps the one the program started in.
        const QString net = Konyvtar(Szoveg(t, "NET_UTVONA")), lok = Konyvtar(Szoveg(t, "LOK_UTVONA"));
        if (!net.isEmpty()) rt_.netUtvona = net;
        if (!lok.isEmpty()) rt_.lokUtvona = lok;
    }
    // Built from the values just read, so the reload in Halozat refreshes this label too.
    labels_.tulajdonos = rt_.tulajdonos + QLatin1Char(' ') + rt_.irszam + QLatin1Char(' ') + rt_.varos +
                         QLatin1Char(' ') + rt_.cim;
}

// BDEUTVONAL names the version that last ran on this data.
void TInicializalas::Verzio(dataset::TTzDbf& t) {
    // The trimmed stored value is compared with rt_.verzio. When they differ the user is told once
    // and the new version is written, so the message does not come again on the next start.
    if (Szoveg(t, "BDEUTVONAL").trimmed() == rt_.verzio) return;
    platform::ShowMessage(QStringLiteral("Program frissítése megtörtént."));
    t.Edit();
    t.FieldByName(QStringLiteral("BDEUTVONAL"))->SetAsString(rt_.verzio);
    t.Post();
}

// Tables of an older layout gain today's fields once, after a backup of the
// data into mentes/ of the working directory; a missing VAT code register is
// created. When that fails the program cannot use the data and ends.
bool TInicializalas::Frissites() {
    engine::Engine& e = engine::Engine::global();
    // When the local and central directories are the same, one step upgrades it as both central
    // and local. Otherwise the central one goes first, then the local one, each with its own
    // flags.
    const bool kozos = rt_.lokUtvona == rt_.netUtvona;
    struct Lepes {
        QString dir;
        bool kozponti, helyi;
    };
    std::vector<Lepes> lepesek{{rt_.netUtvona, true, kozos}};
    if (!kozos) lepesek.push_back({rt_.lokUtvona, false, true});
    QStringList mentesek;
    for (const Lepes& l : lepesek) {
        // The engine takes the directory in the file-system encoding.
        const std::string dir = QFile::encodeName(l.dir).toStdString();
        const data::UpgradeReport r = data::upgradeDirectory(e, dir, l.kozponti, l.helyi, paths_.mentesHelye);
        // Backups are collected so the failure message and the summary can name them;
        // mentesek.last() is this step's backup whenever r.backup is not empty.
        if (!r.backup.empty()) mentesek << QFile::decodeName(r.backup.c_str());
        if (!r.ok()) {
            QString szoveg = QStringLiteral("Az adatállomány frissítése nem sikerült (%1): %2.")
                                 .arg(l.dir, QString::fromStdString(engine::displayUtf8(r.error)));
            if (!r.backup.empty())
                szoveg += QStringLiteral(" A frissítés előtti állapot mentése: ") + mentesek.last() + QLatin1Char('.');
            szoveg += QStringLiteral(" A program most befejezi működését.");
            // The first failing step ends the loop, so a later directory is not upgraded.
            platform::MessageDlg(szoveg, platform::mtError, platform::mbOK);
            return false;
        }
    }
    // The summary appears only when some step reported a backup.
    if (!mentesek.isEmpty())
        platform::ShowMessage(QStringLiteral("Az adatállomány szerkezete frissült az új áfakulcsokhoz és az "
                                             "adómentességi kódokhoz. A frissítés előtti állapot mentése: ") +
                              mentesek.join(QStringLiteral(", ")));
    return true;
}

void TInicializalas::Rendszer1() {
    // Defaults come first, so an empty system1.dbf leaves zeros and empty strings rather than
    // values from an earlier run.
    rt_.szorzo1 = 0;
    rt_.szam3NemNulla = rt_.szam1Egy = false;
    rt_.string1.clear();
    rt_.string2.clear();
    rt_.telephelyKod.clear();
    dataset::TTzDbf& t = *Tzsystem1;
    t.Open();
    t.First();
    if (!t.IsEmpty()) {
        rt_.szorzo1 = Szam(t, "SZORZO1");
        // Only whether SZAM3 is nonzero and whether SZAM1 equals one are kept; telephelyKod is the
        // first character of STRING3.
        rt_.szam3NemNulla = Szam(t, "SZAM3") != 0;
        rt_.szam1Egy = Szam(t, "SZAM1") == 1;
        rt_.string1 = Szoveg(t, "STRING1");
        rt_.string2 = Szoveg(t, "STRING2");
        rt_.telephelyKod = Szoveg(t, "STRING3").left(1);
    }
    t.Close();
}

// In network mode the local settings only say where the central database
// is; the shared settings come from the central copy.
void TInicializalas::Halozat() {
    dataset::TTzDbf& t = *Tzsystem;
    t.Open();
    // With false the directories decided earlier stay, and only the shared settings and the owner
    // label are replaced.
    if (!t.IsEmpty()) RendszerBetoltese(t, false);
    t.Close();
}

void TInicializalas::Allapot() {
    rt_.autoMentes = true;
    rt_.dolgozoKod = QStringLiteral("XXX");
    rt_.dolgozoNev.clear();
    rt_.beirtJelszo = QString::fromLatin1(kBeirtJelszoAlap);
    rt_.bizonylatValtozott = rt_.tetelForm = false;
    rt_.szoveg1 = QStringLiteral("1");
    rt_.szoveg0 = QStringLiteral("0");
    rt_.uresSzoveg.clear();
    rt_.szorzo = 1.1;
    rt_.egyes = rt_.kettes = 0;
    labels_.vonalkod = QStringLiteral("Alapértelmezésben, a vonalkód szerinti keresés ki van kapcsolva.");
    labels_.negativ = QStringLiteral("Készlet negatívba fordulása engedélyezve.");
    labels_.leporello = rt_.leporello ? QStringLiteral("A számla nyomtatása géppapirra történik. ")
                                      : QStringLiteral("A számla nyomtatása többpéldányos leporellóra történik.");
}

void TInicializalas::Betutipusok() {
    const QString helvetica = QString::fromLatin1(kHelvetica);
    dataset::TTzDbf& t = *Tzsystem_plus;
    t.Open();
    // An empty table gets one record with Helvetica in SZOVEG1, so the read below always finds a
    // record; SZOVEG2 stays blank.
    if (t.IsEmpty()) {
        t.Append();
        t.FieldByName(QStringLiteral("SZOVEG1"))->SetAsString(helvetica);
        t.Post();
    }
    t.First();
    QString betu1 = Szoveg(t, "SZOVEG1").trimmed(), betu2 = Szoveg(t, "SZOVEG2").trimmed();
    t.Close();
    // A blank font name falls back to Helvetica, as SZOVEG2 of a just-created record does.
    rt_.betu1 = betu1.isEmpty() ? helvetica : betu1;
    rt_.betu2 = betu2.isEmpty() ? helvetica : betu2;
    labels_.betutipus = QStringLiteral("nyomtatás során használt betűtipus: ") + rt_.betu1;
}

}  // namespace app
