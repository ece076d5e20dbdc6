// Forms and the dialog seam: the scripted driver answering forms and boxes
// (also nested ones), its failures, the form's events, KeyPreview and the
// real modal loop.
#include "gtest_dialogs.h"

#include "platform/controls.h"
#include "platform/db_types.h"
#include "platform/form.h"

#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

using Events = std::vector<std::string>;

// A picker like the registers: a search box, OK and Cancel.
class Tfpicker : public TForm {
public:
    // Object name "fpicker" is the key that ExpectForm("fpicker", ...) matches. The two buttons
    // carry modal results, so clicking either one ends a modal run of this form with that result.
    Tfpicker() {
        SetName("fpicker");
        SetCaption("Választás");
        auto* layout = new QVBoxLayout(this);
        betuk = new TEdit(this, "betuk");
        ok = new TBitBtn(this, "BitBtn1", "OK");
        cancel = new TBitBtn(this, "BitBtn2", "Mégsem");
        // The button sets its result before its OnClick handler runs. That is why a handler can
        // set mrNone back and keep the form open, as ButtonHandlerMayKeepTheFormOpen shows.
        ok->SetModalResult(mrOk);
        cancel->SetModalResult(mrCancel);
        // The casts give the initializer list one common element type; without them, TEdit* and
        // TBitBtn* cannot be deduced together.
        for (QWidget* w : {static_cast<QWidget*>(betuk), static_cast<QWidget*>(ok), static_cast<QWidget*>(cancel)})
            layout->addWidget(w);
    }
    TEdit* betuk;
    TBitBtn* ok;
    TBitBtn* cancel;
};

// A list window whose button opens the picker and then asks a question.
class Tflist : public TForm {
public:
    // The click handler keeps a reference to the picker, so the picker must outlive this form. The
    // test declares it first for that reason.
    explicit Tflist(Tfpicker& picker) {
        SetName("flist");
        new QVBoxLayout(this);
        choose = new TBitBtn(this, "BitBtn7", "Új");
        layout()->addWidget(choose);
        // A nested modal form is followed by a box, but the box opens only when the picker returns
        // mrOk. A scripted driver must list the two in that opening order.
        choose->OnClick = [this, &picker](QObject*) {
            pickerResult = picker.ShowModal();
            chosen = picker.betuk->Text();
            // When the picker is cancelled, answer stays mrNone because no question is asked.
            if (pickerResult == mrOk) answer = MessageDlg("Felvegyem?", mtConfirmation, mbYesNo);
        };
    }
    TBitBtn* choose;
    // Both results start at mrNone, so a test can tell whether the click and the question ever
    // ran.
    TModalResult pickerResult = mrNone;
    TModalResult answer = mrNone;
    QString chosen;
};

// Each handler captures log by reference and prefix by value. The log must outlive every event the
// forms still fire.
void Record(TForm& form, Events& log, const std::string& prefix) {
    form.OnShow = [&log, prefix](TForm&) { log.push_back(prefix + "Show"); };
    form.OnActivate = [&log, prefix](TForm&) { log.push_back(prefix + "Activate"); };
    form.OnDeactivate = [&log, prefix](TForm&) { log.push_back(prefix + "Deactivate"); };
    form.OnCloseQuery = [&log, prefix](TForm&, bool&) { log.push_back(prefix + "CloseQuery"); };
    form.OnClose = [&log, prefix](TForm&, TCloseAction&) { log.push_back(prefix + "Close"); };
    form.OnHide = [&log, prefix](TForm&) { log.push_back(prefix + "Hide"); };
}

