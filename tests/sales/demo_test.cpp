// `raktar-db demo` as a black box and its invariants across the tables:
// header totals are the sums of their items, every article's stock is its
// opening stock (a goods receipt) plus what the receipts bought minus what the
// stored invoice and delivery-note items posted (a note's goods invoiced later
// are not counted twice), its quantity on order what the supplier orders hold, every table checks
// clean; and two workstations issuing invoices at once never share a
// number.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>

#include <cmath>
#include <map>
#include <set>

#include "data/Uadat.h"
#include "data/catalogue.h"
#include "data/jelszo.h"
#include "data/runtime.h"
#include "dataset_fixture.h"
#include "platform/field.h"
#include "stock/keszlet_javitas.h"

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
        // Delivery notes lower stock by their stock items whatever "R" says;
        // invoices that took them over lower it no more.
        if (QFile::exists(dir + "/szktet.dbf")) {
            auto szktet = Tabla("szktet.dbf");
            for (szktet->First(); !szktet->Eof(); szktet->Next())
                if (szktet->FieldByName(QStringLiteral("KESZLETBOL"))->AsBoolean())
                    kiadott[S(*szktet, "CIKKSZAM")] += N(*szktet, "KESZLET");
        }
        // Receipt sales and offers that lowered stock, and the customer
        // orders' reservations.
        std::map<QString, double> lekotve;
        KisBizonylatok(kiadott, lekotve);
        // Articles outside production: the receipts (the opening stock is one)
        // less the invoices and notes;
        // every article: what the documents count.
        std::set<QString> termeles;
        for (const char* t : {"gyartasfej.dbf", "bontasfej.dbf"})
            for (auto f = Tabla(t); !f->Eof(); f->Next()) termeles.insert(S(*f, "AVKOD"));
        for (const char* t : {"gyartastet.dbf", "bontastet.dbf"})
            for (auto f = Tabla(t); !f->Eof(); f->Next()) termeles.insert(S(*f, "CIKKSZAM"));
        const std::map<QString, double> bevett = Beszerzesek("kulbefej.dbf", "kbtet.dbf");
        const std::map<QString, double> rendelt = Beszerzesek("szallitorendfej.dbf", "szallitorendtet.dbf");
        for (cikk->First(); !cikk->Eof(); cikk->Next()) {
            const QString k = S(*cikk, "KOD");
            const double be = bevett.count(k) ? bevett.at(k) : 0, rend = rendelt.count(k) ? rendelt.at(k) : 0;
            EXPECT_NEAR(N(*cikk, "RENDELVE"), rend, 1e-6) << k.toStdString();
            EXPECT_NEAR(N(*cikk, "LEKOTVE"), lekotve[k], 1e-6) << k.toStdString();
            if (termeles.count(k)) continue;
            EXPECT_NEAR(N(*cikk, "KESZLET"), be - kiadott[k], 1e-6) << k.toStdString();
            EXPECT_NEAR(N(*cikk, "OKESZLET"), be - kiadott[k], 1e-6) << k.toStdString();
        }
        EXPECT_EQ(termeles.size(), 6u);
        for (const stock::KeszletElteres& c : Ellenorzott().elteresek)
            ADD_FAILURE() << c.cikkszam << ": " << c.keszlet << " -> " << c.szamolt;
    }
    stock::KeszletSzamlalas Ellenorzott() {
        stock::KeszletSzamlalas s = stock::KeszletEllenorzes(engine::Engine::global(), (dir + "/").toStdString());
        EXPECT_TRUE(s.rendben) << s.hiba;
        return s;
    }
    // Sets an article record's fields through `raktar-db update`.
    void Frissites(int rec, const QByteArray& json) {
        QProcess p;
        p.start(kEszkoz, {QStringLiteral("update"), dir + "/cikktorzs.dbf", QString::number(rec)});
        p.write(json);
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    // The purchase documents' headers hold the sums of their items; answers
    // the quantity per article of all stored items.
    std::map<QString, double> Beszerzesek(const char* fejFajl, const char* tetFajl) {
        auto fej = Tabla(fejFajl);
        auto tet = Tabla(tetFajl);
        std::map<QString, double> netto, mennyiseg;
        for (tet->First(); !tet->Eof(); tet->Next()) {
            netto[S(*tet, "KOD")] += N(*tet, "KESZLET") * N(*tet, "EGYSEGAR");
            mennyiseg[S(*tet, "CIKKSZAM")] += N(*tet, "KESZLET");
        }
        for (fej->First(); !fej->Eof(); fej->Next())
            EXPECT_NEAR(N(*fej, "SZAMLFT"), netto[S(*fej, "KOD")], 0.0051) << fejFajl << " " << S(*fej, "KOD").toStdString();
        return mennyiseg;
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
    // The delivery-note day: notes, invoices of single notes and of a
    // month's notes, and a batch run.
    EXPECT_EQ(e[QStringLiteral("delivery_notes")].toInt(), 50);
    EXPECT_GT(e[QStringLiteral("invoices_from_one_note")].toInt(), 0);
    EXPECT_EQ(e[QStringLiteral("invoices_collecting_notes")].toInt(), 1);
    EXPECT_EQ(e[QStringLiteral("batch_invoices")].toInt(), 2);
    const int tobbi = e[QStringLiteral("invoices_from_one_note")].toInt() + 1 + 2;
    EXPECT_EQ(e[QStringLiteral("goods_receipts")].toInt(), 51);
    EXPECT_EQ(e[QStringLiteral("supplier_orders")].toInt(), 21);
    const int atvett = e[QStringLiteral("advance_invoices_taken")].toInt() + e[QStringLiteral("offers_taken")].toInt();
    for (const char* fajta : {"advance_invoices", "cash_receipts", "offers", "customer_orders"})
        EXPECT_EQ(e[QLatin1String(fajta)].toInt(), 100) << fajta;
    EXPECT_GT(e[QStringLiteral("advance_invoices_taken")].toInt(), 0);
    EXPECT_GT(e[QStringLiteral("offers_taken")].toInt(), 0);
    EXPECT_GT(e[QStringLiteral("customer_order_changes")].toInt(), 0);
    QStringList kodok, sorszamok;
    Invariansok(kodok, sorszamok);
    EXPECT_EQ(kodok.size(), 1000 + tobbi + atvett);
    EXPECT_EQ(QSet<QString>(kodok.begin(), kodok.end()).size(), 1000 + tobbi + atvett);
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

TEST_F(Demo, TheRepairLeavesADemoAloneAndRestoresExactlyTheArticlesChangedByHand) {
    const QJsonObject e = Futtat({QStringLiteral("demo"), dir, QStringLiteral("--documents"), QStringLiteral("60")});
    EXPECT_EQ(e[QStringLiteral("product_sheets")].toInt(), 2);
    EXPECT_EQ(e[QStringLiteral("assemblies")].toInt(), 2);
    EXPECT_EQ(e[QStringLiteral("disassemblies")].toInt(), 1);
    EXPECT_EQ(e[QStringLiteral("not_posted")].toInt(), 0);
    EXPECT_TRUE(Ellenorzott().elteresek.empty());
    std::map<QString, double> elotte;
    {
        auto cikk = Tabla("cikktorzs.dbf");
        for (cikk->First(); !cikk->Eof(); cikk->Next()) elotte[S(*cikk, "KOD")] = N(*cikk, "KESZLET");
    }
    Frissites(3, R"({"KESZLET": 1})");
    Frissites(10, R"({"KESZLET": 0, "OKESZLET": 0})");
    Frissites(13, R"({"OKESZLET": 5})");
    const stock::KeszletSzamlalas s = Ellenorzott();
    std::vector<std::string> elteres;
    for (const stock::KeszletElteres& c : s.elteresek) elteres.push_back(c.cikkszam);
    ASSERT_EQ(elteres.size(), 3u);
    stock::KonyvelesiBeallitas b;
    b.kozpontiDir = (dir + "/").toStdString();
    stock::KeszletKonyvelo k(engine::Engine::global(), b);
    const stock::KeszletJavitasEredmeny j = stock::KeszletJavitas(k, s.elteresek);
    EXPECT_EQ(j.javitva, 3u);
    auto cikk = Tabla("cikktorzs.dbf");
    std::vector<std::string> rekordok;
    for (cikk->First(); !cikk->Eof(); cikk->Next()) {
        EXPECT_DOUBLE_EQ(N(*cikk, "KESZLET"), elotte[S(*cikk, "KOD")]) << S(*cikk, "KOD").toStdString();
        EXPECT_DOUBLE_EQ(N(*cikk, "OKESZLET"), elotte[S(*cikk, "KOD")]) << S(*cikk, "KOD").toStdString();
        if (cikk->RecNo() == 3 || cikk->RecNo() == 10 || cikk->RecNo() == 13) rekordok.push_back(S(*cikk, "KOD").toStdString());
    }
    std::sort(elteres.begin(), elteres.end());
    std::sort(rekordok.begin(), rekordok.end());
    EXPECT_EQ(elteres, rekordok) << "exactly the articles changed by hand";
    EXPECT_TRUE(Ellenorzott().elteresek.empty());
}

// After the demonstration data the program can be signed in to: the default
// employees "1.dolgozó" (boss, password 1) and "2.dolgozó" (password 2) are
// there with hashed passwords, added once only.
TEST_F(Demo, AddsTheDefaultEmployeesToAnEmptyEmployeeTable) {
    EXPECT_EQ(Futtat({QStringLiteral("demo"), dir, QStringLiteral("--documents"), QStringLiteral("1")})
                  [QStringLiteral("employees")].toInt(), 2);
    auto t = Tabla("uzletkotok.dbf");
    std::map<QString, std::pair<QString, bool>> dolgozok;
    for (t->First(); !t->Eof(); t->Next())
        dolgozok[S(*t, "NEV")] = {S(*t, "JELSZO"), t->FieldByName(QStringLiteral("FONOK"))->AsBoolean()};
    t->Close();
    ASSERT_EQ(dolgozok.size(), 2u);
    const auto& [fonokJelszo, fonok] = dolgozok[QString::fromUtf8("1.dolgozó")];
    EXPECT_TRUE(fonok);
    EXPECT_TRUE(data::JelszoHashE(fonokJelszo));
    EXPECT_TRUE(data::JelszoEgyezik(fonokJelszo, QStringLiteral("1")));
    EXPECT_FALSE(data::JelszoEgyezik(fonokJelszo, QStringLiteral("2")));
    const auto& [beosztottJelszo, beosztottFonok] = dolgozok[QString::fromUtf8("2.dolgozó")];
    EXPECT_FALSE(beosztottFonok);
    EXPECT_TRUE(data::JelszoEgyezik(beosztottJelszo, QStringLiteral("2")));
    EXPECT_EQ(Futtat({QStringLiteral("demo"), dir, QStringLiteral("--documents"), QStringLiteral("1")})
                  [QStringLiteral("employees")].toInt(), 0);
}

// A missing directory, or one without any table, gets its database first; a
// directory with only some of the tables is refused rather than completed.
TEST_F(Demo, SetsUpAMissingOrEmptyDirectoryFirst) {
    QDir().mkpath(path("ures"));
    QFile(path("ures/olvass.txt")).open(QIODevice::WriteOnly);
    for (const QString& cel : {path("uj/ceg"), path("ures")}) {
        SCOPED_TRACE(cel.toStdString());
        const QJsonObject e = Futtat({QStringLiteral("demo"), cel, QStringLiteral("--documents"), QStringLiteral("3")});
        EXPECT_TRUE(e[QStringLiteral("database_created")].toBool());
        EXPECT_TRUE(e[QStringLiteral("business_created")].toBool());
        EXPECT_EQ(e[QStringLiteral("invoices")].toInt() + e[QStringLiteral("stornos")].toInt(), 3);
        for (const char* tabla : {"system.dbf", "cikktorzs.dbf", "mszkifej.dbf", "bizfej_work.dbf"})
            EXPECT_TRUE(QFile::exists(cel + "/" + tabla)) << tabla;
    }
    EXPECT_TRUE(QFile::exists(path("ures/olvass.txt")));
    EXPECT_FALSE(Futtat({QStringLiteral("demo"), dir, QStringLiteral("--documents"), QStringLiteral("0")})
                     [QStringLiteral("database_created")].toBool())
        << "a database made by init is used as it is";

    QDir().mkpath(path("fel"));
    Futtat({QStringLiteral("init"), path("fel"), QStringLiteral("--only-local")});
    QProcess p;
    p.start(kEszkoz, {QStringLiteral("demo"), path("fel")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardError().contains("not a database")) << "only the local tables";
    EXPECT_FALSE(QFile::exists(path("fel/mszkifej.dbf")));
}

TEST_F(Demo, TwoWorkstationsAtOnceNeverShareANumber) {
    Futtat({QStringLiteral("demo"), dir, QStringLiteral("--documents"), QStringLiteral("0")});
    const QString cikk = QStringLiteral("SZE00000001");
    // Both issue new invoices, modifications and stornos of one article at
    // the same time; each must finish with its summary and all its
    // documents.
    QProcess a, b;
    for (auto [p, k] : {std::pair{&a, "1"}, std::pair{&b, "2"}})
        p->start(kEszkoz, {QStringLiteral("demo"), dir, QStringLiteral("--documents"), QStringLiteral("50"),
                           QStringLiteral("--workstation"), QLatin1String(k), QStringLiteral("--article"), cikk});
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(600000));
        const QString hibak = QString::fromLocal8Bit(p->readAllStandardError());
        EXPECT_EQ(p->exitCode(), 0) << hibak.toStdString();
        const QJsonObject e = QJsonDocument::fromJson(p->readAllStandardOutput()).object();
        EXPECT_EQ(e[QStringLiteral("invoices")].toInt() + e[QStringLiteral("stornos")].toInt(), 50) << hibak.toStdString();
        EXPECT_GT(e[QStringLiteral("stornos")].toInt(), 0);
        EXPECT_EQ(e[QStringLiteral("not_posted")].toInt(), 0);
    }
    QStringList kodok, sorszamok;
    Invariansok(kodok, sorszamok);
    EXPECT_EQ(kodok.size(), 100);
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
