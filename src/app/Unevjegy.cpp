/*
 * Builds the fixed 460×300 about window. A stretched background image covers the whole form, with
 * four centred labels over it and a centred OK button. The first label is enlarged and bold. The
 * button closes the window with an OK result.
 */
#include "app/Unevjegy.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/resources.h"

namespace app {

Tnevjegy::Tnevjegy(QWidget* owner) : platform::TForm(owner) {
    SetName(QStringLiteral("Tnevjegy"));
    SetCaption(QStringLiteral("Névjegy"));
    // Fixed size, so the background image set to the same bounds always fills the form exactly.
    setFixedSize(460, 300);
    Image1 = new platform::TImage(this, QStringLiteral("Image1"));
    Image1->SetBounds(0, 0, 460, 300);
    Image1->SetStretch(true);
    Image1->LoadFromFile(platform::ResourcePath(QStringLiteral("kiskekhatter.png")));

    Label1 = new platform::TLabel(this, QStringLiteral("Label1"), QStringLiteral("Raktárkészlet kezelő, számlázó program"));
    QFont title = Label1->font();
    // Four points larger than the label's default font, and bold.
    title.setPointSize(title.pointSize() + 4);
    title.setBold(true);
    Label1->setFont(title);
    Label2 = new platform::TLabel(this, QStringLiteral("Label2"),
                                  QStringLiteral("V 1.1.1   nagykereskedelmi, egygépes verzió"));
    Label3 = new platform::TLabel(this, QStringLiteral("Label3"),
                                  QStringLiteral("Készlet, bevételezés, számlázás, szállítólevél, ajánlat,\n"
                                                 "rendelések, gyártás és szétszerelés, alraktárak, listák."));
    Label4 = new platform::TLabel(this, QStringLiteral("Label4"),
                                  QStringLiteral("Köszönjük, hogy a programot használta. Viszontlátásra!"));
    BitBtn1 = new platform::TBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("OK"));
    // Clicking closes the form with an OK result, and no handler is attached.
    BitBtn1->SetModalResult(platform::mrOk);
    BitBtn1->setMinimumWidth(90);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    for (platform::TLabel* l : {Label1, Label2, Label3, Label4}) {
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
    }
    auto* buttons = new QHBoxLayout;
    // Stretches on both sides keep the button centred.
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addStretch();
    layout->addLayout(buttons);
}

}  // namespace app