// The driver hands out expectations in the order the dialogs open. The list script opens the
// picker and the box itself, so their scripts run inside the list's script.
TEST(ScriptedDialogs, NestedFormAndBoxAreAnsweredInOpeningOrder) {
    TGTestDialogs dialogs;
    Tfpicker picker;
    Tflist list(picker);
    Events log;
    Record(list, log, "list.");
    Record(picker, log, "picker.");
    // Because list's OnShow is dropped, the expected log starts with list.Activate rather than
    // list.Show.
    list.OnShow = nullptr;
    dialogs.ExpectForm<Tflist>([&](Tflist& f) {
               EXPECT_TRUE(f.Active());
               // The click runs the picker script and the box answer synchronously, so chosen and
               // answer are already set by the checks below.
               f.choose->click();  // opens the picker, then the question
               EXPECT_EQ(f.chosen, "KFT");
               EXPECT_EQ(f.answer, mrYes);
               // Setting the modal result ends the outer ShowModal, and it returns mrOk.
               f.SetModalResult(mrOk);
           })
        .ExpectForm("fpicker", [&](TForm&) {
            // While the picker is up it holds activation and the list does not. The log shows
            // list.Deactivate before picker.Activate.
            EXPECT_TRUE(picker.Active());
            EXPECT_FALSE(list.Active());
            QTest::keyClicks(picker.betuk, "KFT");
            // The click sets mrOk, so the picker closes and the script returns to the list's click
            // handler.
            picker.ok->click();
        })
        .ExpectMessage("Felvegyem?", mrYes);
    EXPECT_EQ(list.ShowModal(), mrOk);
    EXPECT_EQ(list.pickerResult, mrOk);
    EXPECT_TRUE(dialogs.Done());
    EXPECT_FALSE(picker.isVisible());
    // Closing a modal form fires CloseQuery, Close, Hide and Deactivate, in that order. The form
    // underneath is activated again only afterwards.
    EXPECT_EQ(log, (Events{"list.Activate", "picker.Show", "list.Deactivate", "picker.Activate",
                           "picker.CloseQuery", "picker.Close", "picker.Hide", "picker.Deactivate",
                           "list.Activate", "list.CloseQuery", "list.Close", "list.Hide", "list.Deactivate"}));
    // Three dialogs were opened: two forms and one box.
    EXPECT_EQ(dialogs.Log().size(), 3);
}

// Failures are collected here instead of failing the test.
struct Collecting : TScriptedDialogs {
    // Failures go into messages rather than to GoogleTest, so the test can inspect their wording.
    Collecting() {
        OnFailure = [this](const QString& m) { messages << m; };
    }
    // The destructor body runs before members are destroyed. Verify's reports of unmet
    // expectations can therefore still be appended to messages.
    ~Collecting() override { Verify(); }  // while messages still lives
    QStringList messages;
};

