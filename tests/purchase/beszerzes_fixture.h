// Set-up for the purchase tests: a scratch directory as both data
// directories with the year 2006, a supplier and the worked example's
// article (computed wholesale price 1 with a markup of 20 %, sale-price
// decimals left blank), and the steps of a kind over catalogue components
// with the real posting service.
#pragma once

#include <QLabel>

#include <memory>

#include "bizonylat_fixture.h"
#include "documents/bizonylat_lepesek.h"
#include "purchase/bevetel_fajta.h"
#include "stock/bizonylat_konyveles.h"

namespace purchase::testing {

using documents::testing::TablaFeltoltes;

inline const QString kCikk = QStringLiteral("00100000001");

class BeszerzesTest : public dataset::testing::DatasetTest {
protected:
    void SetUp() override {
        DatasetTest::SetUp();
        rt.netUtvona = rt.lokUtvona = path("") + "/";
        rt.aktev = QStringLiteral("2006");
        rt.dolgozoKod = QStringLiteral("001");
        rt.oktatomod = false;  // the guidance is tested with the invoice
        rt.szorzo1 = 1.1;
        TablaFeltoltes(rt, "system.dbf", {{{"AKTEV", "2006"}, {"SZAMLASZAM", "00000"}}});
        TablaFeltoltes(rt, "ugyfelek.dbf",
                       {{{"KOD", "00001"}, {"NEV1", "Alföld Nagyker Kft."}, {"CIM", "Tó utca 2."}, {"IRSZAM", "6000"},
                         {"VAROS", "Kecskemét"}, {"FIZMOD", "Átutalás"}, {"ATUT_HAT", 15}},
                        {{"KOD", "00002"}, {"NEV1", "Más Partner Bt."}, {"VAROS", "Pécs"}}});
        TablaFeltoltes(rt, "cikktorzs.dbf",
                       {{{"KOD", kCikk}, {"NEV", "Csavarhúzó"}, {"AFA", "25"}, {"MEGYSEG", "db"}, {"ARSZORZO1", 20},
                         {"BESZARBOL1", true}, {"KESZLETBOL", true}, {"ITJSZTJ", "8205"}}});
        system = Komponens("system.dbf");
        cikktorzs = Komponens("cikktorzs.dbf");
    }
    void TearDown() override {
        for (auto& l : lepesek) l.reset();
        for (auto& t : tablak) t.reset();
        system.reset();
        cikktorzs.reset();
        DatasetTest::TearDown();
    }

    std::unique_ptr<dataset::TTzDbf> Komponens(const char* file) {
        auto t = std::make_unique<dataset::TTzDbf>();
        t->SetName(QStringLiteral("TzDbf") + QString::fromLatin1(file).section(QLatin1Char('.'), 0, 0));
        t->ShowProgress = false;
        data::BindToCatalogue(*t, file, rt);
        t->Open();
        return t;
    }
    // The steps of the kind with the posting service as its hook.
    documents::TBizonylatLepesek& Lepesek(documents::TBizonylatFajta fajta, stock::Fajta konyveles) {
        fajta.konyveles = stock::BizonylatKonyveles(konyveles, rt);
        auto fej = Komponens(fajta.fej), tet = Komponens(fajta.tet), work = Komponens(fajta.work);
        lepesek.push_back(std::make_unique<documents::TBizonylatLepesek>(
            fajta, documents::TBizonylatTablak{*fej, *tet, *work, *system}, rt));
        for (auto* t : {&fej, &tet, &work}) tablak.push_back(std::move(*t));
        return *lepesek.back();
    }

    // The texts of the labels of a window that are not hidden.
    static QStringList Feliratok(const QWidget& w) {
        QStringList out;
        for (const QLabel* l : w.findChildren<QLabel*>())
            if (!l->isHidden()) out << l->text();
        return out;
    }

    // A field of the article, read afresh.
    double Cikk(const char* mezo, const QString& kod = kCikk) {
        cikktorzs->Refresh();
        cikktorzs->SetOrderTo(1);
        EXPECT_TRUE(cikktorzs->FindExact(kod));
        return cikktorzs->FieldByName(QLatin1String(mezo))->AsFloat();
    }

    data::TRuntime rt;
    std::unique_ptr<dataset::TTzDbf> system, cikktorzs;
    std::vector<std::unique_ptr<dataset::TTzDbf>> tablak;
    std::vector<std::unique_ptr<documents::TBizonylatLepesek>> lepesek;
};

}  // namespace purchase::testing
