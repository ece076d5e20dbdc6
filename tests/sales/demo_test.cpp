// `raktar-db demo` as a black box and its invariants across the tables:
// header totals are the sums of their items, every article's stock is its
// opening stock minus what the stored items posted, every table checks
// clean; and two workstations issuing invoices at once never share a
// number.
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>

#include <cmath>
#include <map>

#include "data/Uadat.h"
#include "data/catalogue.h"
#include "data/runtime.h"
#include "dataset_fixture.h"
#include "platform/field.h"

namespace sales {
namespace {

const QString kEszkoz = QStringLiteral(RAKTAR_DB_TOOL);
constexpr double kNyito = 20000;  // the demo's opening stock of every article

class Demo : public dataset::testing::DatasetTest {
protected:
    void SetUp() override {
        DatasetTest::SetUp();
        dir = path("db");
        QDir().mkpath(dir);
        Futtat({QStringLiteral("init"), dir, QStringLiteral("--local")});
        rt.netUtvona = rt.lokUtvona = dir + "/";
    }
    // Runs the tool and answers its JSON (failing on a non-zero exit).
    QJsonObject Futtat(const QStringList& args) {
        QProcess p;
        p.start(kEszkoz, args);
        EXPECT_TRUE(p.waitForFinished(600000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    }
    std::unique_ptr<dataset::TTzDbf> Tabla(const char* file) {
        auto t = std::make_unique<dataset::TTzDbf>();
        t->ShowProgress = false;
        data::BindToCatalogue(*t, file, rt);
        t->SetExclusive(false);
        t->Open();
        return t;
    }
    static double N(dataset::TTzDbf& t, const char* m) { return t.FieldByName(QLatin1String(m))->AsFloat(); }
    static QString S(dataset::TTzDbf& t, const char* m) { return t.FieldByName(QLatin1String(m))->AsString().trimmed(); }

    // Every table of the central directory checks clean.
    void Ellenorzes() {
        for (const data::TableDecl& t : data::allTables()) {
            if (!t.central() || !QFile::exists(dir + "/" + QString::fromStdString(t.file))) continue;
            QProcess p;
            p.start(kEszkoz, {QStringLiteral("check"), dir + "/" + QString::fromStdString(t.file)});
            ASSERT_TRUE(p.waitForFinished(120000));
            EXPECT_EQ(p.exitCode(), 0) << t.file << ": " << p.readAllStandardOutput().toStdString()
                                       << p.readAllStandardError().toStdString();
        }
    }

    // Totals equal item sums; stock equals opening stock minus the posted
    // stored items. Answers the headers' KOD and SZLSZAM.
    void Invariansok(QStringList& kodok, QStringList& sorszamok) {
        auto fej = Tabla("mszkifej.dbf");
        auto tet = Tabla("mktet.dbf");
        auto cikk = Tabla("cikktorzs.dbf");
        std::map<QString, std::pair<double, double>> osszeg;  // KOD -> net, VAT
        std::map<QString, double> kiadott;                     // article -> quantity of stored stock items
        std::map<QString, bool> raktarbol;
        for (fej->First(); !fej->Eof(); fej->Next()) raktarbol[S(*fej, "KOD")] = fej->FieldByName(QStringLiteral("EGYEDIVEVO"))->AsBoolean();
        for (tet->First(); !tet->Eof(); tet->Next()) {
            auto& o = osszeg[S(*tet, "KOD")];
            // The line value from the stored quantity and price: the header
            // holds the sum of the exact line values to two decimals, while
            // each stored ERTEK is rounded on its own.
            const double ertek = N(*tet, "KESZLET") * N(*tet, "EGYSEGAR");
            o.first += ertek;
            o.second += ertek * N(*tet, "AFA") / 100;
            if (tet->FieldByName(QStringLiteral("KESZLETBOL"))->AsBoolean() && raktarbol[S(*tet, "KOD")])
                kiadott[S(*tet, "CIKKSZAM")] += N(*tet, "KESZLET");
        }
        for (fej->First(); !fej->Eof(); fej->Next()) {
            const QString kod = S(*fej, "KOD");
            kodok << kod;
            sorszamok << S(*fej, "SZLSZAM");
            EXPECT_NEAR(N(*fej, "SZAMLFT"), osszeg[kod].first, 0.0051) << kod.toStdString();
            EXPECT_NEAR(N(*fej, "AFA_ERTEK"), osszeg[kod].second, 0.0051) << kod.toStdString();
        }
        std::map<QString, double> lekotve;
        KisBizonylatok(kiadott, lekotve);
        for (cikk->First(); !cikk->Eof(); cikk->Next()) {
            EXPECT_NEAR(N(*cikk, "KESZLET"), kNyito - kiadott[S(*cikk, "KOD")], 1e-6) << S(*cikk, "KOD").toStdString();
            EXPECT_NEAR(N(*cikk, "LEKOTVE"), lekotve[S(*cikk, "KOD")], 1e-6) << S(*cikk, "KOD").toStdString();
        }
    }

    // Advance invoices, receipts, offers and customer orders: numbers unique
    // per kind, totals the sums over all lines, advance serials unique and
    // counted by ELOLEG_SZ; the stock lowered by stock-lowering receipts and
    // offers into kiadott, the quantities of every order into lekotve (no
    // order is ever released).
    void KisBizonylatok(std::map<QString, double>& kiadott, std::map<QString, double>& lekotve) {
        const std::pair<const char*, const char*> fajtak[] = {{"elolegfej.dbf", "elolegtet.dbf"},
                                                              {"nyugtafej.dbf", "nyugtatet.dbf"},
                                                              {"ajanlatfej.dbf", "ajtet.dbf"},
                                                              {"vevorendfej.dbf", "vevorendtet.dbf"}};
        for (const auto& [fejFajl, tetFajl] : fajtak) {
            auto fej = Tabla(fejFajl);
            auto tet = Tabla(tetFajl);
            fej->HideDeletedRecs = tet->HideDeletedRecs = true;
            fej->Close();
            fej->Open();
            tet->Close();
            tet->Open();
            std::map<QString, std::pair<double, double>> osszeg;
            std::map<QString, bool> raktarbol;
            QStringList kodok, sorszamok;
            for (fej->First(); !fej->Eof(); fej->Next()) {
                raktarbol[S(*fej, "KOD")] = fej->FieldByName(QStringLiteral("EGYEDIVEVO"))->AsBoolean();
                kodok << S(*fej, "KOD");
                sorszamok << S(*fej, "SZLSZAM");
            }
            const QString f = QLatin1String(fejFajl);
            for (tet->First(); !tet->Eof(); tet->Next()) {
                const QString kod = S(*tet, "KOD"), cikkszam = S(*tet, "CIKKSZAM");
                const double ertek = N(*tet, "KESZLET") * N(*tet, "EGYSEGAR");
                osszeg[kod].first += ertek;
                osszeg[kod].second += ertek * N(*tet, "AFA") / 100;
                if ((f == "nyugtafej.dbf" || f == "ajanlatfej.dbf") && raktarbol[kod]) kiadott[cikkszam] += N(*tet, "KESZLET");
                if (f == "vevorendfej.dbf") lekotve[cikkszam] += N(*tet, "KESZLET");
            }
            for (fej->First(); !fej->Eof(); fej->Next()) {
                const QString kod = S(*fej, "KOD");
                EXPECT_NEAR(N(*fej, "SZAMLFT"), osszeg[kod].first, 0.0051) << fejFajl << " " << kod.toStdString();
                EXPECT_NEAR(N(*fej, "AFA_ERTEK"), osszeg[kod].second, 0.0051) << fejFajl << " " << kod.toStdString();
            }
            EXPECT_EQ(QSet<QString>(kodok.begin(), kodok.end()).size(), kodok.size()) << fejFajl;
            if (f == "elolegfej.dbf") {
                EXPECT_EQ(QSet<QString>(sorszamok.begin(), sorszamok.end()).size(), sorszamok.size());
                auto system = Tabla("system.dbf");
                EXPECT_EQ(S(*system, "ELOLEG_SZ").toInt(), kodok.size());
            }
        }
    }

    QString dir;
    data::TRuntime rt;
};

TEST_F(Demo, ThousandDocumentsKeepEveryInvariant) {
    const QJsonObject e = Futtat({QStringLiteral("demo"), dir, QStringLiteral("--documents"), QStringLiteral("1000")});
    EXPECT_TRUE(e[QStringLiteral("business_created")].toBool());
    EXPECT_EQ(e[QStringLiteral("invoices")].toInt() + e[QStringLiteral("stornos")].toInt(), 1000);
    EXPECT_GT(e[QStringLiteral("stornos")].toInt(), 0);
    EXPECT_GT(e[QStringLiteral("modifications")].toInt(), 0);
    const int atvett = e[QStringLiteral("advance_invoices_taken")].toInt() + e[QStringLiteral("offers_taken")].toInt();
    for (const char* fajta : {"advance_invoices", "receipts", "offers", "customer_orders"})
        EXPECT_EQ(e[QLatin1String(fajta)].toInt(), 100) << fajta;
    EXPECT_GT(e[QStringLiteral("advance_invoices_taken")].toInt(), 0);
    EXPECT_GT(e[QStringLiteral("offers_taken")].toInt(), 0);
    EXPECT_GT(e[QStringLiteral("customer_order_changes")].toInt(), 0);
    QStringList kodok, sorszamok;
    Invariansok(kodok, sorszamok);
    EXPECT_EQ(kodok.size(), 1000 + atvett);
    EXPECT_EQ(QSet<QString>(kodok.begin(), kodok.end()).size(), 1000 + atvett);
    EXPECT_EQ(QSet<QString>(sorszamok.begin(), sorszamok.end()).size(), sorszamok.size()) << "invoice serials";
    // Every offer taken into an invoice is marked with that invoice's serial.
    auto ajanlat = Tabla("ajanlatfej.dbf");
    int jelolt = 0;
    for (ajanlat->First(); !ajanlat->Eof(); ajanlat->Next()) {
        const QString drendnev = S(*ajanlat, "DRENDNEV");
        if (drendnev.isEmpty()) continue;
        ++jelolt;
        EXPECT_TRUE(sorszamok.contains(drendnev)) << drendnev.toStdString();
    }
    EXPECT_EQ(jelolt, e[QStringLiteral("offers_taken")].toInt());
    Ellenorzes();

    // A directory that holds a business only gets more documents.
    const QJsonObject e2 = Futtat({QStringLiteral("demo"), dir, QStringLiteral("--documents"), QStringLiteral("10"),
                                   QStringLiteral("--seed"), QStringLiteral("7")});
    EXPECT_FALSE(e2[QStringLiteral("business_created")].toBool());
    EXPECT_EQ(e2[QStringLiteral("partners")].toInt(), e[QStringLiteral("partners")].toInt());
}

TEST_F(Demo, TwoWorkstationsAtOnceNeverShareANumber) {
    Futtat({QStringLiteral("demo"), dir, QStringLiteral("--documents"), QStringLiteral("0")});
    const QString cikk = QStringLiteral("SZE00000001");
    QProcess a, b;
    for (auto [p, k] : {std::pair{&a, "1"}, std::pair{&b, "2"}})
        p->start(kEszkoz, {QStringLiteral("demo"), dir, QStringLiteral("--documents"), QStringLiteral("50"),
                           QStringLiteral("--workstation"), QLatin1String(k), QStringLiteral("--article"), cikk});
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(600000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    QStringList kodok, sorszamok;
    Invariansok(kodok, sorszamok);
    EXPECT_EQ(QSet<QString>(kodok.begin(), kodok.end()).size(), 100);
    EXPECT_EQ(QSet<QString>(sorszamok.begin(), sorszamok.end()).size(), 100);
    auto system = Tabla("system.dbf");
    EXPECT_EQ(S(*system, "SZAMLASZAM"), "00100");
    auto tet = Tabla("mktet.dbf");
    double osszes = 0;
    for (tet->First(); !tet->Eof(); tet->Next()) osszes += N(*tet, "KESZLET");
    auto cikkek = Tabla("cikktorzs.dbf");
    cikkek->SetOrderTo(1);
    ASSERT_TRUE(cikkek->FindExact(cikk));
    EXPECT_DOUBLE_EQ(N(*cikkek, "KESZLET"), kNyito - osszes);
    Ellenorzes();
}

}  // namespace
}  // namespace sales