// The picker is declared outside the block, so it outlives the driver whose destructor runs Verify
// at the closing brace.
TEST(ScriptedDialogs, UnexpectedDialogsAndUnmetExpectationsFail) {
    Tfpicker picker;
    {
        Collecting dialogs;
        // An unexpected confirmation gets the cautious answer, mrNo, and adds one failure.
        EXPECT_EQ(MessageDlg("Biztos?", mtConfirmation, mbYesNo), mrNo) << "the cautious answer";
        // An unexpected form is answered mrCancel without ever being shown, and it adds the second
        // failure.
        EXPECT_EQ(picker.ShowModal(), mrCancel);
        EXPECT_FALSE(picker.isVisible()) << "an unexpected form is not shown";
        ASSERT_EQ(dialogs.messages.size(), 2);
        EXPECT_TRUE(dialogs.messages[0].startsWith("unexpected message mtConfirmation \"Biztos?\"; expected no more dialogs"));
        EXPECT_TRUE(dialogs.messages[1].startsWith("unexpected form"));

        dialogs.messages.clear();
        dialogs.ExpectMessage("Más szöveg", mrYes);
        // A box whose text does not match is reported but does not consume the expectation. Verify
        // below therefore still finds "Más szöveg" pending.
        MessageDlg("Biztos?", mtConfirmation, mbYesNo);
        EXPECT_TRUE(dialogs.messages.value(0).contains("expected message \"Más szöveg\""));
        dialogs.messages.clear();
        dialogs.Verify();
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages[0].startsWith("expected message \"Más szöveg\", which never opened"));

        dialogs.messages.clear();
        // A box with only OK cannot be answered mrYes, so that answer is one failure.
        dialogs.ExpectMessage("Kész.", mrYes);  // an OK box has no Yes
        ShowMessage("Kész.");
        EXPECT_EQ(dialogs.messages.size(), 1);

        dialogs.messages.clear();
        dialogs.ExpectForm("fpicker");  // no script, no result: left open
        // This opening and the refused one below each add one failure, which gives the count of
        // two.
        EXPECT_EQ(picker.ShowModal(), mrCancel);
        // With OnCloseQuery refusing, the driver cannot close the form even though the expectation
        // gives it mrOk.
        picker.OnCloseQuery = [](TForm&, bool& can) { can = false; };
        dialogs.ExpectForm("fpicker", {}, mrOk);
        picker.ShowModal();
        EXPECT_EQ(dialogs.messages.size(), 2);
        EXPECT_TRUE(dialogs.messages[1].contains("refused to close"));
        dialogs.messages.clear();
        // The file expectation is never consumed, so Verify reports it as one that never opened.
        dialogs.ExpectOpenFile("/tmp/x");
        dialogs.Verify();
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages[0].contains("file dialog choosing \"/tmp/x\", which never opened"));
    }
}

TEST(ScriptedDialogs, FileAndFontDialogs) {
    TGTestDialogs dialogs;
    // The expectations are consumed in this order: a chosen file, a cancelled file, a chosen font
    // and a cancelled font.
    dialogs.ExpectOpenFile("./mentes/m0612.tgz").ExpectOpenFileCancelled().ExpectFont(QFont("DejaVu Sans", 11))
        .ExpectFontCancelled();
    TOpenDialog open;
    open.InitialDir = "./mentes/";
    EXPECT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, "./mentes/m0612.tgz");
    // A cancelled dialog returns false and leaves FileName at the previous choice.
    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(open.FileName, "./mentes/m0612.tgz");
    TFontDialog font;
    EXPECT_TRUE(font.Execute());
    EXPECT_EQ(font.Font.family(), "DejaVu Sans");
    EXPECT_FALSE(font.Execute());
}

// A database error raised in a handler becomes an error box with its text, which the script
// answers mrOk. EAbort is silent: no box is shown.
TEST(Forms, HandlerErrorsBecomeErrorBoxes) {
    TGTestDialogs dialogs;
    Tfpicker picker;
    picker.ok->OnClick = [](QObject*) { DatabaseError("Lock failed [Post]"); };
    picker.cancel->OnClick = [](QObject*) { throw EAbort(); };
    dialogs.ExpectForm<Tfpicker>([](Tfpicker& f) {
               f.ok->click();
               f.cancel->click();  // silent
           })
        .ExpectMessage("Lock failed [Post]", mrOk);
    // Cancel's mrCancel stands even though its handler threw EAbort, so the thrown exception does
    // not stop the button's result.
    EXPECT_EQ(picker.ShowModal(), mrCancel) << "the last click set the result";
}

TEST(Forms, ButtonHandlerMayKeepTheFormOpen) {
    TGTestDialogs dialogs;
    Tfpicker picker;
    picker.ok->OnClick = [&](QObject*) {
        // On the first click the edit is empty, so mrNone keeps the form open. On the second click
        // the text is "00001", so the button's mrOk ends the run.
        if (picker.betuk->Text().isEmpty()) picker.SetModalResult(mrNone);
    };
    dialogs.ExpectForm<Tfpicker>([](Tfpicker& f) {
        f.ok->click();
        EXPECT_EQ(f.ModalResult(), mrNone);
        f.betuk->SetText("00001");
        f.ok->click();
    });
    EXPECT_EQ(picker.ShowModal(), mrOk);
}

