// Set-up for the delivery-note tests: a scratch directory as both data
// directories, two articles with stock, a customer, and the business steps
// of delivery notes and of invoices, both posting to real stock.
#pragma once

#include <memory>

#include "bizonylat_fixture.h"
#include "stock/bizonylat_konyveles.h"
#include "sales/szallito_fajta.h"

namespace sales::testing {

using documents::TBizonylatLepesek;
using documents::TBizonylatTablak;
using documents::TTetelSor;

// Fixture for the delivery-note tests. SetUp points both data paths at the scratch directory,
// fills the system, article and customer tables, and opens the note and invoice tables into t,
// keyed by file name. It then builds szallito on the note tables. Derived fixtures may reset
// szallito, clear t, or aim Jegyzek at other steps through jegyzekLepesek.
class SzallitoTest : public dataset::testing::DatasetTest {
protected:
    void SetUp() override {
        DatasetTest::SetUp();
        // Both paths end in "/", so a catalogue file name can be appended directly.
        rt.netUtvona = rt.lokUtvona = path("") + "/";
        rt.aktev = QStringLiteral("2006");
        rt.dolgozoKod = QStringLiteral("001");
        rt.oktatomod = false;  // the guidance is tested with the invoice
        // The counter 00041 is checked after a note to show that notes take no serial.
        Feltolt("system.dbf", {{{"AKTEV", "2006"}, {"SZAMLASZAM", "00041"}}});
        // Both articles start with 10 in stock and the stock flag on. SZE00000002 is 0 % with
        // class name AKK; SZE00000001 has KIERTEK 50, which the tests expect a note to leave
        // unchanged.
        Feltolt("cikktorzs.dbf",
                {{{"KOD", "SZE00000001"}, {"NEV", "Csavar"}, {"AFA", "25"}, {"MEGYSEG", "db"}, {"ELADAR", 100},
                  {"KESZLETBOL", true}, {"KESZLET", 10}, {"OKESZLET", 10}, {"ERTEK", 800}, {"OERTEK", 800},
                  {"KIERTEK", 50}},
                 {{"KOD", "SZE00000002"}, {"NEV", "Anya"}, {"AFA", "0"}, {"AFANEV", "AKK"}, {"MEGYSEG", "db"},
                  {"ELADAR", 40}, {"KESZLETBOL", true}, {"KESZLET", 10}, {"OKESZLET", 10}, {"ERTEK", 300},
                  {"OERTEK", 300}}});
        Feltolt("ugyfelek.dbf", {{{"KOD", "00001"}, {"NEV1", "Duna Építő Bt."}, {"CIM", "Fő utca 1."}}});
        // Runs after the tables are filled, so system.dbf opens on its stored row. The steps and
        // the tests then share these components.
        for (const char* f : {"szallkifej.dbf", "szktet.dbf", "szktetwork.dbf", "mszkifej.dbf", "mktet.dbf",
                              "mktetwork.dbf", "system.dbf"})
            t[f] = Komponens(f);
        szallito = std::make_unique<TBizonylatLepesek>(
            SzallitoFajta(stock::BizonylatKonyveles(stock::Fajta::Szallito, rt)),
            TBizonylatTablak{*t["szallkifej.dbf"], *t["szktet.dbf"], *t["szktetwork.dbf"], *t["system.dbf"]}, rt);
    }
    void TearDown() override {
        // The steps were built from the components in t, so they are released before t is cleared.
        szallito.reset();
        t.clear();
        DatasetTest::TearDown();
    }

    std::unique_ptr<dataset::TTzDbf> Komponens(const char* file) {
        auto k = std::make_unique<dataset::TTzDbf>();
        // Names the component after the file stem, e.g. "cikktorzs.dbf" gives "TzDbfcikktorzs".
        k->SetName(QStringLiteral("TzDbf") + QString::fromLatin1(file).section(QLatin1Char('.'), 0, 0));
        k->ShowProgress = false;
        data::BindToCatalogue(*k, file, rt);
        k->Open();
        return k;
    }
    void Feltolt(const char* file, const std::vector<QVariantMap>& rows) {
        documents::testing::TablaFeltoltes(rt, file, rows);
    }

    // A stored note of the lines for customer 00001 dated datum.
    QString Jegyzek(const std::vector<TTetelSor>& sorok, const QDate& datum = QDate::currentDate()) {
        // Uses the window list's steps when a derived fixture has set jegyzekLepesek, and szallito
        // otherwise.
        TBizonylatLepesek& l = jegyzekLepesek ? *jegyzekLepesek : *szallito;
        EXPECT_TRUE(l.Uj().isEmpty());
        l.Beallit(QStringLiteral("AVKOD"), QStringLiteral("00001"));
        l.Beallit(QStringLiteral("DATUM"), datum);
        // Item rows are numbered from 1, in the order given.
        for (size_t i = 0; i < sorok.size(); ++i) l.MunkaSorIras(static_cast<int>(i) + 1, sorok[i]);
        const documents::TMentes m = l.Mentes();
        EXPECT_TRUE(m.tarolva) << m.uzenet.toStdString();
        // The stored code, e.g. "2006-00001" for the first note of year 2006.
        return m.kod;
    }
    static TTetelSor Sor(const char* cikk, double db, double ar, double afa = 25) {
        return documents::testing::Tetel(QLatin1String(cikk), db, ar, afa);
    }

    // A field of the article or of its main-warehouse line, read afresh.
    double Cikk(const char* cikk, const char* mezo) {
        // Searches with index order 1; a missing article returns -99999, so it shows up as a value
        // mismatch.
        dataset::TTzDbf& c = Tabla("cikktorzs.dbf");
        c.SetOrderTo(1);
        return c.FindExact(QLatin1String(cikk)) ? c.FieldByName(QLatin1String(mezo))->AsFloat() : -99999;
    }
    // Adds up every keszlet.dbf line of the article, so three pieces going out give -3.
    double Raktar(const char* cikk) {
        dataset::TTzDbf& k = Tabla("keszlet.dbf");
        double db = 0;
        for (k.First(); !k.Eof(); k.Next())
            if (k.FieldByName(QStringLiteral("CIKKSZAM"))->AsString().trimmed() == QLatin1String(cikk))
                db += k.FieldByName(QStringLiteral("KESZLET"))->AsFloat();
        return db;
    }
    int Rekordok(const char* file) {
        // A table that has never been written has no file, so it counts as empty without being
        // opened.
        if (!QFile::exists(path(QLatin1String(file)))) return 0;
        return Tabla(file).RecordCount();
    }
    // Opens a table lazily and keeps it in t. It refreshes on every call, so values written
    // through other components are seen.
    dataset::TTzDbf& Tabla(const char* file) {
        auto& k = t[file];
        if (!k) k = Komponens(file);
        k->Refresh();
        return *k;
    }

    data::TRuntime rt;
    std::map<std::string, std::unique_ptr<dataset::TTzDbf>> t;
    std::unique_ptr<TBizonylatLepesek> szallito;
    TBizonylatLepesek* jegyzekLepesek = nullptr;  // the steps Jegyzek uses (default: szallito)
};

}  // namespace sales::testing
