// Set-up for the invoice printing tests: a scratch data directory with the
// invoice header and item tables of the catalogue, settings of a sample
// owner, and an invoice builder. The standard invoice has 30 items over
// every VAT class (25, 20, 12, 5, 15 %, 0 % AKK, TAM and plain, 18 %) and
// a text line; its header carries the bases per class as the item form
// would compute them.
#pragma once

#include "data/Uadat.h"
#include "dataset_fixture.h"
#include "print/nyomtatas.h"
#include "print/szamla_jelentes.h"
#include "platform/data_source.h"
#include "platform/field.h"
#include "report/report_fixtures.h"

#include <QDate>
#include <QVariantMap>

#include <map>

namespace print::testing {

// One item for Szamla: its name, quantity, unit price and VAT rate, an optional class name such as
// AKK or TAM, and whether it carries a guarantee.
struct TTetel {
    QString nev;
    double mennyiseg, egysegar, afa;
    QString afanev = {};
    bool garancia = false;
};

// Derived fixtures and tests use rt, the two tables and their data sources directly; SetUp opens
// the invoice header and item tables in the scratch directory and attaches them to the sources.
class SzamlaTest : public dataset::testing::DatasetTest {
protected:
    void SetUp() override {
        DatasetTest::SetUp();
        // Both data paths name the scratch directory, ending in a slash, before any table is
        // bound.
        rt.netUtvona = rt.lokUtvona = path("") + "/";
        rt.tulajdonos = QStringLiteral("Példa Nagykereskedés Bt.");
        rt.tulajdon1 = QStringLiteral("Irodaszer és papíráru");
        rt.irszam = QStringLiteral("6720");
        rt.varos = QStringLiteral("Szeged");
        rt.cim = QStringLiteral("Kárász u. 5.");
        rt.adoszam = QStringLiteral("12345678213");
        rt.bank = QStringLiteral("11735005-20512345");
        // Three copies, with the leporello flag on and no logo, form the baseline that the
        // copy-label and logo tests change.
        rt.peldanysz = 3;
        rt.leporello = true;
        rt.kellLogo = false;
        fej = Tabla("mszkifej.dbf", "TzDbfmszkifej");
        tetel = Tabla("mktet.dbf", "TzDbfmktet");
        fejForras.SetDataSet(fej.get());
        tetelForras.SetDataSet(tetel.get());
    }
    void TearDown() override {
        fej->Close();
        tetel->Close();
        DatasetTest::TearDown();
    }

    // Opens a catalogue table under the given component name; the caller owns the returned table
    // and closes it.
    std::unique_ptr<dataset::TTzDbf> Tabla(const char* file, const char* nev) {
        auto t = std::make_unique<dataset::TTzDbf>();
        t->SetName(QString::fromLatin1(nev));
        t->ShowProgress = false;
        data::BindToCatalogue(*t, file, rt);
        t->Open();
        // Index 0 keeps rows in write order, so items print in the order Szamla appended them.
        t->SetOrderTo(0);  // items in the order they were written
        return t;
    }

    // A header with the given fields over the defaults of a portrait
    // forint invoice; its totals and bases come from the items.
    void Szamla(const std::vector<TTetel>& tetelek, const QVariantMap& mezok = {}) {
        // Accumulates the net and VAT totals, and the base for each VAT field, while the items are
        // written.
        std::map<QString, double> alapok;
        double netto = 0, afa = 0;
        int sor = 0;
        for (const TTetel& t : tetelek) {
            tetel->Append();
            // Every item gets the same KOD as the header written below.
            Mezo(*tetel, "KOD", QStringLiteral("2004-00012"));
            Mezo(*tetel, "NEV", t.nev);
            Mezo(*tetel, "ITJ", QStringLiteral("4820"));
            Mezo(*tetel, "KESZLET", t.mennyiseg);
            // Text lines, which have zero quantity, get no unit.
            Mezo(*tetel, "MEGYSEG", t.mennyiseg ? QStringLiteral("db") : QString());
            Mezo(*tetel, "EGYSEGAR", t.egysegar);
            Mezo(*tetel, "AFA", t.afa);
            Mezo(*tetel, "AFANEV", t.afanev);
            const double ertek = t.mennyiseg * t.egysegar;
            Mezo(*tetel, "ERTEK", ertek);
            // VAT per item is the value times the rate over 100; for example, 2 × 500 at 25 %
            // gives 1 000 and 250.
            Mezo(*tetel, "AFAERTEK", ertek * t.afa / 100);
            // Article numbers are "PAP" followed by the item's sequence number zero-padded to
            // eight digits, such as PAP00000001.
            Mezo(*tetel, "CIKKSZAM", QStringLiteral("PAP%1").arg(++sor, 8, 10, QLatin1Char('0')));
            Mezo(*tetel, "K_GARJEGY", t.garancia);
            Mezo(*tetel, "GARHONAP", t.garancia ? QStringLiteral("12") : QString());
            // Guaranteed items get 12 months and a serial number built from the length of their
            // name.
            Mezo(*tetel, "GYARISZAM", t.garancia ? QStringLiteral("SN-%1").arg(t.nev.size()) : QString());
            tetel->Post();
            netto += ertek;
            afa += ertek * t.afa / 100;
            // TAM is checked before the rate, so a 0 % TAM item goes to AFAALAPAKM, not AFAALAP0.
            // 18 and 27 % get no base here, so tests pass those fields themselves.
            const QString alap = t.afanev == QLatin1String("AKK")   ? QStringLiteral("AFAALAPAKK")
                                 : t.afanev == QLatin1String("TAM") ? QStringLiteral("AFAALAPAKM")
                                 : QList<double>{0, 5, 12, 15, 20, 25}.contains(t.afa)
                                     ? QStringLiteral("AFAALAP%1").arg(t.afa)
                                     : QString();
            if (!alap.isEmpty()) alapok[alap] += ertek;
        }
        // The header is built in three layers, each overriding the last: the defaults, then the
        // computed bases, then the caller's fields. A caller can therefore replace totals or
        // bases.
        fej->Append();
        QVariantMap alap = {{"KOD", "2004-00012"},
                            {"AVNEV", QStringLiteral("Kovács és Társa Kft.")},
                            {"AVNEV1", QStringLiteral("Építőanyag részleg")},
                            {"AVVAROS", QStringLiteral("Hódmezővásárhely")},
                            {"AVCIM", QStringLiteral("Andrássy út 12.")},
                            {"AVIRSZAM", "6800"},
                            {"AVADOSZAM", "87654321206"},
                            {"FIZMOD", QStringLiteral("Átutalás")},
                            {"DCSEKKSZAM", QStringLiteral("telefon")},
                            {"DATUM", QDate(2004, 3, 15)},
                            {"TELJ_DAT", QDate(2004, 3, 14)},
                            {"FIZ_HAT", QDate(2004, 3, 30)},
                            {"VALUTAKOD", "Ft"},
                            {"ALLO_SZAML", true},
                            {"SZAMLFT", netto},
                            {"AFA_ERTEK", afa},
                            {"NY_PELDANY", 0}};
        for (const auto& [mezo, ertek] : alapok) alap[mezo] = ertek;
        for (auto it = mezok.begin(); it != mezok.end(); ++it) alap[it.key()] = it.value();
        for (auto it = alap.begin(); it != alap.end(); ++it) fej->FieldByName(it.key())->SetValue(it.value());
        fej->Post();
        // Leaves the item table on its first row for the report.
        tetel->First();
    }

