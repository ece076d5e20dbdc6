// A document's items show in the list's item grid and print in their line
// order, also after the item table's index has been rebuilt from scratch
// by `raktar-db reindex` (which orders equal keys by record number).
#include <QProcess>
#include <QRegularExpression>

#include "app/document_windows.h"
#include "data/qt/register_fixture.h"
#include "documents/munkatabla.h"
#include "print/nyomtatas.h"
#include "sales/Ueladasok.h"

namespace app {
namespace {

class TetelSorrend : public data::testing::RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        runtime.oktatomod = false;
    }
    // The items as the list's item grid walks them, and as the printed
    // invoice lists them, for the highlighted document.
    void Olvasas(QStringList& racs, QStringList& nyomtatott) {
        TWindowOpeners openers;
        installDocumentWindows(openers, *adat, runtime);
        dialogs.ExpectForm<sales::Teladasok>([&](sales::Teladasok& f) {
            for (f.Tet.First(); !f.Tet.Eof(); f.Tet.Next()) racs << f.Tet.FieldByName(QStringLiteral("NEV"))->AsString().trimmed();
            print::TBizonylatNyomtatas ny;
            ny.fej = f.Dfej;
            ny.tetelek = f.Dtet;
            ny.rt = &runtime;
            for (const auto& lap : print::Jelentes(ny, print::TJelentesMod::Szamla, false)->Prepare().Pages)
                for (const auto& t : lap.Texts)
                    if (t.Text.contains(QRegularExpression(QStringLiteral("^Tétel \\d$")))) nyomtatott << t.Text;
            f.BitBtvege->Click();
        });
        openers.szamlazas();
    }
};

TEST_F(TetelSorrend, GridAndPrintFollowTheLineNumbersAfterAReindex) {
    Feltolt("mszkifej.dbf", {{{"KOD", "2006-00001"}}, {{"KOD", "2006-00002"}}});
    const QStringList sorok{QStringLiteral("Tétel 1"), QStringLiteral("Tétel 2"), QStringLiteral("Tétel 3"),
                            QStringLiteral("Tétel 4")};
    {
        dataset::TTzDbf tet;
        tet.ShowProgress = false;
        data::BindToCatalogue(tet, "mktet.dbf", runtime);
        tet.Open();
        for (const char* kod : {"2006-00001", "2006-00002"}) {
            documents::TTetelek t;
            for (const QString& nev : sorok) {
                documents::TTetelSor s;
                s.nev = nev;
                s.keszlet = 1;
                s.egysegar = 100;
                s.afa = 25;
                t.push_back(s);
            }
            documents::TetelekIrasa(tet, QLatin1String(kod), t);
        }
        tet.Close();
    }
    adat.reset();  // the data module's tables closed
    adat = std::make_unique<data::Tadat>(runtime);
    QStringList racs, nyomtatott;
    Olvasas(racs, nyomtatott);
    EXPECT_EQ(racs, sorok) << "as written";
    EXPECT_EQ(nyomtatott, sorok) << "as written";

    adat.reset();
    QProcess p;
    p.start(QStringLiteral(RAKTAR_DB_TOOL), {QStringLiteral("reindex"), path("mktet.dbf")});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    adat = std::make_unique<data::Tadat>(runtime);
    racs.clear();
    nyomtatott.clear();
    Olvasas(racs, nyomtatott);
    EXPECT_EQ(racs, sorok) << "after a reindex";
    EXPECT_EQ(nyomtatott, sorok) << "after a reindex";
}

}  // namespace
}  // namespace app
