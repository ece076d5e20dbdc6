/*
 * Holds the list and the item form shared by three document kinds, told apart by the kind's header
 * table name: gyartmanyfej.dbf is the product sheet, gyartasfej.dbf is assembly, and any other
 * name is disassembly. The helpers pick the matching header and item tables from Tadat for the
 * list. Tgyartasimp reuses the simple item form: it hides the customer controls, relabels by exact
 * label text and adds a product row. The product's code is checked when the field is left and
 * again on OK. AlkatreszValasztok wraps the article pickers so the parts carry a purchase price
 * instead of sale prices.
 */
#include "stock/Ugyartas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/Uadat.h"
#include "data/runtime.h"
#include "platform/dialogs.h"
#include "platform/field.h"
#include "platform/format_text.h"
#include "stock/gyartas_fajta.h"

namespace stock {
namespace {

// True only for the product sheet kind, judged by the header table name.
bool LapFajta(const documents::TBizonylatFajta& f) { return QLatin1String(f.fej) == QLatin1String("gyartmanyfej.dbf"); }

struct TOszlop {
    const char *mezo, *cim;
    int szeles;
};

// N is deduced from the array, so callers pass a fixed array without a count.
template <size_t N>
void Oszlopok(platform::TDBGrid* g, const TOszlop (&o)[N]) {
    for (const TOszlop& c : o) g->AddColumn(QLatin1String(c.mezo), QString::fromUtf8(c.cim), c.szeles);
}

// Any header name other than the sheet and assembly tables falls through to the disassembly
// tables.
dataset::TTzDbf& FejTabla(const documents::TBizonylatFajta& f, data::Tadat& a) {
    if (LapFajta(f)) return *a.Tgyartmanyfej;
    return QLatin1String(f.fej) == QLatin1String("gyartasfej.dbf") ? *a.Tgyartasfej : *a.tbontasfej;
}
dataset::TTzDbf& TetTabla(const documents::TBizonylatFajta& f, data::Tadat& a) {
    if (LapFajta(f)) return *a.Tgyartmanytet;
    return QLatin1String(f.fej) == QLatin1String("gyartasfej.dbf") ? *a.Tgyartastet : *a.tbontastet;
}

}  // namespace

// --- item form -----------------------------------------------------------------

Tgyartasimp::Tgyartasimp(const documents::TBizonylatFajta& fajta, data::TRuntime& runtime, QWidget* owner)
    : documents::TEgyszeruTetelek(fajta, {.artipus = false, .raktarKapcsolo = false}, runtime, owner),
      lap_(LapFajta(fajta)) {
    // The product block takes the customer's place.
    for (QWidget* w : std::initializer_list<QWidget*>{AVCIM, FIZMOD, FIZ_HAT, VALUTAKOD, KEDVEZMENY, UIKOD, BitBtnDolgozo,
                                                      EGYEDIVEVO, Larkategoria})
        w->hide();
    DCSEKKSZAM->hide();
    DATUM->hide();  // the date shown is TELJ_DAT, "Kiállítás dátuma"
    // Labels are matched on their exact current text, so a label whose text differs even slightly
    // is neither renamed nor hidden.
    for (QLabel* l : findChildren<QLabel*>()) {
        const QString t = l->text();
        if (t == QStringLiteral("Teljesítés dátuma:")) l->setText(QStringLiteral("Kiállítás dátuma:"));
        if (t == QStringLiteral("AFA alap")) l->setText(lap_ ? QStringLiteral("AFA alap ") : QStringLiteral("ÁFA alap:"));
        if (t == QStringLiteral("AFA")) l->setText(lap_ ? QStringLiteral("AFA ") : QStringLiteral("ÁFA értéke: "));
        for (const char* rejtett : {"Számla kelte:", "Cím:", "Fizetés módja:", "Eredet bizonylat:", "Fizetési határidő:",
                                    "Deviza:", "Kedv. %:", "Megj.:", "Gyári sz.:", "Gar. hó:"})
            if (t == QString::fromUtf8(rejtett)) l->hide();
    }
    // On assembly and disassembly, the gross total caption shows the cost total instead.
    if (!lap_) {
        bruttoFelirat = QStringLiteral("Önköltsége összesen: ");
        Lbrutto->SetCaption(bruttoFelirat);
    }
    DBGrid1->Columns(eNev)->SetTitle(lap_ ? QStringLiteral("Termék,szolgáltatás megnevezése.")
                                          : QStringLiteral("Megnevezés"));
    DBGrid1->Columns(eKeszlet)->SetTitle(lap_ ? QStringLiteral("Elad.me.") : QStringLiteral("Mennyisége"));
    DBGrid1->Columns(eEgysegar)->SetTitle(lap_ ? QStringLiteral("Egységár") : QStringLiteral("Besz.eár."));
    DBGrid1->Columns(eSzertek)->SetTitle(QStringLiteral("Értéke"));
    // The factory code column is appended only on assembly and disassembly, so it comes after the
    // inherited columns.
    if (!lap_) DBGrid1->AddColumn(QStringLiteral("GYARIKOD"), QStringLiteral("Gyári kód"), 90);
    AVKOD->SetReadOnly(false);
    AVKOD->setMaximumWidth(110);
    AVKOD->setToolTip(QStringLiteral("Cikkszám"));
    BitBtnVevok->SetCaption(QStringLiteral("&Készermékek ( amyagtörzs)"));
    BitBtnTetelek->SetCaption(lap_ ? QStringLiteral("&Tételek ( alkotó elemek )") : QStringLiteral("&Tételek bevitele"));
    BitBtnPenzugy->SetCaption(lap_ ? QStringLiteral("&Pénzügyi adatok") : QStringLiteral("Kiegészitő adatok"));
    KESZLET = new platform::TEdit(this, QStringLiteral("KESZLET"));
    KESZLET->setMaximumWidth(80);
    AVNEV1 = new platform::TEdit(this, QStringLiteral("AVNEV1"));
    auto* termek = new QHBoxLayout;
    if (!lap_) termek->addWidget(new platform::TLabel(this, {}, QStringLiteral("Gyárt.me.")));
    termek->addWidget(KESZLET);
    termek->addWidget(new platform::TLabel(this, {}, QStringLiteral("Megjegyzés ")));
    termek->addWidget(AVNEV1, 1);
    // The product row becomes the second row of the form. The cast requires the inherited form's
    // layout to be a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertLayout(1, termek);
    // A sheet hides the quantity field, and FejbeIr never writes KESZLET for a sheet.
    if (lap_) {
        KESZLET->hide();
    } else {
        BitBtnGyartmanyok = new platform::TBitBtn(this, QStringLiteral("BitBtnGyartmanyok"), QStringLiteral("Gyártmányok"));
        BitBtnGyartmanyok->setToolTip(QStringLiteral("Az alkatrészek átvétele egy gyártási lapról"));
        GombSor()->addWidget(BitBtnGyartmanyok);
        BitBtnGyartmanyok->OnClick = [this](QObject*) { platform::SafeCall([this] { GyartmanyokClick(); }); };
    }
    BitBtnVevok->OnClick = [this](QObject*) { platform::SafeCall([this] { TermekValasztas(); }); };
    BitBtnOK->OnClick = [this](QObject*) { platform::SafeCall([this] { OKKattintas(); }); };
    connect(AVKOD, &QLineEdit::editingFinished, this, [this] { platform::SafeCall([this] { TermekKilepes(); }); });
    connect(KESZLET, &QLineEdit::returnPressed, this, [this] { AVNEV1->setFocus(); });
    connect(AVNEV1, &QLineEdit::returnPressed, this, [this] { TELJ_DAT->setFocus(); });
    // The inherited activation handler runs first. After it, the quantity and the remark are
    // reloaded from lepesek_, with the quantity shown to at most two decimals and trailing zeros
    // dropped.
    const auto alap = OnActivate;
    OnActivate = [this, alap](platform::TForm& f) {
        if (alap) alap(f);
        if (!lepesek_) return;
        KESZLET->SetText(platform::FormatFloat(QStringLiteral("0.##"), lepesek_->Szam(QStringLiteral("KESZLET"))));
        AVNEV1->SetText(lepesek_->Szoveg(QStringLiteral("AVNEV1")));
    };
}

// Copies the product fields into the header record lepesek_, which must exist because it is used
// unchecked. db starts at 0; on assembly or disassembly, an empty field or 0 is saved as 1.
// Example: KESZLET left empty gives KESZLET = 1 in the header.
void Tgyartasimp::FejbeIr() {
    double db = 0;
    platform::TryStrToFloat(KESZLET->Text(), db);
    if (db == 0 && !lap_) db = 1;  // a quantity left at 0 makes one piece
    if (!lap_) lepesek_->Beallit(QStringLiteral("KESZLET"), db);
    lepesek_->Beallit(QStringLiteral("AVKOD"), AVKOD->Text().trimmed());
    lepesek_->Beallit(QStringLiteral("AVNEV"), AVNEV->Text().trimmed());
    lepesek_->Beallit(QStringLiteral("AVNEV1"), AVNEV1->Text().trimmed());
}

// Does nothing without a picker. The current code is passed to the picker as the search text.
// After a choice, focus moves to the remark on a sheet and to the quantity otherwise.
void Tgyartasimp::TermekValasztas() {
    if (!valasztok.cikkValasztas) return;
    if (auto c = valasztok.cikkValasztas(AVKOD->Text().trimmed())) {
        AVKOD->SetText(c->kod);
        AVNEV->SetText(c->nev);
        (lap_ ? AVNEV1 : KESZLET)->setFocus();
    }
}

// An unchanged code that already has a name skips the lookup, so leaving the field again does not
// search again. The search runs only when TermekCikk accepts the code and a search function is
// set. Otherwise the name is cleared and the picker opens.
void Tgyartasimp::TermekKilepes() {
    const QString kod = AVKOD->Text().trimmed();
    if (kod.isEmpty() || !lepesek_) return;
    if (kod == lepesek_->Szoveg(QStringLiteral("AVKOD")) && !AVNEV->Text().isEmpty()) return;
    std::optional<documents::TCikk> c;
    if (TermekCikk(rt_, kod) && valasztok.cikkKereses) c = valasztok.cikkKereses(kod);
    if (c) {
        AVNEV->SetText(c->nev);
        lepesek_->Beallit(QStringLiteral("AVKOD"), kod);
        (lap_ ? AVNEV1 : KESZLET)->setFocus();
        return;
    }
    platform::ShowMessage(QStringLiteral("Ismeretlen cikkszám."));
    AVNEV->SetText({});
    TermekValasztas();
}

// The order matters. The form fields go into the header first, and FejbeIr puts the typed quantity
// there before ReszekLapbol reads the chosen sheet's parts. Then the header goes back into the
// fields, and KESZLET shows the header's quantity after the transfer.
void Tgyartasimp::GyartmanyokClick() {
    if (!lapValasztas || !lapTetelek) return;
    const std::optional<QString> lap = lapValasztas();
    if (!lap) return;
    if (!lapTetelek->Active()) lapTetelek->Open();
    MezokbolFejbe();
    FejbeIr();
    ReszekLapbol(*lepesek_, *lapTetelek, *lap);
    FejbolMezokbe();
    KESZLET->SetText(platform::FormatFloat(QStringLiteral("0.##"), lepesek_->Szam(QStringLiteral("KESZLET"))));
    TzDbfwork->First();
}

// FejbeIr runs first, so the header keeps the edits even when the check below rejects the save.
void Tgyartasimp::OKKattintas() {
    FejbeIr();
    if (!lap_ && !TermekCikk(rt_, AVKOD->Text().trimmed())) {
        // No part may move without its product.
        platform::ShowMessage(QStringLiteral("Ismeretlen cikkszám."));
        TermekValasztas();
        return;
    }
    OKClick();
}

// --- list ------------------------------------------------------------------------

Tgyartas::Tgyartas(const documents::TBizonylatFajta& fajta, data::Tadat& adat, data::TRuntime& runtime, QWidget* owner)
    : documents::TBizonylatLista(fajta, FejTabla(fajta, adat), TetTabla(fajta, adat), new Tgyartasimp(fajta, runtime),
                                 runtime, owner) {
    const bool lap = LapFajta(fajta);
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn12, BitBtn11, BitBtn8, BitBtn9, BitBtn13, TetelPanel})
        w->hide();
    if (lap) {
        bfizetve->hide();
    } else {
        // On assembly and disassembly the paid button keeps only a one-letter caption.
        bfizetve->SetCaption(QStringLiteral("L"));  // the paid-date editor
        bfizetve->setToolTip(QString());
    }
    BitBtn7->setToolTip(QString());
    BitBtn3->setToolTip(QString());
    BitBtn4->SetCaption(lap ? QStringLiteral("Nyomtat") : QStringLiteral("Alkatrészlista"));
    BitBtn4->Compact();  // wide enough for its own caption
    betuk->setToolTip(lap ? QStringLiteral("Bizonylat keresése") : QStringLiteral("Sorszámt keresése"));
    PageControl1->setTabText(0, fajta.listaFelirat);
    if (lap) {
        BitBtnMasikbol = new platform::TBitBtn(this, QStringLiteral("BitBtnMasikbol"), QStringLiteral("Új másikból"));
        BitBtnMasikbol->setToolTip(QStringLiteral("Új gyártási lap a kijelölt lap alapján"));
        NyomtatoGombok()->addWidget(BitBtnMasikbol);
        // Only sheet lists get this button: it opens a new sheet built by UjMasikbol from the
        // highlighted one.
        BitBtnMasikbol->OnClick = [this](QObject*) {
            platform::SafeCall([this] { Szerkesztes(UjMasikbol(Lepesek())); });
        };
    }
    Oszlopok(lap);
}

