/*
 * A generic register window driven by a TTorzsLeiras description. It builds a table component, a
 * grid, search and filter fields, ordering radio buttons, navigation buttons and a hidden edit
 * panel, then connects keys and clicks to handlers. Typed characters search the table as they
 * arrive. OK or Enter leaves the current record's KOD in betuk with mrOk; Exit or Escape leaves
 * "XXX" there with mrCancel. New, change and delete push a breadcrumb and set modosit to INS, MOD
 * or DEL until the operation ends. Panel rows are added with PanelMezo or PanelSor before
 * AlapElrendezes lays out the form and chains Enter through them.
 */
#include "data/torzs_ablak.h"
#include "platform/questions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>

#include "data/Uadat.h"
#include "data/enter_lanc.h"
#include "data/runtime.h"
#include "platform/dialogs.h"
#include "platform/field.h"
#include "platform/resources.h"

namespace data {
namespace {

// Shown when the append lock could not be had after all the retries, because another workstation
// is adding a record.
const char kZarUzenet[] = "Egy másik munkahely éppen új tételt vesz fel. Próbálja újra később.";

// True while the dataset holds an unposted edit or insert; the key handlers then leave keys to the
// editor.
bool Szerkesztes(platform::TDataSet& t) { return t.State() == platform::dsEdit || t.State() == platform::dsInsert; }

}  // namespace

TTorzsAblak::TTorzsAblak(const TTorzsLeiras& leiras, Tadat& adat, TRuntime& runtime, QWidget* owner)
    : platform::TForm(owner), adat_(adat), runtime_(runtime), leiras_(leiras) {
    SetName(leiras.nev);
    SetCaption(leiras.felirat);
    // Epites must run first, because BillentyukBekotese attaches handlers to the widgets it
    // creates.
    Epites();
    BillentyukBekotese();
}

// The table component is closed here, before the form's child objects are destroyed.
TTorzsAblak::~TTorzsAblak() { Tabla->Close(); }

void TTorzsAblak::Epites() {
    Tabla = new dataset::TTzDbf(this);
    Tabla->SetName(leiras_.komponens);
    Tabla->ShowProgress = false;
    BindToCatalogue(*Tabla, leiras_.tabla, runtime_);
    DataSource1 = new platform::TDataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Tabla);

    DBGrid1 = new platform::TDBGrid(this, QStringLiteral("DBGrid1"));
    const platform::TDBGridOptions kozos = platform::dgTitles | platform::dgIndicator | platform::dgColLines |
                                           platform::dgRowLines | platform::dgAlwaysShowSelection;
    // A register with an edit panel selects whole rows and is read-only in the grid. Any other
    // register edits in the grid cells, and Tab moves between them.
    DBGrid1->SetOptions(leiras_.panel ? kozos | platform::dgRowSelect : kozos | platform::dgEditing | platform::dgTabs);
    DBGrid1->SetReadOnly(leiras_.panel);
    DBGrid1->SetDataSource(DataSource1);

    betuk = new platform::TEdit(this, QStringLiteral("betuk"));
    betuk->SetHint(QStringLiteral("Keresési kulcs"));
    if (!leiras_.szuroNevek.isEmpty()) {
        mszuro = new platform::TEdit(this, QStringLiteral("mszuro"));
        mszuro->SetHint(QStringLiteral("Szükitési kulcs"));
        mszuro->SetMaxLength(40);  // keeps the filter expression within its limit
        msturomezonev = new platform::TComboBox(this, QStringLiteral("msturomezonev"), platform::csDropDownList);
        msturomezonev->SetItems(leiras_.szuroNevek);
        msturomezonev->SetItemIndex(leiras_.alapSzuro);
    }
    RadioButton1 = new platform::TRadioButton(this, QStringLiteral("RadioButton1"), leiras_.rendezes1.felirat);
    RadioButton2 = new platform::TRadioButton(this, QStringLiteral("RadioButton2"), leiras_.rendezes2.felirat);
    (leiras_.alapRendezes == 2 ? RadioButton2 : RadioButton1)->SetChecked(true);

