/*
 * Runs maintenance on the data tables: emptying master data or documents, closing a year, packing,
 * reindexing and cleaning work tables. The deleting operations and the year closing first check
 * with Szabad that every table they touch could be opened exclusively, and stop with a message
 * naming the busy ones. Tomorites and Indexeles instead skip a busy table and return the skipped
 * names. Work goes table by table through short-lived components, opened exclusively where records
 * are removed, and each file is placed in the local or central directory from its catalogue
 * declaration. Progress goes to the optional haladas callback as "name (i/n)".
 */
#include "app/karbantartas.h"

#include <QFile>

#include "data/Uadat.h"
#include "data/catalogue.h"
#include "data/runtime.h"
#include "engine/engine.h"
#include "engine/semaphore.h"

namespace app {

namespace {

// Master data tables emptied by TorzsadatTorles.
const QStringList kTorzsadatok = {"cikktorzs.dbf", "ugyfelek.dbf", "uzletkotok.dbf", "gyartmanyfej.dbf",
                                  "gyartmanytet.dbf"};

// Every document header, item and work table, plus forg100.dbf and keszlet.dbf, emptied by
// BizonylatTorles.
const QStringList kBizonylatok = {
    "kulbefej.dbf",        "kbtet.dbf",           "kbtetwork.dbf",          "mszkifej.dbf",
    "mktet.dbf",           "mktetwork.dbf",       "ajanlatfej.dbf",         "ajtet.dbf",
    "ajtetwork.dbf",       "szallkifej.dbf",      "szktet.dbf",             "szktetwork.dbf",
    "nyugtafej.dbf",       "nyugtatet.dbf",       "nyugtatetwork.dbf",      "elolegfej.dbf",
    "elolegtet.dbf",       "elolegtetwork.dbf",   "vevorendfej.dbf",        "vevorendtet.dbf",
    "vevorendtetwork.dbf", "szallitorendfej.dbf", "szallitorendtet.dbf",    "szallitorendtetwork.dbf",
    "gyartasfej.dbf",      "gyartastet.dbf",      "gyartastetwork.dbf",     "bontasfej.dbf",
    "bontastet.dbf",       "bontastetwork.dbf",   "forg100.dbf",            "keszlet.dbf"};

// The four kinds a year closing seeds, the invoices first.
const QStringList kEvnyitoFejek = {"mszkifej.dbf", "kulbefej.dbf", "ajanlatfej.dbf", "szallkifej.dbf"};

// Tables Tomorites packs, except varosok.dbf, which is only reindexed.
const QStringList kTomoritendo = {"naptar1.dbf", "varosok.dbf",  "ugyfelek.dbf",   "cikktorzs.dbf", "forg100.dbf",
                                  "itjsztj.dbf", "kulbefej.dbf", "kbtet.dbf",      "mszkifej.dbf",  "mktet.dbf",
                                  "ajanlatfej.dbf", "ajtet.dbf", "szallkifej.dbf", "szktet.dbf"};

// Tables whose indexes Indexeles rebuilds.
const QStringList kIndexelendo = {
    "megyek.dbf",      "uzletkotok.dbf",    "cikktorzs.dbf",       "focsoportok.dbf",     "forg100.dbf",
    "hang.dbf",        "itjsztj.dbf",       "naptar1.dbf",         "system.dbf",          "system1.dbf",
    "ugyfelek.dbf",    "varosok.dbf",       "gyartmanyfej.dbf",    "gyartmanytet.dbf",    "gyartasfej.dbf",
    "gyartastet.dbf",  "bontasfej.dbf",     "bontastet.dbf",       "kulbefej.dbf",        "kbtet.dbf",
    "mszkifej.dbf",    "mktet.dbf",         "ajanlatfej.dbf",      "ajtet.dbf",           "szallkifej.dbf",
    "szktet.dbf",      "elolegfej.dbf",     "elolegtet.dbf",       "nyugtafej.dbf",       "nyugtatet.dbf",
    "vevorendfej.dbf", "vevorendtet.dbf",   "szallitorendfej.dbf", "szallitorendtet.dbf"};

// Stock and value fields of each article, zeroed after the documents are deleted.
const char* const kCikkErtekek[] = {"KESZLET", "OKESZLET", "ERTEK",  "OERTEK",  "EGYSEGAR", "MAXBESZAR",
                                    "BESZAR",  "UTBESZAR", "BEERTEK", "KIERTEK", "RENDELVE", "LEKOTVE"};

// Document counters set to "00000" along with the invoice serial when documents are deleted.
const char* const kSzamlalok[] = {"ELOLEG_SZ", "VEVOREND", "SZALLREND", "BESZERZES", "ELADAS",
                                  "AJANLAT",   "SZALLITO", "TARTALEK1", "TARTALEK2", "TARTALEK3"};

// Catalogue lookups use the Latin-1 bytes of the table name.
std::string Ascii(const QString& s) { return s.toLatin1().toStdString(); }

// The file of a table: work tables in the local directory, the others in
// the central one. A work table the catalogue does not declare (the
// customer orders' own, which no window uses) is looked for locally.
QString Fajl(const data::TRuntime& rt, const QString& tabla) {
    const data::TableDecl* t = data::findTable(Ascii(tabla));
    // A table is local only when it is declared local and not central, so a table declared both is
    // central; an undeclared name gives rt.lokUtvona plus the name.
    const bool helyi = t ? t->local() && !t->central() : true;
    return (helyi ? rt.lokUtvona : rt.netUtvona) + tabla;
}

// A component of the table from the catalogue; an undeclared one gets a
// component without a layout, which opens the file as it is.
std::unique_ptr<dataset::TTzDbf> Komponens(data::TRuntime& rt, const QString& tabla, bool kizarolagos) {
    auto t = std::make_unique<dataset::TTzDbf>();
    // The name is "TzDbf" plus the file name without ".dbf", e.g. TzDbfcikktorzs for
    // cikktorzs.dbf.
    t->SetName(QStringLiteral("TzDbf") + QString(tabla).remove(QStringLiteral(".dbf")));
    t->ShowProgress = false;
    const std::string nev = Ascii(tabla);
    if (data::findTable(nev))
        data::BindToCatalogue(*t, nev.c_str(), rt);
    else
        t->SetDbfFileName(Fajl(rt, tabla));
    // Exclusive components are used where records are zapped, packed or deleted.
    if (kizarolagos) t->SetExclusive(true);
    return t;
}

// Whether this program could have the table to itself now.
bool Kizarolagos(const QString& fajl) {
    engine::Engine& e = engine::Engine::global();
    // Errors during the probe are not reported, and the previous work area is selected again at
    // the end, so the caller's engine state is unchanged.
    engine::Engine::ReportingOff csendben(e);
    const int elozo = e.currentArea();
    // The file is opened in work area 0 with USE ... EXCLUSIVE; on success it is closed again at
    // once with an empty USE.
    bool ok = e.Select(0) && e.USE(QFile::encodeName(fajl).toStdString() + " EXCLUSIVE ALIAS KARBANTARTAS");
    if (ok) e.USE("");
    // A failed USE leaves an error, which is cleared so it does not reach the next engine call.
    e.clearError();
    e.Select(elozo);
    return ok;
}

QString Mezo(dataset::TTzDbf& t, const char* m) { return t.FieldByName(QString::fromLatin1(m))->AsString().trimmed(); }

}  // namespace

const QStringList& TKarbantartas::TorzsadatTablak() { return kTorzsadatok; }
const QStringList& TKarbantartas::BizonylatTablak() { return kBizonylatok; }

void TKarbantartas::Halad(const QString& szoveg, int i, int n) const {
    // Example: the second of the 32 document tables shows as "kbtet.dbf (2/32)".
    if (haladas) haladas(QStringLiteral("%1 (%2/%3)").arg(szoveg).arg(i).arg(n));
}

QStringList TKarbantartas::Foglaltak(const QStringList& tablak) const {
    QStringList out;
    for (const QString& t : tablak) {
        const QString f = Fajl(rt_, t);
        // A missing file counts as free.
        if (QFile::exists(f) && !Kizarolagos(f)) out << t;
    }
    return out;
}

QStringList TKarbantartas::FoglaltAdatbazis() const {
    QStringList minden;
    // Every table the catalogue declares, whatever the operation.
    for (const data::TableDecl& t : data::allTables()) minden << QString::fromLatin1(t.file.c_str());
    return Foglaltak(minden);
}

bool TKarbantartas::Szabad(const QStringList& tablak, QString& hiba) const {
    const QStringList foglalt = Foglaltak(tablak);
    if (foglalt.isEmpty()) return true;
    // hiba is set only on failure, listing the busy tables separated by commas.
    hiba = QStringLiteral("Az adatbázist egy másik munkaállomás (vagy egy nyitott ablak) használja, "
                          "a művelet nem indítható. Foglalt táblák: ") +
           foglalt.join(QStringLiteral(", "));
    return false;
}

// Empties one table; a table that does not exist yet is empty already.
void TKarbantartas::Urit(const QString& tabla) const {
    // The callback shows the table being emptied and is then cleared with an empty string.
    if (rt_.muveletsorMutat) rt_.muveletsorMutat(tabla);
    if (QFile::exists(Fajl(rt_, tabla))) {
        auto t = Komponens(rt_, tabla, true);
        t->Open();
        // Zap removes every record of the exclusively opened table.
        t->Zap();
        t->Close();
    }
    if (rt_.muveletsorMutat) rt_.muveletsorMutat(QString());
}

bool TKarbantartas::TorzsadatTorles(QString& hiba) {
    if (!Szabad(kTorzsadatok, hiba)) return false;
    for (int i = 0; i < kTorzsadatok.size(); ++i) {
        Halad(kTorzsadatok[i], i + 1, kTorzsadatok.size());
        Urit(kTorzsadatok[i]);
    }
    return true;
}

// Example: " 120 " gives 120 and blank gives 0, while "abc", "-1" or "99999" give no value; 99998
// is the highest allowed.
std::optional<int> TKarbantartas::KezdoSzam(const QString& valasz) {
    const QString s = valasz.trimmed();
    if (s.isEmpty()) return 0;
    bool ok = false;
    const int n = s.toInt(&ok);
    if (!ok || n < 0 || n > 99998) return std::nullopt;
    return n;
}

void TKarbantartas::CikkekNullazasa() const {
    auto t = Komponens(rt_, QStringLiteral("cikktorzs.dbf"), true);
    t->Open();
    // Every listed value field of each article is set to 0, one record at a time.
    for (t->First(); !t->Eof(); t->Next()) {
        t->Edit();
        for (const char* m : kCikkErtekek) t->FieldByName(QString::fromLatin1(m))->SetAsFloat(0);
        t->Post();
    }
    t->Close();
}

// The settings record's counters: the invoice serial, and with mindet the
// other document counters "00000".
void TKarbantartas::Szamlalok(const QString& szamlaszam, bool mindet) const {
    auto s = Komponens(rt_, QStringLiteral("system.dbf"), false);
    s->Open();
    s->First();
    // An empty settings table gains its record here instead of failing on Edit.
    if (s->IsEmpty()) s->Append(); else s->Edit();
    s->FieldByName(QStringLiteral("SZAMLASZAM"))->SetAsString(szamlaszam);
    if (mindet)
        for (const char* m : kSzamlalok) s->FieldByName(QString::fromLatin1(m))->SetAsString(QStringLiteral("00000"));
    s->Post();
    s->Close();
}

void TKarbantartas::Helyfoglalo(const QString& tabla, const QString& kod) const {
    auto t = Komponens(rt_, tabla, false);
    t->Open();
    t->Append();
    t->FieldByName(QStringLiteral("KOD"))->SetAsString(kod);
    // Invoice headers also carry the code as their invoice number.
    if (tabla == QLatin1String("mszkifej.dbf")) t->FieldByName(QStringLiteral("SZLSZAM"))->SetAsString(kod);
    // AVNEV marks the record as a placeholder, which CsakHelyfoglalo recognises.
    t->FieldByName(QStringLiteral("AVNEV"))->SetAsString(QString::fromUtf8(kHelyfoglalo));
    t->Post();
    t->Close();
}

bool TKarbantartas::BizonylatTorles(int kezdoSzam, QString& hiba) {
    // The range is checked here too, so a caller that skips KezdoSzam meets the same limits.
    if (kezdoSzam < 0 || kezdoSzam > 99998) {
        hiba = QStringLiteral("A kezdő számlaszám 0 és 99998 közötti egész szám lehet.");
        return false;
    }
    QStringList tablak = kBizonylatok;
    // cikktorzs.dbf and system.dbf are written as well, so they must be free too.
    tablak << QStringLiteral("cikktorzs.dbf") << QStringLiteral("system.dbf");
    if (!Szabad(tablak, hiba)) return false;
    for (int i = 0; i < kBizonylatok.size(); ++i) {
        Halad(kBizonylatok[i], i + 1, kBizonylatok.size());
        Urit(kBizonylatok[i]);
    }
    rt_.Uzenetbe(QStringLiteral("Anyagtörzs adatainak pontositása folyamatban..."));
    CikkekNullazasa();
    // Example: 120 gives "00120"; 0 gives an empty serial, and then no placeholder invoice is
    // made.
    const QString n = kezdoSzam ? QStringLiteral("%1").arg(kezdoSzam, 5, 10, QLatin1Char('0')) : QString();
    // toInt drops spaces and leading zeros; a non-numeric year becomes 0.
    const QString ev = QString::number(rt_.aktev.trimmed().toInt());
    if (!n.isEmpty()) Helyfoglalo(QStringLiteral("mszkifej.dbf"), ev + QLatin1Char('-') + n);
    // With a start of 0 the invoice serial is written empty; every other counter becomes "00000".
    Szamlalok(n, true);
    return true;
}

// Whether the year holds placeholders of a year opening and no document.
bool TKarbantartas::CsakHelyfoglalo(const QString& ev) const {
    // True only when the year has at least one header and every one of them is a placeholder;
    // missing tables are skipped.
    bool helyfoglalo = false;
    for (const QString& tabla : kEvnyitoFejek) {
        if (!QFile::exists(Fajl(rt_, tabla))) continue;
        auto t = Komponens(rt_, tabla, false);
        t->Open();
        for (t->First(); !t->Eof(); t->Next()) {
            // Only codes that begin with the year and a dash belong to the year.
            if (!Mezo(*t, "KOD").startsWith(ev + QLatin1Char('-'))) continue;
            if (Mezo(*t, "AVNEV") != QString::fromUtf8(kHelyfoglalo)) {
                t->Close();
                return false;
            }
            helyfoglalo = true;
        }
        t->Close();
    }
    return helyfoglalo;
}

bool TKarbantartas::Evzaras(const QString& regiEv, QString& hiba) {
    QStringList tablak = kEvnyitoFejek;
    tablak << QStringLiteral("system.dbf");
    if (!Szabad(tablak, hiba)) return false;
    auto s = Komponens(rt_, QStringLiteral("system.dbf"), false);
    s->Open();
    s->First();
    const QString tarolt = s->IsEmpty() ? QString() : Mezo(*s, "AKTEV");
    bool szam = false;
    const int ev = tarolt.toInt(&szam);
    // The stored AKTEV must be a number and equal the year the caller saw, so a closing already
    // done meanwhile is refused rather than repeated.
    if (!szam || tarolt != regiEv.trimmed()) {
        s->Close();
        hiba = QStringLiteral("A tárgyév a beállításokban %1, nem %2: az évet közben már lezárták.")
                   .arg(tarolt, regiEv.trimmed());
        return false;
    }
    // A year opened by a closing that still has no document is not closed again.
    if (CsakHelyfoglalo(tarolt)) {
        s->Close();
        hiba = QStringLiteral("A(z) %1. évet egy évzárás nyitotta meg, és még nincs benne bizonylat: "
                              "az év kétszer nem zárható le egymás után.")
                   .arg(tarolt);
        return false;
    }
    // The new year is written to the record and to rt_ before the placeholders are added.
    const QString uj = QString::number(ev + 1);
    s->Edit();
    s->FieldByName(QStringLiteral("AKTEV"))->SetAsString(uj);
    s->Post();
    s->Close();
    rt_.aktev = uj;
    const QString kod = uj + QStringLiteral("-00001");
    // The invoice placeholder comes first, then the counter, then the other three kinds, all coded
    // as the new year plus "-00001".
    Helyfoglalo(kEvnyitoFejek[0], kod);
    // With false only the invoice serial becomes 00001; the other counters stay.
    Szamlalok(QStringLiteral("00001"), false);
    for (int i = 1; i < kEvnyitoFejek.size(); ++i) Helyfoglalo(kEvnyitoFejek[i], kod);
    return true;
}

QStringList TKarbantartas::Tomorites() {
    QStringList kimaradt;
    for (int i = 0; i < kTomoritendo.size(); ++i) {
        const QString& tabla = kTomoritendo[i];
        Halad(tabla, i + 1, kTomoritendo.size());
        if (!QFile::exists(Fajl(rt_, tabla))) continue;
        // A busy table is skipped and returned rather than stopping the run.
        if (!Kizarolagos(Fajl(rt_, tabla))) {
            kimaradt << tabla;
            continue;
        }
        auto t = Komponens(rt_, tabla, true);
        t->Open();
        // varosok.dbf is only reindexed, not packed.
        if (tabla == QLatin1String("varosok.dbf"))
            t->Reindex();
        else
            t->Pack();
        t->Close();
    }
    return kimaradt;
}

QStringList TKarbantartas::Indexeles() {
    QStringList kimaradt;
    for (int i = 0; i < kIndexelendo.size(); ++i) {
        const QString& tabla = kIndexelendo[i];
        Halad(tabla, i + 1, kIndexelendo.size());
        const QString f = Fajl(rt_, tabla);
        if (!QFile::exists(f)) continue;
        if (!Kizarolagos(f)) {
            kimaradt << tabla;
            continue;
        }
        // The file path without its ".dbf" ending.
        const QString alap = f.left(f.size() - 4);
        // For a catalogue table with index tags, the .mdx file and the semaphore file are deleted
        // before the table is opened again.
        if (data::findTable(Ascii(tabla)) && !data::table(Ascii(tabla)).tags.empty()) {
            QFile::remove(alap + QStringLiteral(".mdx"));
            QFile::remove(QString::fromStdString(engine::Semaphore::fileFor(QFile::encodeName(f).toStdString())));
        }
        auto t = Komponens(rt_, tabla, true);
        t->Open();
        t->Close();
    }
    return kimaradt;
}

bool TKarbantartas::Adathelyesseg(QString& hiba) {
    // Header and item table pairs, checked for being free together with the work tables.
    const std::pair<QString, QString> parok[] = {{"mszkifej.dbf", "mktet.dbf"},
                                                 {"szallkifej.dbf", "szktet.dbf"},
                                                 {"ajanlatfej.dbf", "ajtet.dbf"}};
    QStringList tablak = {"kbtetwork.dbf", "mktetwork.dbf", "szktetwork.dbf", "ajtetwork.dbf"};
    for (const auto& [fej, tet] : parok) tablak << fej << tet;
    if (!Szabad(tablak, hiba)) return false;
    // All four work tables are emptied first.
    Urit(QStringLiteral("kbtetwork.dbf"));
    const QString munkak[] = {"mktetwork.dbf", "szktetwork.dbf", "ajtetwork.dbf"};
    for (int i = 0; i < 3; ++i) {
        Urit(munkak[i]);
        Halad(parok[i].first, i + 1, 3);
        auto f = Komponens(rt_, parok[i].first, true);
        f->Open();
        // The last record in order 1 gives the code the items are compared against.
        f->SetOrderTo(1);
        for (f->First(); !f->Eof();) {
            // Headers with a blank code are deleted, and the loop advances with Next only when the
            // record stays.
            if (Mezo(*f, "KOD").isEmpty()) f->Delete(); else f->Next();
        }
        f->Last();
        const QString utolso = f->IsEmpty() ? QString() : Mezo(*f, "KOD");
        f->Close();
        auto t = Komponens(rt_, parok[i].second, true);
        t->Open();
        t->SetOrderTo(0);
        for (t->First(); !t->Eof();) {
            const QString kod = Mezo(*t, "KOD");
            // Items with a blank code, or with a code that sorts after the last header's code, are
            // deleted. The comparison is by string, e.g. "00010" > "00009". With no header left,
            // utolso is empty and every item goes.
            if (kod.isEmpty() || kod > utolso) t->Delete(); else t->Next();
        }
        t->Close();
    }
    return true;
}

}  // namespace app
