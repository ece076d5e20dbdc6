// The standard controls: events follow the user, not the code; menus and
// their shortcuts; pictures from files.
#include "gtest_dialogs.h"

#include "platform/containers.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/menus.h"
#include "platform/pictures.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

// Setters called from code must not raise OnClick or OnChange; only the user's paths (a clicked
// button, an activated item) do, and each exactly once.
TEST(Controls, ChoicesReportUserChangesOnly) {
    TForm form;
    auto* layout = new QVBoxLayout(&form);
    auto* order = new TRadioGroup(&form, "Rendezettseg", "Rendezettség");
    order->SetItems({"Sorszáma", "Név"});
    auto* selector = new TComboBox(&form, "msturomezonev", csDropDownList);
    selector->SetItems({"Ügyfél kódja", "Ügyfél neve", "Település", "Cim"});
    auto* check = new TCheckBox(&form, "CheckBox1", "Hangok");
    layout->addWidget(order);
    layout->addWidget(selector);
    layout->addWidget(check);
    // One counter per handler; their sum must still be zero after the three setters.
    int clicks = 0, changes = 0, checks = 0;
    order->OnClick = [&](QObject*) { ++clicks; };
    selector->OnChange = [&](QObject*) { ++changes; };
    check->OnClick = [&](QObject*) { ++checks; };

    // The setters still take effect: the radio group holds index 1 and the combo box shows its
    // second item.
    order->SetItemIndex(1);
    selector->SetItemIndex(1);
    check->SetChecked(true);
    EXPECT_EQ(clicks + changes + checks, 0);
    EXPECT_EQ(order->ItemIndex(), 1);
    EXPECT_EQ(selector->Text(), "Ügyfél neve");

    // Clicking radio button 0 moves the choice back, and clicking the check box turns it from
    // checked to unchecked.
    order->Button(0)->click();
    check->click();
    // Emitting activated follows the path of a user's pick in the list, unlike SetItemIndex, so it
    // must raise OnChange once.
    emit selector->activated(2);
    EXPECT_EQ(order->ItemIndex(), 0);
    EXPECT_FALSE(check->Checked());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(changes, 1);
    // -1 clears the choice of the radio group.
    order->SetItemIndex(-1);
    EXPECT_EQ(order->ItemIndex(), -1);
    order->SetColumns(2);  // rebuilt, the choice kept
    // The items survive the rebuild that SetColumns makes.
    EXPECT_EQ(order->Items().size(), 2);
}

// Shortcuts of a main-menu item and of a popup attached to the page control fire while the form is
// active; a disabled item's shortcut does nothing, yet Click from code still runs the handler.
TEST(Controls, MenuShortcutsWorkWhileTheFormIsActive) {
    TGTestDialogs dialogs;
    TForm form;
    auto* layout = new QVBoxLayout(&form);
    auto* search = new TEdit(&form, "betuk");
    auto* pages = new TPageControl(&form, "PageControl1");
    pages->AddPage("TabSheet1", "Számlák.");
    pages->AddPage("TabSheet2", "ÁFA összesítés.");
    layout->addWidget(search);
    layout->addWidget(pages);
    auto* menu = new TMainMenu(&form, "MainMenu1");
    TMenuItem* documents = menu->Add("Bizonylatok", "&Bizonylatok");
    // Alt+S opens the invoices item; the popup's item takes Delete.
    TMenuItem* invoices = documents->Add("Szamlazas", "Számlázás", QKeySequence(Qt::ALT | Qt::Key_S));
    auto* popup = new TPopupMenu(&form, "PopupMenu1");
    TMenuItem* remove = popup->Add("Torles", "Ügyfél törlése", QKeySequence(Qt::Key_Delete));
    popup->AttachTo(pages);
    QStringList chosen;
    invoices->OnClick = [&](QObject*) { chosen << "invoices"; };
    remove->OnClick = [&](QObject*) { chosen << "delete"; };
    // Shortcuts only reach an active window, so the test asserts activation before sending any
    // key.
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    pages->setFocus();
    QTest::keyClick(pages, Qt::Key_S, Qt::AltModifier);
    QTest::keyClick(pages, Qt::Key_Delete);
    // After disabling, the second Delete must not reach the handler: the expected list holds
    // "delete" only once.
    remove->SetEnabled(false);
    QTest::keyClick(pages, Qt::Key_Delete);
    // Click from code raises OnClick, giving the third entry of the list.
    invoices->Click();
    EXPECT_EQ(chosen, (QStringList{"invoices", "delete", "invoices"}));
    EXPECT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->Pages(1)->Name(), "TabSheet2");
}

// An 8x4 blue PNG is written to a temporary directory; loading it gives a picture of that size,
// while a failed load returns false and leaves the picture empty rather than keeping the previous
// one.
TEST(Controls, PicturesLoadFromFiles) {
    QTemporaryDir dir;
    QString png = dir.filePath("kekhatter.png");
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(png));
    TForm form;
    TImage picture(&form, "Image1");
    EXPECT_TRUE(picture.LoadFromFile(png));
    EXPECT_EQ(picture.Picture().size(), QSize(8, 4));
    EXPECT_FALSE(picture.LoadFromFile(dir.filePath("nincs_kep.jpg")));
    EXPECT_TRUE(picture.Picture().isNull());
    // A button's glyph loads the same way: true for the PNG, false for a missing file.
    TBitBtn button(&form, "BitBtn1", "OK");
    EXPECT_TRUE(button.LoadGlyph(png));
    EXPECT_FALSE(button.LoadGlyph(dir.filePath("nincs.png")));
}

}  // namespace
}  // namespace platform::testing
