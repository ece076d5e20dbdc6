/*
 * Builds the delivery-note item form on the framework's item form, using the SzallitoFajta
 * description. The two take-over buttons save the typed fields to the header, ask their picker
 * hook and pass the chosen lines to Atvetel. FejbolMezokbe extends the base refresh by looking up
 * the AVKOD customer through vevoKereses and showing that customer's discount in the read-only
 * UKEDV box. TetelEnter keeps the cursor on the article column of a row that already has a
 * quantity.
 */
#include "sales/Uszallitoimp.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "data/runtime.h"
#include "sales/szallito_fajta.h"

namespace sales {

Tszallitoimp::Tszallitoimp(data::TRuntime& runtime, QWidget* owner)
    : documents::TBizonylatTetelek(SzallitoFajta(), runtime, owner) {
    // Each button is added to the form's button row, and its action runs through SafeCall.
    auto gomb = [this](const char* nev, const QString& felirat, std::function<void()> f) {
        auto* b = new platform::TBitBtn(this, QLatin1String(nev), felirat);
        b->OnClick = [f](QObject*) { platform::SafeCall(f); };
        GombSor()->addWidget(b);
        return b;
    };
    BitBtnAjanlat = gomb("BitBtnAjanlat", QStringLiteral("&Ajánlatból"), [this] { AjanlatClick(); });
    BitBtnBevetel = gomb("BitBtnBevetel", QStringLiteral("&Bevételezésből"), [this] { BevetelClick(); });

    // The fifteen columns follow the order of SzallitoOszlop, from sKod at 0 to sBizomanyos at 14.
    // KOD is listed with width 0.
    OszlopokBeallitasa({{"KOD", "", 0},
                        {"ssz", "Ssz.", 30},
                        {"CIKKSZAM", "Cikkszám", 95},
                        {"NEV", "Termék,szolgáltatás megnevezése.", 220},
                        {"ITJ", "VTSZ", 60},
                        {"AFA", "ÁFA", 40},
                        {"KESZLET", "Elad.me.", 60},
                        {"MEGYSEG", "M.e.", 35},
                        {"EGYSEGAR", "Egységár", 80},
                        {"szertek", "Érték", 90},
                        {"KEDVEZMENY", "K %", 40},
                        {"GYARISZAM", "Gyáriszám", 110},
                        {"ckeszletbol", "R", 18},
                        {"ck_garjegy", "G", 18},
                        {"cbizomanyos", "B", 18}});
    DBGrid1->setToolTip(QStringLiteral("Rögzitendő bizonylat tételeinek ablaka."));

    // The two discounts side by side: the note's where the framework has
    // its discount, the customer's beside it.
    if (QLayoutItem* cimke = FejRacs()->itemAtPosition(3, 5))
        if (auto* l = dynamic_cast<platform::TLabel*>(cimke->widget())) l->SetCaption(QStringLiteral("Akt.kedv."));
    KEDVEZMENY->setToolTip(QStringLiteral("A számlához rendelt kedvezmény %"));
    UKEDV = new platform::TEdit(this, QStringLiteral("UKEDV"));
    UKEDV->SetReadOnly(true);
    UKEDV->setMaximumWidth(40);
    UKEDV->setToolTip(QStringLiteral("Az ügyfélhez rendelt kedvezmény %"));
    // The customer's discount takes row 3, columns 7 and 8, and the barcode box takes the same
    // columns on row 4.
    FejRacs()->addWidget(new platform::TLabel(this, {}, QStringLiteral("Ü.kedv.")), 3, 7);
    FejRacs()->addWidget(UKEDV, 3, 8);
    Vonalkod = new platform::TEdit(this, QStringLiteral("Vonalkod"));
    Vonalkod->setMaximumWidth(140);
    FejRacs()->addWidget(new platform::TLabel(this, {}, QStringLiteral("Vonalkód keresés")), 4, 7);
    FejRacs()->addWidget(Vonalkod, 4, 8);
}

void Tszallitoimp::FejbolMezokbe() {
    documents::TBizonylatTetelek::FejbolMezokbe();
    const QString avkod = lepesek_ ? lepesek_->Szoveg(QStringLiteral("AVKOD")) : QString();
    std::optional<documents::TVevo> v;
    if (!avkod.isEmpty() && valasztok.vevoKereses) v = valasztok.vevoKereses(avkod);
    // The box is blank when there is no AVKOD, no lookup hook or no customer found. Otherwise it
    // shows the customer's kedvezmeny as a number.
    UKEDV->SetText(v ? QString::number(v->kedvezmeny) : QString());
}

void Tszallitoimp::AjanlatClick() {
    if (!ajanlatValasztas || !lepesek_) return;
    MezokbolFejbe();  // what was typed survives the picker's window
    const std::optional<documents::TAtvettBizonylat> b = ajanlatValasztas();
    // Atvetel runs only when a document was chosen. A cancelled picker leaves the rows as they
    // are.
    if (b) Atvetel([&] { return documents::MunkaSorokbaAtvetel(*lepesek_, b->tetelek); });
}

void Tszallitoimp::BevetelClick() {
    if (!bevetelValasztas || !lepesek_) return;
    MezokbolFejbe();
    const std::optional<documents::TAtvettBizonylat> b = bevetelValasztas();
    // Goods-receipt lines also receive the article lookup hook cikkKereses.
    if (b) Atvetel([&] { return documents::BevetelbolAtvetel(*lepesek_, b->tetelek, valasztok.cikkKereses); });
}

void Tszallitoimp::TetelEnter() {
    // On the article column, pending edits are posted first. A row whose KESZLET is nonzero, for
    // example 2, keeps the cursor there and skips the base handling. A row at 0 goes on to the
    // framework's Enter.
    if (DBGrid1->SelectedIndex() == OszlopHelye(kCikkszam)) {
        TzDbfwork->CheckBrowseMode();
        if (TzDbfwork->FieldByName(QStringLiteral("KESZLET"))->AsFloat() != 0) {
            DBGrid1->SetSelectedIndex(OszlopHelye(kCikkszam));
            return;
        }
    }
    TBizonylatTetelek::TetelEnter();
}

}  // namespace sales
