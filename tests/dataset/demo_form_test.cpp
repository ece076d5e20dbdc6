// The demonstration window driven as a user drives it, headless.
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "dataset_fixture.h"
#include "demo/demo_form.h"

namespace dataset::testing {
namespace {

class DemoForm : public DatasetTest {
protected:
    void SetUp() override {
        DatasetTest::SetUp();
        demo::makeSampleTable(path(""), 40);
        form.reset(platform::CreateForm<demo::Tfdemo>(path("")));
        form->Show();
        form->FormActivate();
    }
    void TearDown() override {
        form.reset();
        DatasetTest::TearDown();
    }
    QString current() { return form->TzDbfugyfelek->FieldByName("NEV")->AsString(); }
    std::unique_ptr<demo::Tfdemo> form;
};

TEST_F(DemoForm, ScrollEditPostFilterFindDeleteAndADetailForm) {
    auto& t = *form->TzDbfugyfelek;
    EXPECT_EQ(current(), "Árvíztűrő Kft.") << "name order";
    form->kovetkezo->Click();
    form->kovetkezo->Click();
    QString third = current();
    EXPECT_EQ(form->DBEdit2->Text(), third) << "the edits follow the grid";
    form->utolso->Click();
    EXPECT_EQ(current(), "Öt Szép Bt. 9") << "keys compare as Latin-2 bytes: Ö sorts after Z";
    form->elso->Click();

    // Edit the name cell in the grid and leave the row: the record is posted.
    form->DBGrid1->SetSelectedIndex(1);
    form->DBGrid1->ShowEditor();
    ASSERT_NE(form->DBGrid1->InplaceEditor(), nullptr);
    form->DBGrid1->InplaceEditor()->setText("Aranyhal Bt.");
    QTest::keyClick(form->DBGrid1->View(), Qt::Key_Down);
    EXPECT_EQ(t.State(), platform::dsBrowse);
    t.First();
    EXPECT_EQ(current(), "Aranyhal Bt.");

    // A filter typed with a quote in it finds what it says.
    form->betuk->SetText("\"piac\"");
    form->szur->Click();
    EXPECT_TRUE(t.Filtered());
    QStringList seen;
    for (t.First(); !t.Eof(); t.Next()) seen << current();
    EXPECT_EQ(seen, (QStringList{"Nagy \"Piac\" Kft.", "Nagy \"Piac\" Kft. 13", "Nagy \"Piac\" Kft. 21",
                                 "Nagy \"Piac\" Kft. 29", "Nagy \"Piac\" Kft. 37"}));
    form->betuk->SetText("");
    form->szur->Click();
    EXPECT_FALSE(t.Filtered());

    // Find by code, and a code that is not there.
    form->betuk->SetText("00007");
    form->keres->Click();
    EXPECT_EQ(t.FieldByName("KOD")->AsString(), "00007");
    dialogs.ExpectMessage("nincs");
    form->betuk->SetText("99999");
    form->keres->Click();

    // Delete with confirmation.
    form->betuk->SetText("00003");
    form->keres->Click();
    dialogs.ExpectMessage(" Valóban akarja törölni az adatsort ?", platform::mrYes);
    form->torol->Click();
    EXPECT_NE(t.FieldByName("KOD")->AsString(), "00003");
    form->betuk->SetText("00003");
    dialogs.ExpectMessage("nincs");
    form->keres->Click();

    // A modal child form, answered by the driver.
    form->elso->Click();
    QString shown;
    dialogs.ExpectForm<demo::Tfdemoreszlet>([&](demo::Tfdemoreszlet& f) {
        shown = f.nev->Caption();
        f.BitBtn1->Click();
    });
    form->reszlet->Click();
    EXPECT_EQ(shown, current());
}

}  // namespace
}  // namespace dataset::testing
