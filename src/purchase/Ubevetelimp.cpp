/*
 * Adapts the purchase item form to receipts: it hides the discount and relabels the currency. It
 * adds an exchange-rate edit and a currency picker button to row 3 of the header grid.
 * FejbolMezokbe and MezokbolFejbe carry the rate between the edit and the header's ARFOLYAM, and
 * Arfolyam reports it to the base form.
 */
#include "purchase/Ubevetelimp.h"

#include <QGridLayout>
#include <QLabel>

#include "platform/format_text.h"
#include "purchase/bevetel_fajta.h"

namespace purchase {

Tbevetelimp::Tbevetelimp(data::TRuntime& runtime, QWidget* owner)
    : TBeszerzesTetelek(BevetelFajta(), QStringLiteral("Mennyisége"), QStringLiteral("Besz.eár."), runtime, owner) {
    mennyisegnelValaszto = true;
    FIZMOD->SetItems({QStringLiteral("Készpénz"), QStringLiteral("Átutalás"), QStringLiteral("Csekk")});
    // A receipt has no document discount.
    KEDVEZMENY->hide();
    // Labels are matched by their exact text. A label with other text is left as it is.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->text() == QStringLiteral("Kedv. %:"))
            l->hide();
        else if (l->text() == QStringLiteral("Deviza:"))
            l->setText(QStringLiteral("Valutakód"));
    ARFOLYAM = new platform::TEdit(this, QStringLiteral("ARFOLYAM"));
    ARFOLYAM->setMaximumWidth(90);
    BitBtnValuta = new platform::TBitBtn(this, QStringLiteral("BitBtnValuta"), QStringLiteral(">"));
    BitBtnValuta->setMaximumWidth(28);
    BitBtnValuta->setToolTip(QStringLiteral("Éves árfolyam"));
    QGridLayout* r = FejRacs();
    r->addWidget(BitBtnValuta, 3, 2);
    r->addWidget(new platform::TLabel(this, {}, QStringLiteral("Árfolyam (Ft/Dev)")), 3, 5);
    r->addWidget(ARFOLYAM, 3, 6);
    BitBtnValuta->OnClick = [this](QObject*) { platform::SafeCall([this] { ValutaClick(); }); };
    // Enter in the exchange rate moves to the origin document.
    ARFOLYAM->OnKeyPress = [this](QObject*, QChar& key) {
        if (key != QLatin1Char('\r')) return;
        // Clearing the key stops the Enter from being handled any further.
        key = QChar();
        DCSEKKSZAM->setFocus();
    };
}

double Tbevetelimp::Arfolyam() const {
    // Reads the rate from the edit's text, starting from 0.
    double a = 0;
    platform::TryStrToFloat(ARFOLYAM->Text(), a);
    return a;
}

void Tbevetelimp::FejbolMezokbe() {
    TBeszerzesTetelek::FejbolMezokbe();
    // The base fills its fields first, then the rate is added.
    ARFOLYAM->SetText(QString::number(lepesek_->Szam(QStringLiteral("ARFOLYAM"))));
}

void Tbevetelimp::MezokbolFejbe() {
    TBeszerzesTetelek::MezokbolFejbe();
    lepesek_->Beallit(QStringLiteral("ARFOLYAM"), Arfolyam());
}

void Tbevetelimp::ValutaClick() {
    // Without a picker the click does nothing, not even move the focus.
    if (!valutaValasztas) return;
    if (auto v = valutaValasztas()) {
        VALUTAKOD->SetText(v->kod);
        // A rate that is already set is kept, so a typed 395 stays when the currency changes. Only
        // a 0 rate takes the yearly rate. Focus moves to the rate even when the picker is
        // cancelled.
        if (Arfolyam() == 0) ARFOLYAM->SetText(QString::number(v->arfolyamev));
    }
    ARFOLYAM->setFocus();
}

}  // namespace purchase