TEST(Forms, ResidentFormIsCreatedOnceAndShownAgain) {
    TGTestDialogs dialogs;
    int creates = 0, shows = 0;
    struct Resident : Tfpicker {
        explicit Resident(int& creates) {
            OnCreate = [&creates](TForm&) { ++creates; };
        }
    };
    // The test owns the form and deletes it at the end. Across two ShowModal calls, creates stays
    // 1 while shows reaches 2, so showing again does not create the form again.
    Resident* form = CreateForm<Resident>(creates);
    form->OnShow = [&](TForm&) { ++shows; };
    dialogs.ExpectForm("fpicker", {}, mrOk).ExpectForm("fpicker", {}, mrCancel);
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_EQ(creates, 1);
    EXPECT_EQ(shows, 2);
    delete form;
}

// With KeyPreview on, the form's handlers see each key before the focused edit.
TEST(Forms, KeyPreviewSeesKeysFirst) {
    Tfpicker form;
    form.SetKeyPreview(true);
    QString search;
    std::vector<int> downs;
    form.OnKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) {
        downs.push_back(key);
        // Setting the key to 0 keeps F5 from reaching the edit.
        if (key == Qt::Key_F5) key = 0;  // swallowed
    };
    form.OnKeyPress = [&](QObject* sender, QChar& key) {
        if (key == '\r') search += "<Enter>";
        else if (sender == form.betuk) key = key.toUpper();
    };
    // OnKeyPress upper-cases each character sent to the edit, so "kft" arrives as "KFT".
    QTest::keyClicks(form.betuk, "kft");
    QTest::keyClick(form.betuk, Qt::Key_F5);
    QTest::keyClick(form.betuk, Qt::Key_Enter);
    EXPECT_EQ(form.betuk->Text(), "KFT");
    EXPECT_EQ(search, "<Enter>");
    // A Key_Enter click reaches OnKeyDown as Key_Return and OnKeyPress as '\r'.
    EXPECT_EQ(downs, (std::vector<int>{Qt::Key_K, Qt::Key_F, Qt::Key_T, Qt::Key_F5, Qt::Key_Return}));

    // Without preview the edit consumes the letters. The form then sees only Return, which the
    // edit leaves unused, and the text stays lower case.
    form.SetKeyPreview(false);  // now the edit has the keys, the form what is left
    downs.clear();
    form.betuk->SetText("");
    QTest::keyClicks(form.betuk, "ab");
    QTest::keyClick(form.betuk, Qt::Key_Return);
    EXPECT_EQ(form.betuk->Text(), "ab");
    EXPECT_EQ(downs, (std::vector<int>{Qt::Key_Return}));
}

// The real driver runs a real modal loop; here a timer ends it.
TEST(Forms, RealModalLoopEndsWhenModalResultIsSet) {
    Tfpicker picker;
    // A zero-delay timer fires only once ExecModal's loop is running, so at that moment the picker
    // is modal and is the active form.
    QTimer::singleShot(0, &picker, [&] {
        EXPECT_TRUE(picker.Modal());
        EXPECT_EQ(TScreen::ActiveForm(), &picker);
        // The handler resets the result to mrNone, so this click does not end the loop.
        picker.ok->OnClick = [&](QObject*) { picker.SetModalResult(mrNone); };  // keep it open once
        picker.ok->click();
        // Close, with no modal result set, ends the loop with mrCancel.
        QTimer::singleShot(0, &picker, [&] { picker.Close(); });
    });
    EXPECT_EQ(picker.ExecModal(), mrCancel);
    // When the loop ends, the modal flag is cleared and the screen's modal count is back to zero.
    EXPECT_FALSE(picker.Modal());
    EXPECT_EQ(TScreen::ModalCount(), 0);
}

}  // namespace
}  // namespace platform::testing