    BitBtn1 = new platform::TBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("OK"));
    BitBtn2 = new platform::TBitBtn(this, QStringLiteral("BitBtn2"), QStringLiteral("Kilépés"));
    // One row per navigation button: the member to fill, its object name, its caption and its
    // UTF-8 hint.
    const struct {
        platform::TSpeedButton** gomb;
        const char *nev, *felirat, *sugo;
    } nav[] = {{&SpeedButton1, "SpeedButton1", "|<", "Első (Home)"},
               {&SpeedButton2, "SpeedButton2", "<", "Előző (fel)"},
               {&SpeedButton3, "SpeedButton3", ">", "Következő (le)"},
               {&SpeedButton4, "SpeedButton4", ">|", "Utolsó (End)"},
               {&SpeedButton5, "SpeedButton5", "<<", "Lapozás vissza (PgUp)"},
               {&SpeedButton6, "SpeedButton6", ">>", "Lapozás előre (PgDn)"}};
    for (const auto& n : nav) {
        *n.gomb = new platform::TSpeedButton(this, QLatin1String(n.nev), QLatin1String(n.felirat));
        (*n.gomb)->SetHint(QString::fromUtf8(n.sugo));
        (*n.gomb)->setFixedWidth(40);
    }

    PopupMenu1 = new platform::TPopupMenu(this, QStringLiteral("PopupMenu1"));
    Ujtetel1 = PopupMenu1->Add(QStringLiteral("Ujtetel1"), QStringLiteral("Uj tétel "), QKeySequence(Qt::Key_Insert));
    Modositas1 =
        PopupMenu1->Add(QStringLiteral("Modositas1"), QStringLiteral("Módositás"), QKeySequence(Qt::ALT | Qt::Key_M));
    // Delete alone deletes only when the description asks for it; otherwise Alt+Delete is needed.
    Torles1 = PopupMenu1->Add(
        QStringLiteral("Torles1"), QStringLiteral("Törlés"),
        QKeySequence(leiras_.torlesDel ? QKeySequence(Qt::Key_Delete) : QKeySequence(Qt::ALT | Qt::Key_Delete)));
    PopupMenu1->AttachTo(DBGrid1);

    Panel1 = new platform::TGroupBox(this, QStringLiteral("Panel1"));
    panelRacs_ = new QGridLayout(Panel1);
    BitBtn8 = new platform::TBitBtn(Panel1, QStringLiteral("BitBtn8"), QStringLiteral("OK"));
    BitBtn9 = new platform::TBitBtn(Panel1, QStringLiteral("BitBtn9"), QStringLiteral("Mégse"));
    // The panel stays hidden until PanelNyitas shows it.
    Panel1->hide();
    Hatter(this, leiras_.hatter);
}

void TTorzsAblak::BillentyukBekotese() {
    // Clearing the flag on every show makes the first activation after it run Aktivalas once.
    OnShow = [this](platform::TForm&) { megjelenitve_ = false; };
    OnActivate = [this](platform::TForm&) { FormActivate(); };
    OnDeactivate = [this](platform::TForm&) { FormDeactivate(); };
    // Closing the window during an edit cancels it first, which also removes a new record.
    OnClose = [this](platform::TForm&, platform::TCloseAction&) {
        if (Szerkeszt()) PanelMegseClick();
    };
    DBGrid1->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers shift) { GridKeyDown(key, shift); };
    DBGrid1->OnKeyPress = [this](QObject*, QChar& key) { GridKeyPress(key); };
    DBGrid1->OnDblClick = [this](QObject*) { OKClick(); };
    // The same handlers are attached to the form, so the keys work when the grid does not have the
    // focus.
    OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers shift) { GridKeyDown(key, shift); };
    OnKeyPress = [this](QObject*, QChar& key) { GridKeyPress(key); };
    // Enter in the search field searches for the whole text; setting the key to 0 stops any
    // further handling.
    betuk->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return) return;
        key = 0;
        betukEnter();
    };
    // Typed into the search field, a key searches at once like in the grid;
    // Backspace edits the field unless the register searches with it.
    betuk->OnKeyPress = [this](QObject*, QChar& key) {
        // Any other control character keeps the field's own handling.
        if (!key.isPrint() && !(key == QLatin1Char('\b') && leiras_.kereses.visszatorles)) return;
        betukKeyPress(key);
        // The key is consumed because betukKeyPress has already set the field's text.
        key = QChar();
    };
    if (mszuro)
        mszuro->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_Return) return;
            key = 0;
            mszuroEnter();
        };
    RadioButton1->OnClick = [this](QObject*) { RadioButtonClick(); };
    RadioButton2->OnClick = [this](QObject*) { RadioButtonClick(); };
    BitBtn1->OnClick = [this](QObject*) { OKClick(); };
    BitBtn2->OnClick = [this](QObject*) { KilepesClick(false); };
    SpeedButton1->OnClick = [this](QObject*) { Tabla->First(); };
    SpeedButton2->OnClick = [this](QObject*) { Tabla->Prior(); };
    SpeedButton3->OnClick = [this](QObject*) { Tabla->Next(); };
    SpeedButton4->OnClick = [this](QObject*) { Tabla->Last(); };
    SpeedButton5->OnClick = [this](QObject*) { Lapozas(-1); };
    SpeedButton6->OnClick = [this](QObject*) { Lapozas(1); };
    Ujtetel1->OnClick = [this](QObject*) { UjtetelClick(); };
    Modositas1->OnClick = [this](QObject*) { ModositasClick(); };
    Torles1->OnClick = [this](QObject*) { TorlesClick(); };
    BitBtn8->OnClick = [this](QObject*) { PanelOKClick(); };
    BitBtn9->OnClick = [this](QObject*) { PanelMegseClick(); };
}

