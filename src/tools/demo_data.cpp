/*
 * Creates the sample business's registers (system record, towns, main groups, partners and
 * articles) from built-in tables, adding only the records whose KOD is not yet in each table, so a
 * creation cut off half-way is completed by a later run. DemoUzlet recognises the demo business by
 * its owner name, Kesz decides from it and the article count whether creation is still due, and
 * Letrehoz writes what is missing. Codes come from each entry's position in its table, so they
 * stay the same from run to run.
 */
#include "tools/demo_data.h"

#include <QSet>

#include <QDate>

#include "data/Uadat.h"
#include "data/runtime.h"
#include "platform/field.h"
#include "tools/demo_business.h"

namespace tools {
namespace {

struct TVaros {
    const char *irszam, *nev;
};
const TVaros kVarosok[] = {{"1052", "Budapest"}, {"9021", "Győr"},      {"4024", "Debrecen"},
                           {"6720", "Szeged"},   {"7621", "Pécs"},      {"3525", "Miskolc"},
                           {"6000", "Kecskemét"}, {"8000", "Székesfehérvár"}, {"9400", "Sopron"},
                           {"4400", "Nyíregyháza"}};

struct TPartner {
    // arkategori is the price category written to ARKATEGORI, and napok the payment days written
    // to ATUT_HAT.
    const char *nev, *cim, *fizmod, *arkategori;
    // varos is an index into kVarosok.
    int varos, napok;
};
const TPartner kPartnerek[] = {
    {"Kovács és Társa Kft.", "Váci út 12.", "Átutalás", "2", 0, 8},
    {"Duna Építő Bt.", "Bem József utca 4.", "Készpénz", "1", 1, 0},
    {"Tisza Kereskedelmi Zrt.", "Kossuth tér 3.", "Átutalás", "3", 3, 15},
    {"Balaton Vendéglátó Kft.", "Petőfi Sándor utca 21.", "Készpénz", "1", 7, 0},
    {"Mátra Szerszám Bt.", "Széchenyi út 88.", "Átutalás", "2", 5, 8},
    {"Alföld Agrár Kft.", "Rákóczi út 5.", "Átutalás", "4", 6, 30},
    {"Bakony Faipari Kft.", "Ipari park 2.", "Készpénz", "1", 1, 0},
    {"Hegyvidék Barkács Bt.", "Fő utca 17.", "Készpénz", "1", 4, 0},
    {"Pannon Villamossági Kft.", "Ady Endre út 40.", "Átutalás", "3", 8, 15},
    {"Zala Vasudvar Kft.", "Kinizsi utca 9.", "Átutalás", "2", 2, 8},
    {"Nyírség Kertészet Bt.", "Dózsa György út 61.", "Készpénz", "1", 9, 0},
    {"Szabó Ferenc e.v.", "Arany János utca 2.", "Készpénz", "1", 0, 0},
};

struct TFocsoport {
    const char *kod, *nev;
};
const TFocsoport kFocsoportok[] = {{"CSA", "Csavarok, kötőelemek"},
                                   {"SZE", "Szerszámok"},
                                   {"VIL", "Villamossági cikkek"},
                                   {"FES", "Festékek, vegyi áruk"},
                                   {"KER", "Kertészeti cikkek"}};

struct TAru {
    // csoport is an index into kFocsoportok; its code prefixes the article code.
    int csoport;
    const char *nev, *megyseg, *itj;
    double ar;
    // afa is the VAT percentage, stored as text in AFA.
    int afa;
    bool szolgaltatas = false;
    const char* afakod = "";  // the exemption code of a 0 % article
};
// Some articles carry today's rates (27 and 18 %), the others the older ones,
// so that the documents issued show both.
const TAru kAruk[] = {
    {0, "Facsavar 4x40 (100 db)", "doboz", "7318", 890, 25},   {0, "Metrikus csavar M8x60", "db", "7318", 85, 25},
    {0, "Tipli 8 mm (50 db)", "doboz", "3926", 640, 25},        {0, "Alátét M8 (100 db)", "doboz", "7318", 420, 25},
    {1, "Kalapács 500 g", "db", "8205", 2450, 25},             {1, "Csavarhúzó készlet 6 részes", "kész.", "8205", 3990, 25},
    {1, "Mérőszalag 5 m", "db", "9017", 1590, 25},             {1, "Fúrógép 650 W", "db", "8467", 18900, 27},
    {2, "Villanykörte LED 9 W", "db", "8539", 790, 25},        {2, "Hosszabbító 3 m", "db", "8544", 1890, 27},
    {2, "Kábel MT 3x1,5", "m", "8544", 310, 25},               {2, "Kapcsoló falon kívüli", "db", "8536", 690, 25},
    {3, "Falfesték fehér 5 l", "vödör", "3209", 5490, 25},     {3, "Hígító 1 l", "l", "3814", 1190, 25},
    {3, "Ecset 50 mm", "db", "9603", 490, 25},                 {4, "Virágföld 20 l", "zsák", "3101", 1290, 18},
    {4, "Fűmag 1 kg", "kg", "1209", 2990, 5},                  {4, "Locsolótömlő 25 m", "db", "3917", 6990, 27},
    {4, "Metszőolló", "db", "8201", 3450, 25},                 {4, "Vetőmag csomag", "db", "1209", 290, 5},
};

// The owner name DemoUzlet compares with, so it must stay equal to what Letrehoz writes to
// TULAJDONOS.
const QString kTulajdonos = QStringLiteral("Minta Nagykereskedés Kft.");

void Ir(dataset::TTzDbf& t, const char* mezo, const QVariant& v) { t.FieldByName(QLatin1String(mezo))->SetValue(v); }

// Pads with zeros to the given width, e.g. Nullas(7, 4) is "0007".
QString Nullas(int n, int jegy) { return QStringLiteral("%1").arg(n, jegy, 10, QLatin1Char('0')); }

// The codes (KOD) a table holds now.
QSet<QString> Kodok(dataset::TTzDbf& t) {
    QSet<QString> out;
    // Codes are trimmed before being collected, and the table's cursor is left past its last
    // record.
    for (t.First(); !t.Eof(); t.Next()) out.insert(t.FieldByName(QStringLiteral("KOD"))->AsString().trimmed());
    return out;
}

// A tax number 8-1-2 whose eighth digit is the check digit of the first
// seven (weights 9 7 3 1 9 7 3), as real ones have.
QString Adoszam(const QString& het, const QString& vege) {
    static const int sulyok[7] = {9, 7, 3, 1, 9, 7, 3};
    int osszeg = 0;
    // Example: for "1234567" the weighted sum is 9+14+9+4+45+42+21 = 144; (10 - 4) % 10 gives the
    // check digit 6, and the outer % 10 turns a sum ending in 0 into 0.
    for (int i = 0; i < 7; ++i) osszeg += het[i].digitValue() * sulyok[i];
    return het + QString::number((10 - osszeg % 10) % 10) + vege;
}

}  // namespace

bool TDemoAdatok::DemoUzlet(dataset::TTzDbf& system) {
    system.First();
    // An empty system table is never the demo business.
    return !system.IsEmpty() && system.FieldByName(QStringLiteral("TULAJDONOS"))->AsString().trimmed() == kTulajdonos;
}

bool TDemoAdatok::Kesz(dataset::TTzDbf& system, dataset::TTzDbf& cikkek) {
    // With no articles the business still has to be created.
    if (cikkek.IsEmpty()) return false;
    // A business the demonstration began and did not finish: some of its
    // articles are missing.
    return !DemoUzlet(system) || static_cast<size_t>(cikkek.RecordCount()) >= std::size(kAruk);
}

void TDemoAdatok::Letrehoz(dataset::TTzDbf& system, dataset::TTzDbf& cikkek, dataset::TTzDbf& ugyfelek,
                           TDemoEredmeny& e) {
    // The system record is written only into an empty table; an existing one keeps its year, owner
    // and paths.
    if (system.IsEmpty()) {
        system.Append();
        Ir(system, "AKTEV", QString::number(QDate::currentDate().year()));
        Ir(system, "TULAJDONOS", kTulajdonos);
        Ir(system, "ADOSZAM", Adoszam(QStringLiteral("1234567"), QStringLiteral("241")));
        Ir(system, "IRSZAM", QStringLiteral("9021"));
        Ir(system, "VAROS", QStringLiteral("Győr"));
        Ir(system, "CIM", QStringLiteral("Baross Gábor út 3."));
        Ir(system, "NET_UTVONA", rt_.netUtvona);
        // Both paths are set to the network directory.
        Ir(system, "LOK_UTVONA", rt_.netUtvona);
        Ir(system, "SZAMLASZAM", QStringLiteral("00000"));
        Ir(system, "PELDANYSZ", 2);
        system.Post();
    }
    auto tabla = [this](const char* fajl) {
        auto t = std::make_unique<dataset::TTzDbf>();
        t->ShowProgress = false;
        data::BindToCatalogue(*t, fajl, rt_);
        t->SetExclusive(false);
        t->Open();
        return t;
    };
    // Each register gets the records it does not hold yet: a creation cut
    // off half-way is completed by the next run.
    auto varosok = tabla("varosok.dbf");
    int n = 0;
    QSet<QString> van = Kodok(*varosok);
    for (const TVaros& v : kVarosok) {
        // The n-th town always gets code n in four digits: a code already present skips its entry
        // but still advances n, so with 0001 and 0002 present Debrecen gets 0003, and n ends at
        // the number of towns.
        if (van.contains(Nullas(n + 1, 4))) {
            ++n;
            continue;
        }
        varosok->Append();
        Ir(*varosok, "KOD", Nullas(++n, 4));
        Ir(*varosok, "NEV", QString::fromUtf8(v.nev));
        varosok->Post();
    }
    e.varosok = n;
    auto focsoportok = tabla("focsoportok.dbf");
    van = Kodok(*focsoportok);
    for (const TFocsoport& f : kFocsoportok) {
        if (van.contains(QLatin1String(f.kod))) continue;
        focsoportok->Append();
        Ir(*focsoportok, "KOD", QLatin1String(f.kod));
        Ir(*focsoportok, "NEV", QString::fromUtf8(f.nev));
        Ir(*focsoportok, "KESZLETBOL", true);
        focsoportok->Post();
    }
    // Counts every main group, added or already present.
    e.focsoportok = static_cast<int>(std::size(kFocsoportok));
    n = 0;
    van = Kodok(ugyfelek);
    for (const TPartner& p : kPartnerek) {
        const TVaros& v = kVarosok[p.varos];
        if (van.contains(Nullas(n + 1, 5))) {
            ++n;
            continue;
        }
        ugyfelek.Append();
        Ir(ugyfelek, "KOD", Nullas(++n, 5));
        Ir(ugyfelek, "NEV1", QString::fromUtf8(p.nev));
        Ir(ugyfelek, "IRSZAM", QLatin1String(v.irszam));
        Ir(ugyfelek, "VAROS", QString::fromUtf8(v.nev));
        Ir(ugyfelek, "CIM", QString::fromUtf8(p.cim));
        Ir(ugyfelek, "FIZMOD", QString::fromUtf8(p.fizmod));
        Ir(ugyfelek, "ATUT_HAT", p.napok);
        Ir(ugyfelek, "ARKATEGORI", QLatin1String(p.arkategori));
        // The first seven digits are 1 followed by n·7919 mod 1000000 in six digits; for n = 1
        // that is 1007919, whose check digit is 9, giving "10079199-2-11".
        Ir(ugyfelek, "ADOSZAM", Adoszam(QStringLiteral("1%1").arg(n * 7919 % 1000000, 6, 10, QLatin1Char('0')),
                                        QStringLiteral("-2-%1").arg(10 + n % 10)));
        Ir(ugyfelek, "VALUTAKOD", QStringLiteral("Ft"));
        ugyfelek.Post();
    }
    // One running number per main group, advanced also for an article already present, so an
    // article's code depends only on its place in kAruk, e.g. the third CSA article is
    // CSA00000003.
    int sorszam[std::size(kFocsoportok)] = {};
    van = Kodok(cikkek);
    for (const TAru& a : kAruk) {
        const QString kod = QLatin1String(kFocsoportok[a.csoport].kod) + Nullas(++sorszam[a.csoport], 8);
        if (van.contains(kod)) continue;
        cikkek.Append();
        Ir(cikkek, "KOD", kod);
        Ir(cikkek, "NEV", QString::fromUtf8(a.nev));
        Ir(cikkek, "AFA", QString::number(a.afa));
        if (a.afa == 0) Ir(cikkek, "AFANEV", QStringLiteral("TAM"));
        Ir(cikkek, "AFAKOD", QLatin1String(a.afakod));
        Ir(cikkek, "SZOLGALTAS", a.szolgaltatas);
        Ir(cikkek, "MEGYSEG", QString::fromUtf8(a.megyseg));
        Ir(cikkek, "ITJSZTJ", QLatin1String(a.itj));
        Ir(cikkek, "ELADAR", a.ar);
        // Writes ELADAR1 to ELADAR4 at 3, 6, 9 and 12 % below ELADAR: 890 gives 863.3, 836.6,
        // 809.9 and 783.2.
        for (int i = 1; i <= 4; ++i) Ir(cikkek, QStringLiteral("ELADAR%1").arg(i).toLatin1().constData(), a.ar * (1 - 0.03 * i));
        // The purchase price is 70 % of the sale price, e.g. 890 gives 623.
        const double beszar = a.ar * 0.7;
        Ir(cikkek, "UTBESZAR", beszar);
        Ir(cikkek, "EGYSEGAR", beszar);
        Ir(cikkek, "BESZAR", beszar);  // the opening stock is received on a goods receipt (demo_gyartas.cpp)
        Ir(cikkek, "KESZLETBOL", true);
        // Only articles of group 1 (tools) get a 12-month warranty; the others get an empty
        // GARHONAP.
        Ir(cikkek, "GARHONAP", a.csoport == 1 ? QStringLiteral("12") : QString());
        cikkek.Post();
    }
}

}  // namespace tools
