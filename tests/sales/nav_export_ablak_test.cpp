// "NAV adatexport" of the invoice list, wired to the real list, item form
// and stored tables: an invoice entered by hand and exported from the list
// gives a valid InvoiceData file with the amounts of the worked example; an
// owner still at the first start's sample tax number gets no file and a
// message naming the invoice and the field.
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTest>

#include "bizonylat_fixture.h"
#include "data/Uadat.h"
#include "nav/xml_schema.h"
#include "sales/Ueladasimp.h"
#include "sales/Ueladasok.h"
#include "sales/Unavexport.h"
#include "sales/szamla_konyveles.h"
#include "sales/valasztok.h"

namespace sales {
namespace {

using documents::TBizonylatTetelek;
using documents::testing::TRogzitoKonyveles;

// Drives the invoice list window Teladasok end to end. Tulajdonos seeds the owner row with a
// chosen tax number and opens the list modal, with the customer and article pickers replaced so
// they return seeded records. Szamla fills one line in the item form Teladasimp cell by cell and
// stores it through TRogzitoKonyveles. Export arms the export form and the expected message, then
// clicks the list's BitBtnNav button. Tulajdonos must run before Szamla and Export, because the
// list and the Tadat are created there.
class NavExportAblak : public dataset::testing::DatasetTest {
protected:
    void SetUp() override {
        DatasetTest::SetUp();
        rt.netUtvona = rt.lokUtvona = path("") + "/";
        rt.aktev = QStringLiteral("2026");
        rt.dolgozoKod = QStringLiteral("001");
        rt.oktatomod = false;
        documents::testing::TablaFeltoltes(rt, "ugyfelek.dbf",
                                           {{{"KOD", "00001"}, {"NEV1", "Beszerző Kft"}, {"IRSZAM", "7600"},
                                             {"VAROS", "Pécs"}, {"CIM", "Északi sugárút 123."},
                                             {"ADOSZAM", "99887764-2-02"}, {"ARKATEGORI", "1"}}});
        documents::testing::TablaFeltoltes(rt, "cikktorzs.dbf",
                                           {{{"KOD", "00000123456"}, {"NEV", "Szék"}, {"AFA", "27"}, {"MEGYSEG", "db"},
                                             {"ELADAR", 1234.5}, {"ITJSZTJ", "9401"}}});
    }
    void TearDown() override {
        // The list exists only after Tulajdonos, hence the check.
        if (lista) lista->EndModal();
        lista.reset();
        adat.reset();
        DatasetTest::TearDown();
    }
    void Tulajdonos(const char* adoszam) {
        documents::testing::TablaFeltoltes(rt, "system.dbf",
                                           {{{"AKTEV", "2026"}, {"SZAMLASZAM", "00000"}, {"TULAJDONOS", "Bemutató Kft"},
                                             {"ADOSZAM", adoszam}, {"IRSZAM", "1111"}, {"VAROS", "Budapest"},
                                             {"CIM", "Fő utca 1."}}});
        adat = std::make_unique<data::Tadat>(rt);
        // The invoice kind is given TRogzitoKonyveles as its posting service instead of the real
        // one.
        lista.reset(new Teladasok(SzamlaFajta(std::make_shared<TRogzitoKonyveles>()), *adat, rt));
        // The picker ignores its argument and always returns customer 00001.
        lista->Tetelek().valasztok.vevoValasztas = [this](const QString&) { return VevoKereses(*adat, "00001"); };
        lista->Tetelek().valasztok.cikkKereses = [this](const QString& k) { return CikkKereses(*adat, k); };
        lista->BeginModal();
    }
    static void Cella(Teladasimp& f, int n, int c, const QVariant& v) {
        // Row n of the work table and column c are selected before any edit.
        f.TzDbfwork->Go(n);
        f.DBGrid1->SetSelectedIndex(c);
        // An invalid QVariant only moves to the cell and presses Return, keeping what the grid
        // filled in, as for the unit price.
        if (v.isValid()) {
            f.TzDbfwork->Edit();
            f.DBGrid1->SelectedField()->SetValue(v);
        }
        QTest::keyClick(f.DBGrid1->View(), Qt::Key_Return);
    }
    // 3 chairs at 1 234.50 with 10 % discount, 27 %, to a domestic company.
    void Szamla() {
        dialogs.ExpectForm<Teladasimp>([&](Teladasimp& f) {
            f.BitBtnVevok->Click();
            // A short code is typed; the only stored article is 00000123456, reached through
            // cikkKereses.
            Cella(f, 1, TBizonylatTetelek::kCikkszam, QStringLiteral("123456"));
            Cella(f, 1, TBizonylatTetelek::kKeszlet, 3);
            Cella(f, 1, TBizonylatTetelek::kEgysegar, QVariant());
            Cella(f, 1, TBizonylatTetelek::kKedvezmeny, 10);
            f.BitBtnOK->Click();
        });
        // BitBtn7 opens the item form armed above.
        lista->BitBtn7->Click();
        ASSERT_TRUE(lista->UtolsoMentes().tarolva) << lista->UtolsoMentes().uzenet.toStdString();
    }
    // Exports the highlighted invoice into mappa; the message after it
    // contains uzenet.
    void Export(const QString& mappa, const QString& uzenet) {
        dialogs.ExpectForm<Tnavexport>([&](Tnavexport& f) {
            EXPECT_TRUE(f.Kijelolt->Checked()) << "the highlighted invoice is offered first";
            f.mappa->SetText(mappa);
            f.BitBtn1->Click();
        });
        dialogs.ExpectMessageContaining(uzenet);
        // Found by object name, so the button must keep the name BitBtnNav.
        auto* gomb = lista->findChild<platform::TBitBtn*>(QStringLiteral("BitBtnNav"));
        ASSERT_NE(gomb, nullptr);
        gomb->Click();
    }