void TTorzsAblak::AlapElrendezes(QWidget* alatta) {
    auto* gombsor = new QHBoxLayout;
    gombsor->addStretch();
    gombsor->addWidget(BitBtn8);
    gombsor->addWidget(BitBtn9);
    // The OK/Cancel row goes below the panel rows added so far, so every row must be added before
    // this call.
    panelRacs_->addLayout(gombsor, panelRacs_->rowCount(), 0, 1, 2);
    auto* lanc = new TEnterLanc(this);
    // Enter moves through the panel controls in the order they were added and ends on OK.
    lanc->Beallit(panelSorrend + QList<QWidget*>{BitBtn8});

    auto* bal = new QVBoxLayout;
    auto* kereso = new QHBoxLayout;
    kereso->addWidget(new platform::TLabel(this, QStringLiteral("Label1"), QStringLiteral("Keresett adat: ")));
    kereso->addWidget(betuk, 1);
    if (mszuro) {
        kereso->addSpacing(12);
        kereso->addWidget(new platform::TLabel(this, QStringLiteral("Label2"), QStringLiteral("Szükités")));
        kereso->addWidget(mszuro, 1);
        kereso->addWidget(msturomezonev);
    }
    bal->addLayout(kereso);
    bal->addWidget(DBGrid1, 1);
    // An optional widget of the caller sits between the grid and the panel.
    if (alatta) bal->addWidget(alatta);
    bal->addWidget(Panel1);

    auto* jobb = new QVBoxLayout;
    auto* rendezes = new platform::TGroupBox(this, QStringLiteral("GroupBox1"), QStringLiteral("Rendezettség"));
    auto* radiok = new QVBoxLayout(rendezes);
    radiok->addWidget(RadioButton1);
    radiok->addWidget(RadioButton2);
    jobb->addWidget(rendezes);
    auto* nav = new QGridLayout;
    nav->addWidget(SpeedButton1, 0, 0);
    nav->addWidget(SpeedButton4, 0, 1);
    nav->addWidget(SpeedButton2, 1, 0);
    nav->addWidget(SpeedButton3, 1, 1);
    nav->addWidget(SpeedButton5, 2, 0);
    nav->addWidget(SpeedButton6, 2, 1);
    jobb->addLayout(nav);
    jobb->addStretch();
    jobb->addWidget(BitBtn1);
    jobb->addWidget(BitBtn2);

    auto* gyoker = new QHBoxLayout(this);
    gyoker->addLayout(bal, 1);
    gyoker->addLayout(jobb);
}

platform::TDBEdit* TTorzsAblak::PanelMezo(const QString& nev, const QString& mezo, const QString& felirat) {
    auto* edit = new platform::TDBEdit(Panel1, nev);
    edit->SetDataSource(DataSource1);
    edit->SetDataField(mezo);
    PanelSor(felirat, edit);
    return edit;
}

void TTorzsAblak::PanelSor(const QString& felirat, QWidget* vezerlo) {
    const int sor = panelRacs_->rowCount();
    if (!felirat.isEmpty()) panelRacs_->addWidget(new platform::TLabel(Panel1, {}, felirat), sor, 0);
    panelRacs_->addWidget(vezerlo, sor, 1);
    panelSorrend << vezerlo;
}

