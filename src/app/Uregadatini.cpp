/*
 * Builds the first-data dialog: nine data-aware edits from the kRovatok table, a logo check box
 * and two memos, all bound to the given data source. Each control edits its field of the current
 * record directly. The "Tovább" button posts the record if it is in edit or insert state. If the
 * post throws, the dialog's modal result is cleared so it stays open.
 */
#include "app/Uregadatini.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/data_source.h"
#include "platform/dataset.h"

namespace app {
namespace {

// One table row: the edit's object name, its database field and its caption.
struct TRovat {
    const char* nev;
    const char* mezo;
    const char* felirat;
};

// The edits in tab order: field and the caption before it.
const TRovat kRovatok[] = {
    {"DBEdit1", "TULAJDONOS", "Vállalkozás neve:"},
    {"DBEdit2", "TULAJDON1", "Név folytatása:"},
    {"DBEdit3", "ADOSZAM", "Adószám 11 jegye elválasztás nélkül:"},
    {"DBEdit4", "BANK", "Bankszámlaszám:"},
    {"DBEdit5", "IRSZAM", "Irányítószám:"},
    {"DBEdit6", "VAROS", "Város:"},
    {"DBEdit7", "CIM", "Cim:"},
    {"DBEdit8", "ALAIRAS", "Kiállító aláírása:"},
    {"DBEdit9", "AKTEV", "Számla kiállítás éve:"},
};

}  // namespace

Tregadatini::Tregadatini(platform::TDataSource* source, QWidget* owner) : platform::TForm(owner), source_(source) {
    SetName(QStringLiteral("Tregadatini"));
    SetCaption(QStringLiteral("Töltse ki saját adataival a  rovatokat."));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Must list the members in the same order as kRovatok, because row indexes both. Nine entries
    // on each side.
    platform::TDBEdit** edits[] = {&DBEdit1, &DBEdit2, &DBEdit3, &DBEdit4, &DBEdit5,
                                   &DBEdit6, &DBEdit7, &DBEdit8, &DBEdit9};
    int row = 0;
    for (const TRovat& r : kRovatok) {
        auto* edit = new platform::TDBEdit(this, QString::fromLatin1(r.nev));
        edit->SetDataSource(source);
        edit->SetDataField(QString::fromLatin1(r.mezo));
        // Captions are numbered from 1 (Label1–Label9). Label10 and Label11 follow for the memos.
        grid->addWidget(new platform::TLabel(this, QStringLiteral("Label%1").arg(row + 1), QString::fromUtf8(r.felirat)),
                        row, 0);
        grid->addWidget(edit, row, 1);
        *edits[row] = edit;
        ++row;
    }
    DBEdit5->setMaximumWidth(80);
    DBEdit9->setMaximumWidth(80);
    DBCheckBox1 = new platform::TDBCheckBox(this, QStringLiteral("DBCheckBox1"), QStringLiteral("Kell logó a számlán."));
    DBCheckBox1->SetDataSource(source);
    DBCheckBox1->SetDataField(QStringLiteral("KELLLOGO"));
    // The check box takes its own row with no caption in column 0. row++ then moves past it.
    grid->addWidget(DBCheckBox1, row++, 1);
    DBMemo1 = new platform::TDBMemo(this, QStringLiteral("DBMemo1"));
    DBMemo1->SetDataSource(source);
    DBMemo1->SetDataField(QStringLiteral("K_SZOVEG"));
    DBMemo1->setFixedHeight(56);
    grid->addWidget(new platform::TLabel(this, QStringLiteral("Label10"), QStringLiteral("Késedelmi figyelmeztetés a számlán:")),
                    row, 0, Qt::AlignTop);
    grid->addWidget(DBMemo1, row++, 1);
    DBMemo2 = new platform::TDBMemo(this, QStringLiteral("DBMemo2"));
    DBMemo2->SetDataSource(source);
    DBMemo2->SetDataField(QStringLiteral("SZ_SZOVEG"));
    DBMemo2->setFixedHeight(56);
    grid->addWidget(new platform::TLabel(this, QStringLiteral("Label11"), QStringLiteral("Általános megjegyzés a számlán:")),
                    row, 0, Qt::AlignTop);
    grid->addWidget(DBMemo2, row++, 1);
    grid->setColumnMinimumWidth(1, 380);
    layout->addLayout(grid);

    BitBtn1 = new platform::TBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Tovább"));
    BitBtn1->SetModalResult(platform::mrOk);
    BitBtn1->OnClick = [this](QObject*) { BitBtn1Click(); };
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);
}

// A refused post keeps the dialog open with the typed values.
void Tregadatini::BitBtn1Click() {
    platform::TDataSet* ds = source_->DataSet();
    // Without a data set, or with nothing pending, there is nothing to post.
    if (!ds || (ds->State() != platform::dsEdit && ds->State() != platform::dsInsert)) return;
    try {
        ds->Post();
    } catch (...) {
        // mrNone cancels the close that the button's own mrOk would cause. The exception is then
        // passed on.
        SetModalResult(platform::mrNone);
        throw;
    }
}

}  // namespace app
