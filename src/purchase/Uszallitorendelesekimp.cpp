/*
 * Sets up the supplier-order item form on the purchase item form. It hides the per-line remark,
 * serial and warranty fields, retitles grid columns and labels, and adds take-over buttons. Each
 * button's handler asks a picker for a document and copies its lines into the work rows. The
 * pickers are std::function members that the owner assigns, and until then the buttons do nothing.
 */
#include "purchase/Uszallitorendelesekimp.h"

#include <QHBoxLayout>
#include <QLabel>

#include "platform/dialogs.h"
#include "platform/format_text.h"
#include "purchase/bevetel_fajta.h"

namespace purchase {

Tszallitorendelesekimp::Tszallitorendelesekimp(data::TRuntime& runtime, QWidget* owner)
    : TBeszerzesTetelek(SzallitoRendelesFajta(), QStringLiteral("Rend.me."), QStringLiteral("Egységár"), runtime,
                        owner) {
    // Order lines carry no remarks, serial numbers or warranty.
    for (platform::TDBEdit* e : {DBMegj1, DBMegj2, DBGyariszam, DBGarhonap}) {
        e->SetDataField(QString());
        e->hide();
    }
    DBGarjegy->SetDataField(QString());
    DBGarjegy->hide();
    BitBtnVevok->SetCaption(QStringLiteral("&Vevők"));
    DBGrid1->Columns(kSsz)->SetTitle(QStringLiteral("Ssz."));
    DBGrid1->Columns(kNev)->SetTitle(QStringLiteral("Termék,szolgáltatás megnevezése."));
    DBGrid1->Columns(kSzertek)->SetTitle(QStringLiteral("Érték"));
    // Labels are matched by their exact current text, so a label whose text differs from these
    // literals is left as it is.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->text() == QStringLiteral("Kedv. %:")) {
            l->setText(QStringLiteral("Akt.kedv."));
        } else if (l->text() == QStringLiteral("Számla kelte:")) {
            l->setText(QStringLiteral("Bizonylat kelte:"));
        } else if (l->text() == QStringLiteral("Megj.:") || l->text() == QStringLiteral("Gyári sz.:") ||
                   l->text() == QStringLiteral("Gar. hó:")) {
            l->hide();
        }
    auto gomb = [this](const char* nev, const QString& felirat) {
        auto* b = new platform::TBitBtn(this, QLatin1String(nev), felirat);
        GombSor()->addWidget(b);
        return b;
    };
    BitBtnBevetel = gomb("BitBtnBevetel", QStringLiteral("&Bevételezésből"));
    BitBtnSzallito = gomb("BitBtnSzallito", QStringLiteral("&Szállítóból"));
    BitBtnAjanlat = gomb("BitBtnAjanlat", QStringLiteral("&Ajánlatból"));
    BitBtnBevetel->OnClick = [this](QObject*) { platform::SafeCall([this] { BevetelClick(); }); };
    BitBtnSzallito->OnClick = [this](QObject*) { platform::SafeCall([this] { SzallitoClick(); }); };
}

double Tszallitorendelesekimp::Kedvezmeny() const {
    double k = 0;
    // When the text does not parse, k keeps 0, so the line prices get no discount.
    platform::TryStrToFloat(KEDVEZMENY->Text(), k);
    return k;
}

void Tszallitorendelesekimp::BevetelClick() {
    // Nothing happens while the picker or lepesek_ is unset, or when the picker returns no
    // document.
    if (!bevetelValasztas || !lepesek_) return;
    const std::optional<documents::TAtvettBizonylat> b = bevetelValasztas();
    if (!b) return;
    // The receipt's lines go over together with the article look-up, while the delivery-note
    // take-over below passes no look-up.
    Atvetel([&] { return documents::BevetelbolAtvetel(*lepesek_, b->tetelek, valasztok.cikkKereses); });
}

void Tszallitorendelesekimp::SzallitoClick() {
    if (!szallitoValasztas || !lepesek_) return;
    const std::optional<documents::TAtvettBizonylat> b = szallitoValasztas();
    if (!b) return;
    // The lines as the note has them, its unit prices included.
    Atvetel([&] { return documents::MunkaSorokbaAtvetel(*lepesek_, b->tetelek); });
}

}  // namespace purchase
