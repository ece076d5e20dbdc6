/*
 * Builds the purchase item grid and drives Enter through it. On the article number, Enter looks up
 * or picks an article and fills the line. On the quantity it moves to the price, and on the price
 * it converts the value and moves to the next row. A TForintArak map, refilled on activation and
 * whenever a price is set, keeps a price from being converted twice.
 */
#include "purchase/beszerzes_tetelek.h"

#include "platform/field.h"

namespace purchase {

using documents::TTetelSor;

TBeszerzesTetelek::TBeszerzesTetelek(const documents::TBizonylatFajta& fajta, const QString& mennyisegFelirat,
                                     const QString& arFelirat, data::TRuntime& runtime, QWidget* owner)
    : documents::TBizonylatTetelek(fajta, runtime, owner) {
    struct O {
        const char* mezo;
        QString cim;
        int szeles;
    };
    // The array order must match the Oszlop enum, because the entry logic selects columns by those
    // indexes; KOD, with width 0, is column 0 and hidden.
    const O oszlopok[] = {{"KOD", {}, 0},
                          {"ssz", QStringLiteral("Ssz"), 30},
                          {"CIKKSZAM", QStringLiteral("Cikkszám"), 95},
                          {"NEV", QStringLiteral("Megnevezés"), 260},
                          {"ITJ", QStringLiteral("VTSZ"), 70},
                          {"AFA", QStringLiteral("ÁFA"), 40},
                          {"KESZLET", mennyisegFelirat, 75},
                          {"MEGYSEG", QStringLiteral("M.e."), 40},
                          {"EGYSEGAR", arFelirat, 90},
                          {"szertek", QStringLiteral("Értéke"), 100}};
    DBGrid1->ClearColumns();
    for (const O& o : oszlopok) {
        platform::TColumn* c = DBGrid1->AddColumn(QLatin1String(o.mezo), o.cim, o.szeles);
        if (o.szeles == 0) c->SetVisible(false);
        // ASCII lower-case letters lie at or above 'a' and upper-case ones below, so the test
        // locks the computed columns ssz and szertek; KOD is locked as well.
        if (o.mezo[0] >= 'a' || QByteArray(o.mezo) == "KOD") c->SetReadOnly(true);
    }
    BitBtnVevok->SetCaption(QStringLiteral("&Eladók"));
    LAfa->SetCaption(QStringLiteral("ÁFA értéke: "));
    LAfaAlap->SetCaption(QStringLiteral("ÁFA alap:"));
    bruttoFelirat = QStringLiteral("Fizetendő összesen: ");
    Lbrutto->SetCaption(bruttoFelirat);
    BitBtnOK->setToolTip(QStringLiteral("Megnyomása esetén a bizonylat\r\nadatai véglegesítődnek."));
    BitBtnMegse->setToolTip(
        QStringLiteral("A teljes bizonylat kitöltése,\r\nmódosítása megszakad, és \r\nérvénytelenné válik."));
    // Purchases have no stock switch; the discount is the order's own.
    EGYEDIVEVO->hide();
    DBKeszletbol->hide();
    OnActivate = [this](platform::TForm&) { platform::SafeCall([this] { FormActivate(); }); };
}

void TBeszerzesTetelek::FormActivate() {
    documents::TBizonylatTetelek::FormActivate();
    // The prices of a loaded document are forints already.
    forint.Torles();
    // With the work table closed the map stays empty, so every typed price gets converted.
    if (!TzDbfwork->Active()) return;
    const platform::TBookmark b = TzDbfwork->GetBookmark();
    for (TzDbfwork->First(); !TzDbfwork->Eof(); TzDbfwork->Next())
        forint.Forint(TzDbfwork->RecNo(), TzDbfwork->FieldByName(QStringLiteral("EGYSEGAR"))->AsFloat());
    if (b) TzDbfwork->GotoBookmark(b);
}

void TBeszerzesTetelek::CikkszamEnter() {
    TzDbfwork->CheckBrowseMode();
    const int sor = TzDbfwork->RecNo();
    const TTetelSor most = documents::SorOlvasas(*TzDbfwork);
    const QString teljes = documents::TeljesCikkszam(most.cikkszam.trimmed());
    if (teljes != most.cikkszam.trimmed()) SorModosit([&](TTetelSor& s) { s.cikkszam = teljes; });
    std::optional<documents::TCikk> c;
    // Example: an empty code, or a corrected receipt row with quantity 5, goes straight to the
    // picker. A typed code tries the exact look-up first and falls back to the picker when nothing
    // is found.
    const bool valaszto = teljes.isEmpty() || (mennyisegnelValaszto && most.keszlet != 0);
    if (!valaszto && valasztok.cikkKereses) c = valasztok.cikkKereses(teljes);
    if (!c && valasztok.cikkValasztas) c = valasztok.cikkValasztas(teljes);
    if (c) {
        const QString kod = lepesek_ ? lepesek_->Szoveg(QStringLiteral("KOD")) : QString();
        SorModosit([&](TTetelSor& s) {
            CikkbolBeszerzes(s, *c, kod, Kedvezmeny());
            // Recording the article's price as forints stops the next Enter on the price column
            // from converting it.
            forint.Forint(sor, s.egysegar);
        });
    } else if (!mennyisegnelValaszto) {
        BitBtnOK->setFocus();
    }
    DBGrid1->SetSelectedIndex(kKeszlet);
}

void TBeszerzesTetelek::TetelEnter() {
    const int oszlop = DBGrid1->SelectedIndex();
    if (oszlop == kEgysegar) {
        TzDbfwork->CheckBrowseMode();
        const int sor = TzDbfwork->RecNo();
        SorModosit([&](TTetelSor& s) {
            // Example: at rate 400 a typed 10 becomes 4000, then BruttobolNetto is applied with
            // the line's VAT rate. The result is stored as forints, so a second Enter leaves it.
            s.egysegar = documents::BruttobolNetto(forint.Atvaltas(sor, s.egysegar, Arfolyam()), s.afa);
            forint.Forint(sor, s.egysegar);
        });
        MennyiClick();
        // The row is found again by number after MennyiClick before stepping to the next one.
        TzDbfwork->Go(sor);
        TzDbfwork->Next();
        DBGrid1->SetSelectedIndex(kSsz);
    } else if (oszlop == kKeszlet) {
        SorModosit([](TTetelSor&) {});
        DBGrid1->SetSelectedIndex(kEgysegar);
    } else if (oszlop == kCikkszam) {
        CikkszamEnter();
    }
    // Any selection left of the article number snaps back to it, so after a price Enter (which
    // selected kSsz) the cursor lands on the next row's article number.
    if (DBGrid1->SelectedIndex() <= kCikkszam) DBGrid1->SetSelectedIndex(kCikkszam);
}

}  // namespace purchase
