/*
 * Builds the simple item form on top of the framework's item form. The constructor swaps in its
 * own grid columns and calculated fields, and hides the controls that the settings in b_ leave
 * out. TetelEnter moves a row along: from the picker column through the quantity to the price. On
 * the picker column it calls Valasztas, which asks valasztok.cikkValasztas for an article and
 * fills the row through SorModosit and CikkbolEgyszeru. Buttons added through AtvetelGomb go to
 * the front of the button row.
 */
#include "documents/egyszeru_tetelek.h"

#include <QHBoxLayout>

#include "platform/dialogs.h"
#include "platform/field.h"
#include "platform/format_text.h"

namespace documents {

TEgyszeruTetelek::TEgyszeruTetelek(const TBizonylatFajta& fajta, TEgyszeruBeallitas beallitas,
                                   data::TRuntime& runtime, QWidget* owner)
    : TBizonylatTetelek(fajta, runtime, owner), b_(beallitas) {
    // The picker column's one-character calculated field has to exist on the work table before
    // OnCalcFields sets it and before the grid adds a column for it.
    new platform::TStringField(TzDbfwork, QStringLiteral("nevugrato"), 1, platform::fkCalculated);
    // The work tables of these kinds have no stock, warranty or consignment
    // flags: only the line number, value and picker mark are calculated.
    TzDbfwork->OnCalcFields = [](platform::TDataSet& ds) {
        // The line number is the record's position, so the third row of the work table always
        // shows 3, whatever it holds.
        ds.FieldByName(QStringLiteral("ssz"))->SetAsInteger(ds.RecNo());
        // The value is not rounded: for example 3 × 150.25 shows 450.75.
        ds.FieldByName(QStringLiteral("szertek"))
            ->SetAsFloat(ds.FieldByName(QStringLiteral("KESZLET"))->AsFloat() *
                         ds.FieldByName(QStringLiteral("EGYSEGAR"))->AsFloat());
        ds.FieldByName(QStringLiteral("nevugrato"))->SetAsString(QStringLiteral(">"));
    };
    DBGrid1->ClearColumns();
    struct O {
        const char *mezo, *cim;
        int szeles;
    };
    // The columns follow the order of EgyszeruOszlop, so the enum values used by TetelEnter are
    // these positions. A width of 0 hides KOD.
    const O oszlopok[] = {{"KOD", "", 0},          {"ssz", "Ssz.", 30},      {"nevugrato", "R/C", 30},
                          {"NEV", "Termék,szolgáltatás megnevezése.", 260}, {"ITJ", "VTSZ", 70},
                          {"AFA", "ÁFA", 45},      {"KESZLET", "Elad.me.", 70}, {"MEGYSEG", "M.e.", 40},
                          {"EGYSEGAR", "Egységár", 90}, {"szertek", "Érték", 100}};
    for (const O& o : oszlopok) {
        platform::TColumn* c = DBGrid1->AddColumn(QLatin1String(o.mezo), QString::fromUtf8(o.cim), o.szeles);
        if (o.szeles == 0) c->SetVisible(false);
        // A lowercase first letter sorts after every uppercase ASCII letter, so this picks out the
        // calculated ssz, nevugrato and szertek. Together with KOD, these are the read-only
        // columns.
        if (QByteArray(o.mezo).at(0) >= 'a' || QByteArray(o.mezo) == "KOD") c->SetReadOnly(true);
    }
    // The per-item panel and the invoice-only header fields.
    for (platform::TDBEdit* e : {DBMegj1, DBMegj2, DBGyariszam, DBGarhonap}) {
        // The edit is unbound from the work table before it is hidden, so a hidden control never
        // writes to a row.
        e->SetDataField(QString());
        e->hide();
    }
    for (platform::TDBCheckBox* c : {DBKeszletbol, DBGarjegy}) {
        c->SetDataField(QString());
        c->hide();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{VALUTAKOD, UIKOD, BitBtnDolgozo, Larkategoria}) w->hide();
    // Without the stock setting, the stock check box is hidden.
    if (!b_.raktarKapcsolo) EGYEDIVEVO->hide();
    if (!b_.vevo) {
        for (QWidget* w : std::initializer_list<QWidget*>{BitBtnVevok, AVCIM, TELJ_DAT, FIZ_HAT, FIZMOD, DCSEKKSZAM,
                                                          BitBtnPenzugy})
            w->hide();
        // A receipt has an issue date, not an invoice date: OK names it so
        // when it is no date (and puts today's date there).
        BitBtnOK->OnClick = [this](QObject*) {
            platform::SafeCall([this] {
                QDate d;
                // The date is checked on every OK. A bad date is replaced by today's date, and
                // OKClick still runs afterwards.
                if (!platform::TryStrToDate(DATUM->Text(), d)) {
                    platform::ShowMessage(QStringLiteral("Hibás a kiállitás dátuma"));
                    DATUM->SetText(platform::DateToStr(QDate::currentDate()));
                }
                OKClick();
            });
        };
    }
    // The captions of the hidden fields go with them.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->buddy() && l->buddy()->isHidden()) l->hide();
    // The totals get room for seven-digit amounts.
    for (platform::TEdit* e : {SZAMLFT, AFA_ERTEK}) e->setMinimumWidth(130);
    // Artipus stays null unless the setting asks for it, and Valasztas then uses price type "0".
    if (b_.artipus) {
        Artipus = new platform::TComboBox(this, QStringLiteral("Artipus"), platform::csDropDownList);
        // The first character of each item is the price index that CikkbolEgyszeru reads. For
        // example, "2 ..." selects eladar[2].
        Artipus->SetItems({QStringLiteral("0 Kisker ár"), QStringLiteral("1 Veduded ár I.  kat."),
                           QStringLiteral("2 Veduded ár II. kat. "), QStringLiteral("3 Veduded ár III.kat. "),
                           QStringLiteral("4 Veduded ár IV. kat. ")});
        Artipus->SetText(QStringLiteral("0 Kisker ár"));
        GombSor()->addWidget(new platform::TLabel(this, {}, QStringLiteral("Alkalmazott ártipus")));
        GombSor()->addWidget(Artipus);
    }
    // After the customer is chosen, its discount is found by the customer code and copied to
    // KEDVEZMENY. Valasztas later applies it to each article picked.
    if (b_.vevoKedvezmeny)
        BitBtnVevok->OnClick = [this](QObject*) {
            platform::SafeCall([this] {
                VevokClick();
                const QString avkod = lepesek_ ? lepesek_->Szoveg(QStringLiteral("AVKOD")) : QString();
                if (!avkod.isEmpty() && valasztok.vevoKereses)
                    if (auto v = valasztok.vevoKereses(avkod)) KEDVEZMENY->SetText(QString::number(v->kedvezmeny));
            });
        };
    resize(900, 600);
}

// Each button is inserted at position 0, so a button added later stands before the ones added
// earlier. f runs inside SafeCall.
platform::TBitBtn* TEgyszeruTetelek::AtvetelGomb(const char* nev, const QString& felirat, const QString& sugo,
                                                 std::function<void()> f) {
    auto* b = new platform::TBitBtn(this, QLatin1String(nev), felirat);
    if (!sugo.isEmpty()) b->setToolTip(sugo);
    b->OnClick = [f](QObject*) { platform::SafeCall(f); };
    GombSor()->insertWidget(0, b);
    return b;
}

// Posts any pending edit of the row first. Only a row that has a name passes its article number to
// the picker.
void TEgyszeruTetelek::Valasztas() {
    DBGrid1->SetSelectedIndex(eNev);
    TzDbfwork->CheckBrowseMode();
    const QString nev = TzDbfwork->FieldByName(QStringLiteral("NEV"))->AsString().trimmed();
    const QString cikkszam = nev.isEmpty() ? QString() : TzDbfwork->FieldByName(QStringLiteral("CIKKSZAM"))->AsString().trimmed();
    std::optional<TCikk> c;
    if (valasztok.cikkValasztas) c = valasztok.cikkValasztas(cikkszam);
    if (c) {
        double kedv = 0;
        // kedv starts at 0 for the case where the discount text is not a number.
        platform::TryStrToFloat(KEDVEZMENY->Text(), kedv);
        const QString kod = lepesek_ ? lepesek_->Szoveg(QStringLiteral("KOD")) : QString();
        const QString tipus = Artipus ? Artipus->Text() : QStringLiteral("0");
        SorModosit([&](TTetelSor& s) { CikkbolEgyszeru(s, *c, tipus, kedv, kod); });
    } else {
        // When nothing is chosen the row stays unchanged and the focus moves to OK. In both cases
        // the cursor ends on the quantity column.
        BitBtnOK->setFocus();
    }
    DBGrid1->SetSelectedIndex(eKeszlet);
}

void TEgyszeruTetelek::TetelEnter() {
    const int oszlop = DBGrid1->SelectedIndex();
    if (oszlop == eEgysegar) {
        // A negative price is taken as gross: -127 at 27 % becomes 100. The cursor then moves to
        // the next row's line-number column.
        SorModosit([](TTetelSor& s) { s.egysegar = BruttobolNetto(s.egysegar, s.afa); });
        TzDbfwork->Next();
        DBGrid1->SetSelectedIndex(eSsz);
        MennyiClick();
    } else if (oszlop == eKeszlet) {
        // On the quantity column the row goes through SorModosit unchanged before the cursor moves
        // to the price.
        SorModosit([](TTetelSor&) {});
        DBGrid1->SetSelectedIndex(eEgysegar);
    } else if (oszlop == eNevugrato) {
        Valasztas();
    }
    // Keeps the cursor off the hidden KOD and the Ssz column. For example, the move to eSsz (1)
    // after a price ends on the picker column (2).
    if (DBGrid1->SelectedIndex() <= eNevugrato) DBGrid1->SetSelectedIndex(eNevugrato);
}

}  // namespace documents
