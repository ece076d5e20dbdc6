/*
 * Builds the change-log dialog from a fixed table of text. Each table entry becomes one line of a
 * read-only memo. A button closes the modal window with mrOk.
 */
#include "app/Uvaltozasok.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace app {
namespace {

// Newest version first. An empty string gives a blank line between versions, and a line indented
// by four blanks continues the item above it. The strings hold accented letters, so the
// constructor reads them as UTF-8.
const char* const kNaplo[] = {
    "V 1.1.1  (2006.05.10)",
    "  - Előleg számla készítése és elszámolása a végszámlában.",
    "  - Gyártási lapok, összeszerelés és szétszerelés a főraktárban.",
    "  - Bizonylatlisták dátum és ügyfél szerinti szűkítéssel.",
    "  - Hangjelzések beállítása eseményenként.",
    "",
    "V 1.1.0  (2005.11.20)",
    "  - Hálózati üzem: közös adatbázis, munkaállomásonként helyi munkatáblák.",
    "  - Alraktárak kezelése, alraktár készlet lekérdezése.",
    "  - Dolgozók belépése jelszóval, a kiállító a bizonylatokon.",
    "",
    "V 1.0.5  (2005.06.01)",
    "  - Vevői rendelések és rendelések a beszállító felé.",
    "  - ÁFA alapos egységár rendszer; AKK, TAM, 5, 12, 15, 25 % ÁFA kulcsok.",
    "  - Termék és vevő toplista, kifutott anyagok listája.",
    "",
    "V 1.0.0  (2004.09.15)",
    "  - Első kiadás: anyagtörzs, főraktár készlet, anyagkarton, bevételezés,",
    "    számlázás, szállítólevél, ajánlat, adatmentés.",
};

}  // namespace

Tvaltozasok::Tvaltozasok(QWidget* owner) : platform::TForm(owner) {
    SetName(QStringLiteral("Tvaltozasok"));
    SetCaption(QStringLiteral("Verziók változásainak naplója"));
    resize(620, 420);
    Memo1 = new platform::TMemo(this, QStringLiteral("Memo1"));
    QStringList lines;
    // Reading the lines as UTF-8 keeps the accented Hungarian letters intact. The order of the
    // table is the order of the memo.
    for (const char* line : kNaplo) lines << QString::fromUtf8(line);
    Memo1->SetLines(lines);
    Memo1->SetReadOnly(true);
    BitBtn1 = new platform::TBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Bezárás"));
    BitBtn1->SetModalResult(platform::mrOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);
}

}  // namespace app