void TTorzsAblak::Hatter(QWidget* w, const QString& kep) {
    // Nothing changes when no image is named or the resource cannot be loaded.
    if (kep.isEmpty()) return;
    QPixmap kepe(platform::ResourcePath(kep));
    if (kepe.isNull()) return;
    QPalette paletta = w->palette();
    paletta.setBrush(QPalette::Window, QBrush(kepe));
    w->setPalette(paletta);
    w->setAutoFillBackground(true);
}

// ---- activation -------------------------------------------------------------

void TTorzsAblak::FormActivate() {
    // Only the first activation after a show opens the table and sets its order; later
    // activations, such as coming back from a message box, change nothing.
    if (megjelenitve_) return;
    megjelenitve_ = true;
    Aktivalas();
}

void TTorzsAblak::FormDeactivate() {
    if (isVisible()) return;  // a box or form of our own is over us
    Deaktivalas();
}

void TTorzsAblak::Aktivalas() {
    // Opens the table if needed and applies the ordering the radio buttons choose.
    if (!Tabla->Active()) Tabla->Open();
    Tabla->SetOrderTo(Rendezes());
    DBGrid1->SetDataSource(DataSource1);
}

// Does nothing in this class.
void TTorzsAblak::Deaktivalas() {}

bool TTorzsAblak::VanElofeltoltes() const {
    const QString kod = betuk->Text().trimmed();
    // "XXX" is the marker written on cancel, so it never counts as a preset code.
    return !kod.isEmpty() && kod != QLatin1String("XXX");
}

int TTorzsAblak::Rendezes() const { return RadioButton2->Checked() ? leiras_.rendezes2.tag : leiras_.rendezes1.tag; }

void TTorzsAblak::Hang(const QString& kod) const {
    // When the description asks for it, sounds play only if the runtime's sound option is on.
    if (leiras_.csakHangEngedellyel && !runtime_.kellSound) return;
    runtime_.Hang(kod);
}

// ---- searching and filtering ----------------------------------------------------

void TTorzsAblak::betukKeyPress(QChar key) {
    // Enter and Escape come through here as characters too; they are left to the key-down handlers
    // and never added to the search text.
    if (key == QLatin1Char('\r') || key == QLatin1Char('\x1b')) return;
    const QString uj = GepeltSzoveg(leiras_.kereses, betuk->Text(), key);
    // A key that leaves the text unchanged starts no search.
    if (uj == betuk->Text()) return;
    betuk->SetText(uj);
    if (uj.isEmpty() || !Tabla->Active()) return;
    // When nothing is found, the text is cleared and the "nincs" sound plays. In every case the
    // radio buttons' ordering is set again afterwards.
    if (!GepeltKereses(*Tabla, leiras_.kereses, uj)) {
        betuk->SetText(QString());
        Hang(QStringLiteral("nincs"));
    }
    Tabla->SetOrderTo(Rendezes());
}

void TTorzsAblak::betukEnter() {
    const QString szoveg = betuk->Text();
    if (szoveg.isEmpty() || !Tabla->Active()) return;
    // Unlike typing, Enter searches for the whole current text again.
    if (!GepeltKereses(*Tabla, leiras_.kereses, szoveg)) {
        betuk->SetText(QString());
        Hang(QStringLiteral("nincs"));
    }
    Tabla->SetOrderTo(Rendezes());
}

void TTorzsAblak::mszuroEnter() {
    if (!mszuro) return;
    // When nothing is selected (-1), the first filter field is used.
    const int mezo = std::max(0, msturomezonev->ItemIndex());
    const QString kifejezes = SzuroKifejezes(mszuro->Text(), leiras_.szuroMezok.value(mezo));
    // An empty expression turns the filter off instead of setting one.
    if (kifejezes.isEmpty()) return SzuroKi();
    Tabla->SetFilterTo(kifejezes);
}

void TTorzsAblak::SzuroKi() {
    if (!Tabla->Active()) return;
    // The table is reread even when no filter was set.
    if (Tabla->Filtered()) Tabla->SetFilterTo(QString());
    Tabla->Refresh();
}

void TTorzsAblak::RadioButtonClick() {
    if (Tabla->Active()) Tabla->SetOrderTo(Rendezes());
}

// ---- keys -----------------------------------------------------------------------

