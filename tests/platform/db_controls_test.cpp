// Data-aware edit controls driven as a user drives them: focus, typing,
// Enter, Esc and leaving the control.
#include "gtest_dialogs.h"
#include "test_tables.h"

#include "platform/controls.h"
#include "platform/db_controls.h"
#include "platform/form.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

// An article record form: name, count, date, flag, memo and a plain edit.
struct RecordForm {
    // The table is opened before the form is shown, so every control starts on record 1; active
    // records whether the window got activation, which each test asserts because key events need
    // it.
    RecordForm() : table(Articles(3)) {
        source.SetDataSet(table.get());
        auto* layout = new QVBoxLayout(&form);
        nev = Bind(new TDBEdit(&form, "NEV"), "NEV");
        db = Bind(new TDBEdit(&form, "DB"), "DB");
        datum = Bind(new TDBEdit(&form, "DATUM"), "DATUM");
        aktiv = Bind(new TDBCheckBox(&form, "AKTIV", "Aktív"), "AKTIV");
        info = Bind(new TDBMemo(&form, "INFO"), "INFO");
        other = new TEdit(&form, "other");
        for (QWidget* w : std::initializer_list<QWidget*>{nev, db, datum, aktiv, info, other}) layout->addWidget(w);
        table->Open();
        form.show();
        form.activateWindow();
        active = QTest::qWaitForWindowActive(&form);
    }
    // Sets source, then field, and returns the control with its own type.
    template <class C>
    C* Bind(C* control, const char* field) {
        control->SetDataSource(&source);
        control->SetDataField(field);
        return control;
    }
    QString Value(const char* field) { return table->FieldByName(field)->AsString(); }
    // Moving focus to the plain edit is how a test leaves a data control, which writes its pending
    // text.
    void Leave() { other->setFocus(); }

    TGTestDialogs dialogs;
    std::unique_ptr<TMemDataSet> table;
    TDataSource source;
    TForm form;
    TDBEdit *nev, *db, *datum;
    TDBCheckBox* aktiv;
    TDBMemo* info;
    TEdit* other;
    bool active = false;
};

// Moving the caret keeps browse state, the first typed character switches to edit, and the text
// reaches the field only on leaving or Enter; Esc puts back the field's text, dropping the typed
// "3".
TEST(DBControls, TypingEditsAndLeavingWritesBack) {
    RecordForm f;
    ASSERT_TRUE(f.active);
    EXPECT_EQ(f.nev->Text(), "Cikk 1");
    // Dates show as year.month.day.
    EXPECT_EQ(f.datum->Text(), "2024.01.02");
    f.nev->setFocus();
    QTest::keyClick(f.nev, Qt::Key_End);
    EXPECT_EQ(f.table->State(), dsBrowse) << "moving the caret changes nothing";
    QTest::keyClicks(f.nev, " csavar");
    EXPECT_EQ(f.table->State(), dsEdit);
    EXPECT_EQ(f.Value("NEV"), "Cikk 1") << "not written while typing";
    f.Leave();
    EXPECT_EQ(f.Value("NEV"), "Cikk 1 csavar");

    f.db->setFocus();
    f.db->selectAll();
    QTest::keyClicks(f.db, "12");
    QTest::keyClick(f.db, Qt::Key_Return);
    EXPECT_EQ(f.Value("DB"), "12");
    QTest::keyClicks(f.db, "3");
    QTest::keyClick(f.db, Qt::Key_Escape);
    EXPECT_EQ(f.db->Text(), "12");
    f.table->Post();
    f.table->Next();
    EXPECT_EQ(f.nev->Text(), "Cikk 2");
    f.table->Prior();
    EXPECT_EQ(f.nev->Text(), "Cikk 1 csavar");
}

// A bad date shows a message on leaving, keeps the text for correction and leaves the field as it
// was. Post applies the pending text again and throws the same message, staying in edit; Esc
// restores the field's text.
TEST(DBControls, PendingTextIsWrittenByPostAndBadTextIsRefused) {
    RecordForm f;
    ASSERT_TRUE(f.active);
    f.datum->setFocus();
    f.datum->selectAll();
    QTest::keyClicks(f.datum, "2024.13.01");
    // Armed before Leave, which raises the message; mrOk answers it.
    f.dialogs.ExpectMessage("'2024.13.01' is not a valid date", mrOk);
    f.Leave();
    EXPECT_EQ(f.datum->Text(), "2024.13.01") << "the text stays for correction";
    EXPECT_EQ(f.Value("DATUM"), "2024.01.02");
    try {
        f.table->Post();  // the dataset asks for the pending text, which fails again
        ADD_FAILURE() << "Post must fail";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "'2024.13.01' is not a valid date");
    }
    EXPECT_EQ(f.table->State(), dsEdit);
    f.datum->setFocus();
    QTest::keyClick(f.datum, Qt::Key_Escape);
    EXPECT_EQ(f.datum->Text(), "2024.01.02");

    f.nev->setFocus();
    QTest::keyClick(f.nev, Qt::Key_End);
    QTest::keyClicks(f.nev, "!");
    // Post writes the pending text of the focused edit without leaving it.
    f.table->Post();  // the pending text of the focused edit goes with it
    EXPECT_EQ(f.Value("NEV"), "Cikk 1!");
}

// A read-only field ignores keys and keeps browse state; a read-only dataset makes the edit, the
// check box and the memo refuse input too.
TEST(DBControls, ReadOnlyFieldsAndDataSetsRefuseKeys) {
    RecordForm f;
    ASSERT_TRUE(f.active);
    f.table->FieldByName("NEV")->SetReadOnly(true);
    f.nev->setFocus();
    QTest::keyClicks(f.nev, "x");
    EXPECT_EQ(f.nev->Text(), "Cikk 1");
    EXPECT_EQ(f.table->State(), dsBrowse);

    f.table->SetReadOnly(true);
    f.db->setFocus();
    QTest::keyClicks(f.db, "9");
    EXPECT_EQ(f.db->Text(), "1");
    f.aktiv->click();
    EXPECT_FALSE(f.aktiv->Checked());
    f.info->setFocus();
    QTest::keyClicks(f.info, "x");
    EXPECT_EQ(f.info->Text(), "");
    EXPECT_EQ(f.table->State(), dsBrowse);
}

// Clicking the check box enters edit and sets the field to true; after Post, record 2 shows
// checked. In the memo, Return adds a line break that is stored as "\n"; record 3's memo is empty.
TEST(DBControls, CheckBoxAndMemo) {
    RecordForm f;
    ASSERT_TRUE(f.active);
    EXPECT_FALSE(f.aktiv->Checked());
    f.aktiv->click();
    EXPECT_EQ(f.table->State(), dsEdit);
    EXPECT_TRUE(f.table->FieldByName("AKTIV")->AsBoolean());
    f.table->Post();
    f.table->Next();
    EXPECT_TRUE(f.aktiv->Checked()) << "record 2";

    f.info->setFocus();
    QTest::keyClicks(f.info, "Megjegyzes");
    QTest::keyClick(f.info, Qt::Key_Return);
    QTest::keyClicks(f.info, "2. sor");
    f.Leave();
    f.table->Post();
    EXPECT_EQ(f.Value("INFO"), "Megjegyzes\n2. sor");
    f.table->Next();
    EXPECT_EQ(f.info->Text(), "");
}

}  // namespace
}  // namespace platform::testing
