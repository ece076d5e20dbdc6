// Set-up for the document tests: a scratch directory as both data
// directories, the invoice tables and system.dbf as table components of the
// catalogue, a posting that records what it is asked to do, and helpers to
// fill the work table and to read files back.
#pragma once

#include <QFile>
#include <QVariantMap>

#include <memory>

#include "data/Uadat.h"
#include "data/runtime.h"
#include "dataset_fixture.h"
#include "documents/bizonylat_lepesek.h"
#include "documents/konyveles.h"
#include "documents/munkatabla.h"
#include "platform/field.h"
#include "sales/szamla_fajta.h"

namespace documents::testing {

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// Records every posting; refuses the articles in `zarolt`.
class TRogzitoKonyveles : public TKonyveles {
public:
    struct THivas {
        bool visszavetel;
        QString kod;
        TTetelek sorok;
    };
    std::vector<THivas> hivasok;
    QStringList zarolt;

    TKonyvelesEredmeny Konyveles(const TKonyvelesiFej& f, const TTetelek& s) override { return Rogzit(false, f, s); }
    TKonyvelesEredmeny Visszavetel(const TKonyvelesiFej& f, const TTetelek& s) override { return Rogzit(true, f, s); }

private:
    TKonyvelesEredmeny Rogzit(bool vissza, const TKonyvelesiFej& f, const TTetelek& s) {
        hivasok.push_back({vissza, f.kod, s});
        TKonyvelesEredmeny e;
        for (const TTetelSor& t : s)
            if (zarolt.contains(t.cikkszam)) e.nemKonyvelt << t.cikkszam + QStringLiteral(": foglalt");
        return e;
    }
};

// Appends the rows (field name to value) to a catalogue table in the
// directories of rt.
inline void TablaFeltoltes(data::TRuntime& rt, const char* file, const std::vector<QVariantMap>& rows) {
    dataset::TTzDbf t;
    t.ShowProgress = false;
    data::BindToCatalogue(t, file, rt);
    t.Open();
    for (const QVariantMap& row : rows) {
        t.Append();
        for (auto it = row.begin(); it != row.end(); ++it) t.FieldByName(it.key())->SetValue(it.value());
        t.Post();
    }
    t.Close();
}

inline TTetelSor Tetel(const QString& cikk, double db, double ar, double afa, bool keszletbol = true) {
    TTetelSor s;
    s.cikkszam = cikk;
    s.nev = QStringLiteral("Áru ") + cikk;
    s.keszlet = db;
    s.egysegar = s.tegysegar = ar;
    s.afa = afa;
    s.keszletbol = keszletbol;
    return s;
}


class BizonylatTest : public dataset::testing::DatasetTest {
protected:
    void SetUp() override {
        DatasetTest::SetUp();
        rt.netUtvona = rt.lokUtvona = path("") + "/";
        rt.aktev = QStringLiteral("2006");
        rt.dolgozoKod = QStringLiteral("001");
        Feltolt("system.dbf", {{{"AKTEV", "2006"}, {"SZAMLASZAM", "00000"}}});
        fej = Komponens("mszkifej.dbf");
        tet = Komponens("mktet.dbf");
        work = Komponens("mktetwork.dbf");
        system = Komponens("system.dbf");
        konyveles = std::make_shared<TRogzitoKonyveles>();
        lepesek = std::make_unique<TBizonylatLepesek>(sales::SzamlaFajta(konyveles),
                                                      TBizonylatTablak{*fej, *tet, *work, *system}, rt);
    }
    void TearDown() override {
        lepesek.reset();
        for (auto* t : {&fej, &tet, &work, &system}) t->reset();
        DatasetTest::TearDown();
    }

    // A table component; a second workstation's component needs another name.
    std::unique_ptr<dataset::TTzDbf> Komponens(const char* file, const QString& elotag = QStringLiteral("TzDbf")) {
        auto t = std::make_unique<dataset::TTzDbf>();
        t->SetName(elotag + QString::fromLatin1(file).section(QLatin1Char('.'), 0, 0));
        t->ShowProgress = false;
        data::BindToCatalogue(*t, file, rt);
        t->Open();
        return t;
    }

    void Feltolt(const char* file, const std::vector<QVariantMap>& rows) { TablaFeltoltes(rt, file, rows); }

    // Fills work row n (1-based) with the line.
    void Sor(int n, const TTetelSor& s) {
        work->Go(n);
        work->Edit();
        TTetelSor t = s;
        t.kod = work->FieldByName(QStringLiteral("KOD"))->AsString();
        SorIras(*work, t);
        work->Post();
    }

    QString Mezo(dataset::TTzDbf& t, const char* mezo) { return t.FieldByName(QLatin1String(mezo))->AsString().trimmed(); }
    double Szam(dataset::TTzDbf& t, const char* mezo) { return t.FieldByName(QLatin1String(mezo))->AsFloat(); }

    static QByteArray Fajl(const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    data::TRuntime rt;
    std::unique_ptr<dataset::TTzDbf> fej, tet, work, system;
    std::shared_ptr<TRogzitoKonyveles> konyveles;
    std::unique_ptr<TBizonylatLepesek> lepesek;
};

}  // namespace documents::testing