void TTorzsAblak::GridKeyDown(int& key, Qt::KeyboardModifiers) {
    // While Szerkeszt() answers true, a cell editor is open or the record is being edited, every
    // key is left to the editor.
    if (Szerkeszt() || DBGrid1->EditorMode() || Szerkesztes(*Tabla)) return;
    switch (key) {
        case Qt::Key_Return:
            OKClick();
            break;
        case Qt::Key_Escape:
            KilepesClick(true);
            break;
        case Qt::Key_Home:
            Tabla->First();
            break;
        case Qt::Key_End:
            Tabla->Last();
            break;
        case Qt::Key_PageUp:
            Lapozas(-1);
            break;
        case Qt::Key_PageDown:
            Lapozas(1);
            break;
        default:
            // Any other key passes on untouched.
            return;
    }
    // A handled key is set to 0 so that nothing else acts on it.
    key = 0;
}

void TTorzsAblak::GridKeyPress(QChar& key) {
    if (Szerkeszt() || DBGrid1->EditorMode() || Szerkesztes(*Tabla)) return;
    // Every typed character goes to the search and is consumed, so the grid never receives it.
    betukKeyPress(key);
    key = QChar();
}

// With a lapMeret of 10, PgDn moves ten records forward and PgUp ten back.
void TTorzsAblak::Lapozas(int irany) { Tabla->MoveBy(irany * leiras_.lapMeret); }

// ---- closing --------------------------------------------------------------------

void TTorzsAblak::OKClick() {
    if (Szerkeszt()) return;
    const bool ures = !Tabla->Active() || Tabla->IsEmpty();
    // The chosen code goes back to the caller in betuk, or "XXX" when there was nothing to choose.
    betuk->SetText(ures ? QStringLiteral("XXX") : Tabla->FieldByName(QStringLiteral("KOD"))->AsString());
    Hang(QStringLiteral("bezar"));
    SetModalResult(platform::mrOk);
}

void TTorzsAblak::KilepesClick(bool esc) {
    if (Szerkeszt()) return;
    betuk->SetText(QStringLiteral("XXX"));
    // Escape plays the close sound; the Exit button closes silently.
    if (esc) Hang(QStringLiteral("bezar"));
    SetModalResult(platform::mrCancel);
}

// ---- new, change, delete ----------------------------------------------------------

void TTorzsAblak::UjtetelClick() {
    if (Szerkeszt() || !Tabla->Active()) return;
    // The earlier breadcrumb is saved so that PanelBezaras or the catch below can restore it.
    muveletElotte_ = runtime_.Push(leiras_.ujMuvelet);
    modosit = QStringLiteral("INS");
    try {
        UjRekord();
    } catch (...) {
        runtime_.Restore(muveletElotte_);
        modosit.clear();
        throw;
    }
    PanelNyitas();
}

QString TTorzsAblak::ZarUzenet() { return QString::fromUtf8(kZarUzenet); }

void TTorzsAblak::UjRekord() {
    // The filter is removed and the table reread before the record is added.
    SzuroKi();
    if (leiras_.appendZar) {
        // When the lock cannot be had, the message is shown and EAbort ends the operation.
        if (!UjRekordAppendZarral(*Tabla, zarProbak, zarSzunetMs)) {
            platform::ShowMessage(ZarUzenet());
            throw platform::EAbort();
        }
    } else {
        // Without the append-lock option, an empty record is appended and posted at once, then
        // edited like an existing one.
        Tabla->Append();
        Tabla->Post();
    }
    Tabla->Edit();
}

void TTorzsAblak::ModositasClick() {
    if (Szerkeszt() || !Tabla->Active() || Tabla->IsEmpty()) return;
    muveletElotte_ = runtime_.Push(leiras_.javitMuvelet);
    modosit = QStringLiteral("MOD");
    Tabla->Edit();
    PanelNyitas();
}

void TTorzsAblak::PanelNyitas() {
    // Grid registers start the cell editor on the first column.
    if (!leiras_.panel) {  // edited in the grid: the operation ends here
        runtime_.Restore(muveletElotte_);
        modosit.clear();
        DBGrid1->SetSelectedIndex(0);
        DBGrid1->ShowEditor();
        return;
    }
    Panel1->show();
    if (leiras_.panelRacsHelyett) DBGrid1->hide();
    // The grid, the closing buttons and the navigation buttons are disabled, so the record cannot
    // be left while the panel is open.
    for (QWidget* w : std::initializer_list<QWidget*>{DBGrid1, BitBtn1, BitBtn2, SpeedButton1, SpeedButton2,
                                                      SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6})
        w->setEnabled(false);
    // Focus goes to the first enabled panel control in the order the controls were added.
    for (QWidget* w : panelSorrend)
        if (w->isEnabled()) {
            w->setFocus(Qt::OtherFocusReason);
            break;
        }
}

