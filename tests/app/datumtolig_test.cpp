// The date-range dialog: the year, month and quarter presets, the partner
// picker, and cancelling.
#include <QTest>

#include "app/Udatumtolig.h"
#include "gtest_dialogs.h"

namespace app {
namespace {

// Lets gtest print QString values as quoted UTF-8 in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// The user picks an item, as with the mouse or the arrow keys.
void Valaszt(platform::TComboBox* combo, const QString& item) {
    int index = combo->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    combo->setCurrentIndex(index);
    // Qt emits activated only for user actions, not for setCurrentIndex, so it is emitted here by
    // hand for the dialog to react.
    emit combo->activated(index);
}

TEST(Datumtolig, PresetsSetTheFirstAndLastDay) {
    struct Case {
        const char* ev;
        platform::TComboBox* Tdatumtolig::*combo;  // null: the year alone
        const char* item;
        const char *tol, *ig;
    };
    // All cases share one dialog, and each picks the year before the month or quarter. The quarter
    // items must match exactly, including their uneven spacing and dots. 2000 and 2004 give 29
    // February, while 2001 gives 28.
    const Case cases[] = {
        {"2004", nullptr, "", "2004.01.01", "2004.12.31"},
        {"2004", &Tdatumtolig::honapok, "02 Február", "2004.02.01", "2004.02.29"},
        {"2001", &Tdatumtolig::honapok, "02 Február", "2001.02.01", "2001.02.28"},
        {"2000", &Tdatumtolig::honapok, "02 Február", "2000.02.01", "2000.02.29"},
        {"2006", &Tdatumtolig::honapok, "04 Április", "2006.04.01", "2006.04.30"},
        {"2005", &Tdatumtolig::honapok, "12 December", "2005.12.01", "2005.12.31"},
        {"2003", &Tdatumtolig::honapok, "01 Január", "2003.01.01", "2003.01.31"},
        {"2004", &Tdatumtolig::negyedev, "1. I. Negyedév", "2004.01.01", "2004.03.31"},
        {"2004", &Tdatumtolig::negyedev, "2. II.Negyedév.", "2004.04.01", "2004.06.30"},
        {"2004", &Tdatumtolig::negyedev, "3. III. Negyedév", "2004.07.01", "2004.09.30"},
        {"2004", &Tdatumtolig::negyedev, "4 IV. Negyedév", "2004.10.01", "2004.12.31"},
    };
    platform::testing::TGTestDialogs dialogs;
    Tdatumtolig d;
    for (const Case& c : cases) {
        Valaszt(d.ev, QString::fromLatin1(c.ev));
        if (c.combo) Valaszt(d.*c.combo, QString::fromUtf8(c.item));
        EXPECT_EQ(d.datumtol->Text(), c.tol) << c.ev << " " << c.item;
        EXPECT_EQ(d.datumig->Text(), c.ig) << c.ev << " " << c.item;
    }
    // Centuries are leap years only when divisible by 400.
    EXPECT_EQ(HonapTartomany(2100, 2).ig, QDate(2100, 2, 28));
    EXPECT_EQ(HonapTartomany(2400, 2).ig, QDate(2400, 2, 29));
}

TEST(Datumtolig, StartsWithTodayAndOffersTheCurrentYear) {
    platform::testing::TGTestDialogs dialogs;
    Tdatumtolig d;
    const QString today = QDate::currentDate().toString("yyyy.MM.dd");
    EXPECT_EQ(d.datumtol->Text(), today);
    EXPECT_EQ(d.datumig->Text(), today);
    // The year list starts at 1999, and the current year is selected.
    EXPECT_EQ(d.ev->Items().first(), "1999");
    EXPECT_EQ(d.ev->Text(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(d.honapok->Items().size(), 12);
    // The partner panel stays hidden, and the partner code reads 00000 until a partner is asked
    // for.
    EXPECT_FALSE(d.avpanel->Visible());
    EXPECT_EQ(d.Edavkod->Text(), "00000");
}

TEST(Datumtolig, AskingReadsTheDatesAndThePartner) {
    platform::testing::TGTestDialogs dialogs;
    Tdatumtolig d;
    QStringList picked = {"XXX", "00012"};
    // The picker answers XXX on its first call and 00012 on its second, and it gives the same name
    // both times. The XXX answer must leave the code at 00000.
    d.UgyfelValasztas = [&](QString& nev) {
        nev = "Kovács Kft.";
        return picked.takeFirst();
    };
    bool panelShown = false;
    dialogs.ExpectForm<Tdatumtolig>([&](Tdatumtolig& f) {
        panelShown = f.avpanel->Visible();
        Valaszt(f.honapok, QStringLiteral("03 Március"));
        f.SpeedButton1->Click();  // left the register without a choice
        EXPECT_EQ(f.Edavkod->Text(), "00000");
        f.SpeedButton1->Click();
        f.BitBtn1->Click();
    });
    QString tol, ig, partner;
    // A partner pointer makes Kerdez show avpanel. The partner comes back as the code and the name
    // joined by a space.
    ASSERT_TRUE(d.Kerdez(tol, ig, &partner));
    EXPECT_TRUE(panelShown);
    EXPECT_FALSE(d.avpanel->Visible()) << "hidden again for the next caller";
    // Only the month and day are checked, because the year is the current one that was
    // preselected.
    EXPECT_EQ(tol.right(6), ".03.01");
    EXPECT_EQ(ig.right(6), ".03.31");
    EXPECT_EQ(partner, "00012 Kovács Kft.");

    // The next use starts from the last dates; "Mégse" and the window's frame
    // both cancel.
    dialogs.ExpectForm<Tdatumtolig>([&](Tdatumtolig& f) {
        EXPECT_EQ(f.datumtol->Text(), tol);
        EXPECT_FALSE(f.avpanel->Visible());
        f.BitBtn2->Click();
    });
    QString tol2, ig2;
    // Cancelling returns false and leaves the output strings empty.
    EXPECT_FALSE(d.Kerdez(tol2, ig2, nullptr));
    EXPECT_TRUE(tol2.isEmpty());
    // An empty handler with mrCancel closes the form the way its frame would.
    dialogs.ExpectForm<Tdatumtolig>({}, platform::mrCancel);
    EXPECT_FALSE(d.Kerdez(tol2, ig2, nullptr));
}

}  // namespace
}  // namespace app
