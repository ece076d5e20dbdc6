/*
 * Builds the question prompt: a word-wrapped, centred panel for the question, an answer edit and
 * an OK button at the right, stacked vertically.
 */
#include "app/Uadatkeres.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace app {

Tadatkeres::Tadatkeres(QWidget* owner) : platform::TForm(owner) {
    SetName(QStringLiteral("Tadatkeres"));
    SetCaption(QStringLiteral("Információ a program kezelőjének"));
    auto* layout = new QVBoxLayout(this);
    panel1 = new platform::TPanel(this, QStringLiteral("panel1"));
    panel1->setWordWrap(true);
    panel1->setMinimumSize(420, 60);
    panel1->setAlignment(Qt::AlignCenter);
    valasz = new platform::TEdit(this, QStringLiteral("valasz"));
    // The answer starts as '0'. A caller reading valasz after a first close with no typing gets
    // '0'; later uses keep whatever was last typed.
    valasz->SetText(QStringLiteral("0"));
    BitBtn1 = new platform::TBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("OK"));
    // OK has no handler; it only closes the modal dialog with mrOk.
    BitBtn1->SetModalResult(platform::mrOk);
    layout->addWidget(panel1);
    layout->addWidget(valasz);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);
}

}  // namespace app