    // 30 items: every VAT class in turn, the tenth a text line.
    static std::vector<TTetel> Vegyes30() {
        // The nine VAT classes, cycled through by item number.
        const std::pair<double, const char*> osztalyok[] = {{25, ""}, {20, ""}, {12, ""}, {5, ""}, {15, ""},
                                                              {0, "AKK"}, {0, "TAM"}, {0, ""}, {18, ""}};
        std::vector<TTetel> out;
        for (int i = 1; i <= 30; ++i) {
            const auto& [afa, nev] = osztalyok[(i - 1) % 9];
            // Item 10 is a text line with no quantity or price; it takes 25 %, the class its
            // position would give anyway.
            if (i == 10) {
                out.push_back({QStringLiteral("_Szállítás a vevő telephelyére"), 0, 0, 25});
                continue;
            }
            // Quantities cycle from 1 to 4 (i % 4 + 1) and prices are 100·i + 0.5. Every seventh
            // item (7, 14, 21, 28) has a guarantee.
            out.push_back({QStringLiteral("Irodai cikk %1").arg(i), double(i % 4 + 1), 100.0 * i + 0.5, afa,
                           QString::fromLatin1(nev), i % 7 == 0});
        }
        return out;
    }

    // Points the report at the fixture's header and item data sources, with the given mode and
    // preview flag.
    TSzamlaForras Forras(TJelentesMod mod = TJelentesMod::Szamla, bool elonezet = false) {
        TSzamlaForras f;
        f.fej = report::DataSetData(&fejForras);
        f.tetelek = report::DataSetData(&tetelForras);
        f.rt = &rt;
        f.mod = mod;
        f.elonezet = elonezet;
        f.logoFajl = logo;
        return f;
    }
    report::TXRPageModel Lapok(TSzamlaElrendezes e, TJelentesMod mod = TJelentesMod::Szamla, bool elonezet = false) {
        return SzamlaJelentes(e, Forras(mod, elonezet))->Prepare();
    }
    // The same sources and settings, packed for the print-handling functions rather than for a
    // report.
    TBizonylatNyomtatas Nyomtatas() {
        TBizonylatNyomtatas ny;
        ny.fej = &fejForras;
        ny.tetelek = &tetelForras;
        ny.rt = &rt;
        ny.logoFajl = logo;
        return ny;
    }
    // A header field as text, without surrounding blanks.
    QString FejSzoveg(const char* mezo) { return fej->FieldByName(QString::fromLatin1(mezo))->AsString().trimmed(); }

    static void Mezo(dataset::TTzDbf& t, const char* mezo, const QVariant& ertek) {
        t.FieldByName(QString::fromLatin1(mezo))->SetValue(ertek);
    }

    data::TRuntime rt;
    // The picture file stays absent until a test writes it, which lets tests see the logo switched
    // on with no picture.
    QString logo = path("logo.png");  // absent unless a test writes it
    std::unique_ptr<dataset::TTzDbf> fej, tetel;
    platform::TDataSource fejForras, tetelForras;
};

// Every text of the page model, all pages.
inline QStringList MindenSzoveg(const report::TXRPageModel& m) {
    // Collects texts page by page, in page order.
    QStringList out;
    for (const auto& p : m.Pages)
        for (const auto& t : p.Texts) out << t.Text;
    return out;
}

// The texts an item printed, over all pages.
inline QStringList Szovegei(const report::TXRPageModel& m, const QString& item) {
    // Collects one item's texts from every page, in page order.
    QStringList out;
    for (const auto& p : m.Pages) out += p.TextsOf(item);
    return out;
}

}  // namespace print::testing