void TTorzsAblak::TorlesClick() {
    if (Szerkeszt() || !Tabla->Active() || Tabla->IsEmpty()) return;
    // Keeps its own copy of the earlier breadcrumb; deleting does not use muveletElotte_.
    const QString elotte = runtime_.Push(leiras_.torlesMuvelet);
    modosit = QStringLiteral("DEL");
    Hang(QStringLiteral("kerdes"));
    // No is the default answer; only Yes deletes the record.
    const bool igen = platform::AskYesNoDefaultNo(leiras_.torlesKerdes);
    try {
        if (igen) Tabla->Delete();
    } catch (...) {
        runtime_.Restore(elotte);
        modosit.clear();
        throw;
    }
    runtime_.Restore(elotte);
    modosit.clear();
}

void TTorzsAblak::MentesUjranyitassal() {
    Tabla->Post();
    // The record is found again by bookmark after the close and reopen.
    const platform::TBookmark rekord = Tabla->GetBookmark();
    Tabla->Close();
    Tabla->Open();
    Tabla->GotoBookmark(rekord);
}

void TTorzsAblak::ElofeltoltesreAll() {
    if (!VanElofeltoltes()) return;
    // Searches by the code tag for the code given in betuk.
    Tabla->SetOrderTo(leiras_.kereses.kodTag);
    Tabla->Find(betuk->Text().trimmed());
}

// The data module's component is opened for the look-up when closed, so it
// reads what the register has just written, and closed again.
bool TTorzsAblak::MarLetezo(dataset::TTzDbf& adatModul, int kodTag, const QString& kod) const {
    // A blank code never counts as existing.
    if (kod.trimmed().isEmpty()) return false;
    const bool nyitva = adatModul.Active();
    if (!nyitva) adatModul.Open();
    adatModul.SetOrderTo(kodTag);
    // A hit counts only when its bookmark differs from that of the record being edited.
    const bool letezo = adatModul.FindExact(kod) && adatModul.GetBookmark() != Tabla->GetBookmark();
    if (!nyitva) adatModul.Close();
    return letezo;
}

bool TTorzsAblak::PanelMentes() {
    // This version only posts; if Post throws, the panel stays open.
    Tabla->Post();
    return true;
}

void TTorzsAblak::PanelOKClick() {
    if (Szerkeszt() && PanelMentes()) PanelBezaras();
}

void TTorzsAblak::PanelMegseClick() {
    if (!Szerkeszt()) return;
    // After Cancel, the append lock is released and a new record that UjRekord already added is
    // deleted.
    Tabla->Cancel();
    if (leiras_.appendZar) Tabla->UnLock();
    if (modosit == QLatin1String("INS")) Tabla->Delete();
    PanelBezaras();
}

bool TTorzsAblak::EgyediKod(const QString& uzenet, QWidget* kodMezo) {
    // True when no other record carries the same KOD.
    if (!MasikAzonosKod(*Tabla, leiras_.kereses.kodTag, QStringLiteral("KOD"))) return true;
    platform::ShowMessage(uzenet);
    if (modosit == QLatin1String("INS")) {
        // The new record does not stay with a code another record has.
        Tabla->Delete();
        PanelBezaras();
        return false;
    }
    // For a change, the code is blanked and the focus goes back to its field so another code can
    // be typed.
    Tabla->Edit();
    Tabla->FieldByName(QStringLiteral("KOD"))->SetAsString(QString());
    kodMezo->setFocus();
    return false;
}

void TTorzsAblak::PanelBezaras() {
    // Undoes PanelNyitas: hides the panel, enables the grid and buttons, restores the breadcrumb
    // and the mode, and applies the ordering again.
    Panel1->hide();
    DBGrid1->show();
    for (QWidget* w : std::initializer_list<QWidget*>{DBGrid1, BitBtn1, BitBtn2, SpeedButton1, SpeedButton2,
                                                      SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6})
        w->setEnabled(true);
    runtime_.Restore(muveletElotte_);
    modosit.clear();
    if (Tabla->Active()) Tabla->SetOrderTo(Rendezes());
    DBGrid1->SetFocus();
}

}  // namespace data