    data::TRuntime rt;
    std::unique_ptr<data::Tadat> adat;
    std::unique_ptr<Teladasok> lista;
};

TEST_F(NavExportAblak, TheHighlightedInvoiceIsExportedAndValid) {
    // An owner tax number that passes, unlike the sample number of the next test.
    Tulajdonos("12345676241");
    Szamla();
    const QString mappa = path("nav");
    Export(mappa, QStringLiteral("1 számla NAV-adatai elkészültek"));
    dialogs.Verify();
    QFile f(mappa + QStringLiteral("/2026-00001.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no file " << f.fileName().toStdString();
    const std::string xml = f.readAll().toStdString();
    // 1234.50 less 10 % is 1111.05; × 3 gives 3333.15; 27 % of that rounds to 899.95; gross is
    // 4233.10. The buyer's taxpayerId is the first eight digits of 99887764-2-02.
    for (const char* part : {"<invoiceNumber>2026-00001</invoiceNumber>", "<base:taxpayerId>99887764</base:taxpayerId>",
                             "<unitPrice>1111.05</unitPrice>", "<lineNetAmount>3333.15</lineNetAmount>",
                             "<vatPercentage>0.27</vatPercentage>", "<lineVatAmount>899.95</lineVatAmount>",
                             "<invoiceGrossAmount>4233.10</invoiceGrossAmount>"})
        EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
    QFile manifest(mappa + QStringLiteral("/manifest.csv"));
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    EXPECT_TRUE(manifest.readAll().contains("2026-00001.xml;2026-00001;CREATE;;"));
    const QString xsd = QStringLiteral(RAKTAR_SHARED_DIR "/nav/xsd/wrapper.xsd");
    // Schema validation runs only when the shared XSD file is present.
    if (QFile::exists(xsd)) {
        const nav::XmlSchema schema(xsd.toStdString());
        const auto errors = schema.Validate(xml);
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

TEST_F(NavExportAblak, TheSampleOwnerTaxNumberWritesNoFile) {
    // The sample tax number, which the expected message must contain.
    Tulajdonos("12345678901");
    Szamla();
    const QString mappa = path("nav");
    Export(mappa, QStringLiteral("12345678901"));
    dialogs.Verify();
    // Neither the invoice file nor the manifest is written.
    EXPECT_FALSE(QFile::exists(mappa + QStringLiteral("/2026-00001.xml")));
    EXPECT_FALSE(QFile::exists(mappa + QStringLiteral("/manifest.csv")));
}

}  // namespace
}  // namespace sales