// The cast holds because the constructor always passes a Tgyartasimp as the item form.
Tgyartasimp& Tgyartas::Tetelek() { return static_cast<Tgyartasimp&>(TBizonylatLista::Tetelek()); }

// BitBtnMasikbol exists only on sheet lists, so it is checked for null.
void Tgyartas::SetValaszto(bool valaszto) {
    BitBtn7->setEnabled(!valaszto);
    BitBtn3->setEnabled(!valaszto);
    if (BitBtnMasikbol) BitBtnMasikbol->setEnabled(!valaszto);
}

// Returns empty unless the window was closed with OK and the header table has a row; otherwise the
// trimmed KOD of the current row.
QString Tgyartas::Valasztott() const {
    if (ModalResult() != platform::mrOk || Fej.IsEmpty()) return {};
    return Fej.FieldByName(QStringLiteral("KOD"))->AsString().trimmed();
}

void Tgyartas::Oszlopok(bool lap) {
    // The date caption differs only for disassembly, and only the non-sheet column list uses it.
    const char* napja = QLatin1String(Fajta().fej) == QLatin1String("bontasfej.dbf") ? "Bontás napja" : "Gyártás napja";
    if (lap) {
        const TOszlop fejek[] = {{"KOD", "Sorszám", 85},
                                 {"AVKOD", "Cikkszám", 95},
                                 {"AVNEV", "megnevezése", 220},
                                 {"AVNEV1", "Megjegyzés", 200},
                                 {"SZAMLFT", "Önköltségi ár(Ft)", 110},
                                 {"AFA_ERTEK", "ÁFA", 80},
                                 {"DATUM", "Kiállítva", 85},
                                 {"LEZARVA", "Z", 18}};
        stock::Oszlopok(DBGrid1, fejek);
    } else {
        const TOszlop fejek[] = {{"KOD", "Sorszám", 85},
                                 {"AVKOD", "Termékkód", 95},
                                 {"AVNEV", "Termék megnevezése", 200},
                                 {"AVNEV1", "egyedi értelmezése", 160},
                                 {"KESZLET", "Gy.darab", 70},
                                 {"TELJ_DAT", napja, 85},
                                 {"LEZARVA", "Z", 18},
                                 {"SZAMLFT", "Önköltség", 95},
                                 {"AFA_ERTEK", "ÁFA", 80}};
        stock::Oszlopok(DBGrid1, fejek);
    }
    const TOszlop tetelek[] = {{"CIKKSZAM", "Cikkszám", 95}, {"NEV", "Megnevezés", 230}, {"AFA", "ÁFA", 40},
                               {"KESZLET", "Mennyiség", 70},  {"MEGYSEG", "M.e.", 40},    {"EGYSEGAR", "Egységár", 85},
                               {"ERTEK", "Érték", 90},        {"GYARIKOD", "Gyáriszám", 100}};
    stock::Oszlopok(DBGrid2, tetelek);
}

// Works on a copy of v: the customer pickers are cleared, and each article picker that is set is
// wrapped. Every sale price level of the result is replaced by the last purchase price on a sheet,
// or by the purchase price otherwise. Example: beszar 120 on assembly sets all eladar entries to
// 120. An empty result passes through unchanged.
documents::TValasztok AlkatreszValasztok(documents::TValasztok v, bool lap) {
    v.vevoKereses = nullptr;  // the product is no customer
    v.vevoValasztas = nullptr;
    auto ar = [lap](std::optional<documents::TCikk> c) {
        if (c) {
            const double p = lap ? c->utbeszar : c->beszar;
            for (double& e : c->eladar) e = p;
        }
        return c;
    };
    if (auto f = v.cikkValasztas) v.cikkValasztas = [f, ar](const QString& k) { return ar(f(k)); };
    if (auto f = v.cikkKereses) v.cikkKereses = [f, ar](const QString& k) { return ar(f(k)); };
    return v;
}

}  // namespace stock
