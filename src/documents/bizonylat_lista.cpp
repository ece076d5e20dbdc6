/*
 * Implements the list form of a document kind: it builds the widgets, ties each button to a
 * business step of TBizonylatLepesek, and keeps the item grid scoped to the highlighted header
 * through the header table's record-change handler. An edit goes refusal check, then the step's
 * start, then Szerkesztes runs the item form modally and stores or abandons the edit, then
 * Rendrakas repositions the list. The handler is detached while the item form runs and reattached
 * by Rendrakas. "Z", "R" and printing run inside DokumentumZarral, whose non-empty answer is a
 * message shown to the user.
 */
#include "documents/bizonylat_lista.h"

#include "documents/dokumentum_zar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/Uadat.h"
#include "data/runtime.h"
#include "documents/szamozas.h"
#include "engine/safe_literal.h"
#include "engine/latin2.h"
#include "platform/field.h"

namespace documents {
namespace {

// Shown only after a successful "R" toggle, because RValtas flips the flag without touching stock
// or card data.
const char kRUzenet[] =
    "Módosította a bizonylat készletkezelö jellegét.\nA korrekt készlet és karton adatok biztosításához \n hívja "
    "meg a technikai programok menüpont készlet és karton \n javító alprogramjait.";

}  // namespace

namespace {

// The refusal while nobody is signed in (a document always has its
// issuer); empty when an employee is signed in.
QString DolgozoNelkul(const data::TRuntime& rt) {
    // An empty code and the literal "XXX" are both treated as nobody signed in.
    const QString kod = rt.dolgozoKod.trimmed();
    if (!kod.isEmpty() && kod != QLatin1String("XXX")) return {};
    return QStringLiteral("Nincs bejelentkezett dolgozó: bizonylat csak bejelentkezés után készíthető vagy "
                          "módosítható.\nJelentkezzen be a főablak „Dolgozó váltás” gombjával.");
}

}  // namespace

// The item form, the business steps and the system table all depend on each other here, so the
// order of the steps below matters.
TBizonylatLista::TBizonylatLista(const TBizonylatFajta& fajta, dataset::TTzDbf& fej, dataset::TTzDbf& tet,
                                 TBizonylatTetelek* tetelek, data::TRuntime& runtime, QWidget* owner)
    : platform::TForm(owner), Fej(fej), Tet(tet), fajta_(fajta), tetelek_(tetelek), rt_(runtime) {
    SetName(fajta.listaNev);
    SetCaption(fajta.listaFelirat);
    // Passing the item form's own window flags keeps it a separate window while the list becomes
    // its owner and deletes it.
    tetelek_->setParent(this, tetelek_->windowFlags());
    TzDbfsystem = new dataset::TTzDbf(this);
    // Named after the kind: a list shown as a picker over another list has its own.
    TzDbfsystem->SetName(QStringLiteral("TzDbfsystem") + fajta.listaNev);
    TzDbfsystem->ShowProgress = false;
    data::BindToCatalogue(*TzDbfsystem, "system.dbf", rt_);
    // The steps hold references to Fej, Tet, the item form's work table and this list's system
    // table, so all of them must outlive lepesek_. It must exist before SetLepesek hands its
    // pointer to the item form.
    lepesek_ = std::make_unique<TBizonylatLepesek>(fajta_, TBizonylatTablak{Fej, Tet, *tetelek_->TzDbfwork, *TzDbfsystem},
                                                   rt_);
    tetelek_->SetLepesek(lepesek_.get());
    Dfej = new platform::TDataSource(this);
    Dfej->setObjectName(QStringLiteral("Dfej"));
    Dfej->SetDataSet(&Fej);
    Dtet = new platform::TDataSource(this);
    Dtet->setObjectName(QStringLiteral("Dtet"));
    Dtet->SetDataSet(&Tet);
    Epites();
    // SafeCall wraps each handler so that a failure inside one does not escape the activation
    // event.
    OnActivate = [this](platform::TForm&) { platform::SafeCall([this] { FormActivate(); }); };
    OnDeactivate = [this](platform::TForm&) { platform::SafeCall([this] { FormDeactivate(); }); };
}

TBizonylatLista::~TBizonylatLista() {
    // The handler captures this, so it is cleared before the list goes away; it is cleared only
    // while the table is open.
    if (Fej.Active()) Fej.SetRecordChangeHandler({});
}

void TBizonylatLista::Gomb(platform::TBitBtn* b, std::function<void()> f) {
    // f is captured by value, so the lambda passed in may be a temporary.
    b->OnClick = [f](QObject*) { platform::SafeCall(f); };
}

void TBizonylatLista::Epites() {
    auto* gyoker = new QVBoxLayout(this);
    // Two rows of narrow buttons, so that the list fits a 1024 px screen:
    // the document and print buttons with the exits, then the navigation.
    auto* gombok = new QHBoxLayout;
    auto* navigacio = new QHBoxLayout;
    // The gomb lambda adds each button to whatever layout sor points at; switching sor to
    // navigacio further down moves the remaining buttons to the second row.
    QHBoxLayout* sor = gombok;
    auto gomb = [&](const char* nev, const QString& felirat, const QString& sugo = {}) {
        auto* b = new platform::TBitBtn(this, QLatin1String(nev), felirat);
        if (!sugo.isEmpty()) b->setToolTip(sugo);
        b->Compact();
        sor->addWidget(b);
        return b;
    };
    BitBtn7 = gomb("BitBtn7", QStringLiteral("Új"), QStringLiteral("Uj számla felvétele"));
    BitBtn3 = gomb("BitBtn3", QStringLiteral("Javít"), QStringLiteral("Számla módositása"));
    BitBtn12 = gomb("BitBtn12", QStringLiteral("Storno"), QStringLiteral("Számla stornózása"));
    lezarogomb = gomb("lezarogomb", QStringLiteral("Z"), QStringLiteral("Bizonylat zárolása Ezt követően nem módosítható."));
    bfizetve = gomb("bfizetve", QStringLiteral("T"),
                    QStringLiteral("Átutalásos számla pénzügyi teljesítésének megadása"));
    BitBtn11 = gomb("BitBtn11", QStringLiteral("R"), QStringLiteral("Bizonylat csökkenti a raktárkészletet."));
    SpeedButton3 = new platform::TSpeedButton(this, QStringLiteral("SpeedButton3"), QStringLiteral("?"));
    SpeedButton3->setToolTip(QStringLiteral("Számla megtekintése képernyőn."));
    SpeedButton3->Compact();
    gombok->addWidget(SpeedButton3);
    // An empty layout between "?" and "Nyomtat" that a kind fills with its own print buttons
    // through NyomtatoGombok().
    nyomtatoGombok_ = new QHBoxLayout;
    gombok->addLayout(nyomtatoGombok_);
    BitBtn4 = gomb("BitBtn4", QStringLiteral("Nyomtat"), QStringLiteral("Számla közvetlen nyomtatása egyenként."));
    BitBtn8 = gomb("BitBtn8", QStringLiteral("x pld számla"), QStringLiteral("Az összes számlapéldány nyomtatása."));
    BitBtn9 = gomb("BitBtn9", QStringLiteral("Szállítólevél"),
                   QStringLiteral("Szállitólevél nyomtatása képernyőre, nyomtatóra."));
    BitBtn13 = gomb("BitBtn13", QStringLiteral("Gar.jegy"));
    gombok->addStretch(1);
    BitBtvege = gomb("BitBtvege", QStringLiteral("Kilépés"));
    BitBtn_megse = gomb("BitBtn_megse", QStringLiteral("Mégse"), QStringLiteral("Kilépés az ablakból érvénytelen adattal."));
    sor = navigacio;
    BitBtn6 = gomb("BitBtn6", QStringLiteral("|<"));
    Bbtup = gomb("Bbtup", QStringLiteral("<<"));
    BitBtn1 = gomb("BitBtn1", QStringLiteral("<"));
    BitBtn2 = gomb("BitBtn2", QStringLiteral(">"));
    bbtpgup = gomb("bbtpgup", QStringLiteral(">>"));
    BitBtn5 = gomb("BitBtn5", QStringLiteral(">|"));
    betuk = new platform::TEdit(this, QStringLiteral("betuk"));
    betuk->setToolTip(QStringLiteral("Bizonylat keresése"));
    betuk->setMaximumWidth(110);
    navigacio->addWidget(betuk);
    navigacio->addStretch(1);
    gyoker->addLayout(gombok);
    gyoker->addLayout(navigacio);

    PageControl1 = new platform::TPageControl(this, QStringLiteral("PageControl1"));
    foLap_ = PageControl1->AddPage(QStringLiteral("TabSheet1"), QStringLiteral("Számlák."));
    DBGrid1 = new platform::TDBGrid(foLap_, QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(Dfej);
    auto* lapElrendezes = new QVBoxLayout(foLap_);
    lapElrendezes->addWidget(DBGrid1, 1);
    DBTeljesitve = new platform::TDBEdit(this, QStringLiteral("DBTeljesitve"));
    DBTeljesitve->SetDataSource(Dfej);
    DBTeljesitve->SetDataField(QStringLiteral("TELJESITVE"));
    DBTeljesitve->setMaximumWidth(110);
    // Hidden until "T" is pressed; bfizetveClick shows and hides it.
    DBTeljesitve->hide();
    gyoker->addWidget(PageControl1, 3);
    gyoker->addWidget(DBTeljesitve);

    LTetelek = new platform::TLabel(this, QStringLiteral("LTetelek"), fajta_.tetelekFelirat);
    gyoker->addWidget(LTetelek);
    DBGrid2 = new platform::TDBGrid(this, QStringLiteral("DBGrid2"));
    DBGrid2->SetReadOnly(true);
    DBGrid2->SetDataSource(Dtet);
    gyoker->addWidget(DBGrid2, 2);
    TetelPanel = new platform::TGroupBox(this, QStringLiteral("TetelPanel"));
    // Label above edit, four columns: narrow enough for a 1024 px screen.
    auto* panel = new QGridLayout(TetelPanel);
    // Each dbedit call takes the next column: after the four edits oszlop is 4, so the two check
    // boxes land in columns 4 and 5 of the edit row.
    int oszlop = 0;
    auto dbedit = [&](const char* nev, const char* mezo, const QString& cim) {
        panel->addWidget(new platform::TLabel(TetelPanel, {}, cim), 0, oszlop);
        auto* e = new platform::TDBEdit(TetelPanel, QLatin1String(nev));
        e->SetDataSource(Dtet);
        e->SetDataField(QLatin1String(mezo));
        panel->addWidget(e, 1, oszlop);
        panel->setColumnStretch(oszlop++, 1);
        return e;
    };
    DBMegj1 = dbedit("DBMegj1", "MEGJEGYZ1", QStringLiteral("Megjegyzés 1."));
    DBMegj2 = dbedit("DBMegj2", "MEGJEGYZ2", QStringLiteral("Megjegyzés 2."));
    DBGyariszam = dbedit("DBGyariszam", "GYARISZAM", QStringLiteral("Gyári szám(ok)"));
    DBGyariszam->SetReadOnly(true);  // set by posting only
    DBGarhonap = dbedit("DBGarhonap", "GARHONAP", QStringLiteral("A garancia időtartama hónapban"));
    DBKeszletbol = new platform::TDBCheckBox(TetelPanel, QStringLiteral("DBKeszletbol"), QStringLiteral("R"));
    DBKeszletbol->SetDataSource(Dtet);
    DBKeszletbol->SetDataField(QStringLiteral("KESZLETBOL"));
    DBKeszletbol->SetReadOnly(true);  // changed by posting only
    DBGarjegy = new platform::TDBCheckBox(TetelPanel, QStringLiteral("DBGarjegy"), QStringLiteral("G"));
    DBGarjegy->SetDataSource(Dtet);
    DBGarjegy->SetDataField(QStringLiteral("K_GARJEGY"));
    panel->addWidget(DBKeszletbol, 1, oszlop);
    panel->addWidget(DBGarjegy, 1, oszlop + 1);
    gyoker->addWidget(TetelPanel);

    Gomb(BitBtn7, [this] { BitBtn7Click(); });
    Gomb(BitBtn3, [this] { BitBtn3Click(); });
    Gomb(BitBtn12, [this] { BitBtn12Click(); });
    Gomb(lezarogomb, [this] { lezarogombClick(); });
    Gomb(bfizetve, [this] { bfizetveClick(); });
    Gomb(BitBtn11, [this] { BitBtn11Click(); });
    Gomb(SpeedButton3, [this] { Nyomtatas(TNyomtatasGomb::Elonezet); });
    Gomb(BitBtn4, [this] { Nyomtatas(TNyomtatasGomb::Egy); });
    Gomb(BitBtn8, [this] { Nyomtatas(TNyomtatasGomb::Peldanyok); });
    Gomb(BitBtn9, [this] { Nyomtatas(TNyomtatasGomb::Szallitolevel); });
    Gomb(BitBtn13, [this] { Nyomtatas(TNyomtatasGomb::Garanciajegy); });
    Gomb(BitBtn6, [this] { Fej.First(); });
    Gomb(BitBtn1, [this] { Fej.Prior(); });
    Gomb(BitBtn2, [this] { Fej.Next(); });
    Gomb(BitBtn5, [this] { Fej.Last(); });
    // "<<" and ">>" move seven headers at a time, clamped by the table at either end.
    Gomb(Bbtup, [this] { Fej.MoveBy(-7); });
    Gomb(bbtpgup, [this] { Fej.MoveBy(7); });
    Gomb(BitBtvege, [this] { SetModalResult(platform::mrOk); });
    Gomb(BitBtn_megse, [this] {
        betuk->SetText(QStringLiteral("XXX"));
        SetModalResult(platform::mrCancel);
    });
    betuk->OnClick = [this](QObject*) { betukClick(); };
    betuk->OnKeyPress = [this](QObject*, QChar& key) {
        if (key == QLatin1Char('\r')) {
            DBGrid1->setFocus();
        } else {
            betukKeyPress(key);
        }
        // The key is swallowed in every case, because betukKeyPress writes the whole search text
        // itself.
        key = QChar();
    };
    DBGrid1->OnDblClick = [this](QObject*) { SetModalResult(platform::mrOk); };
    // Enter or Esc in the grid leaves the list as "Kilépés" does: used as a
    // picker, the highlighted document is the choice.
    DBGrid1->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape) return;
        key = 0;
        SetModalResult(platform::mrOk);
    };
    resize(1010, 680);
}

void TBizonylatLista::FormActivate() {
    // The work, system, item and header tables are opened first, then the list lands on the last
    // header by index 1 before the record-change handler is attached.
    if (!tetelek_->TzDbfwork->Active()) tetelek_->TzDbfwork->Open();
    if (!TzDbfsystem->Active()) TzDbfsystem->Open();
    if (!Tet.Active()) Tet.Open();
    if (!Fej.Active()) Fej.Open();
    Fej.SetOrderTo(1);
    Fej.Last();
    Fej.SetRecordChangeHandler([this] { TetelHatokor(); });
    // In training mode the kind's notice appears when the last document is a training document and
    // the kind has such a notice.
    if (rt_.oktatomod && !fajta_.oktatoLista.isEmpty() && !Fej.IsEmpty() &&
        OktatoBizonylat(Fej.FieldByName(QStringLiteral("KOD"))->AsString()))
        platform::ShowMessage(fajta_.oktatoLista);
}

void TBizonylatLista::FormDeactivate() {
    Fej.SetRecordChangeHandler({});
}

// Bails out unless both tables are open. The code goes to Latin-2, is quoted as an expression
// literal, then comes back to UTF-8, so that any quote in it cannot break the condition. Example:
// header "A-12" with three items. FindExact lands on the first of them and the while condition
// stops after the third. If "A-12" has no items, the filter empties the view; the table being
// empty leaves only the filter.
void TBizonylatLista::TetelHatokor() {
    if (!Tet.Active() || !Fej.Active()) return;
    QString kod = Fej.IsEmpty() ? QString() : Fej.FieldByName(QStringLiteral("KOD"))->AsString().trimmed();
    if (kod.isEmpty()) kod = QStringLiteral("XXX");
    const QString feltetel = QStringLiteral("kod == ") + QString::fromStdString(engine::latin2ToUtf8(
                                                            engine::exprLiteral(engine::utf8ToLatin2(kod.toStdString()))));
    Tet.SetFilterTo(QString());
    Tet.SetWhileTo(QString());
    Tet.SetOrderTo(1);
    if (Tet.RecordCount() > 0) {
        const bool van = Tet.FindExact(kod);
        Tet.SetWhileTo(feltetel);
        if (!van) Tet.SetFilterTo(feltetel);  // no items: nothing in view
    } else {
        Tet.SetFilterTo(feltetel);
    }
    Tet.First();
    PanelAllapot();
}

void TBizonylatLista::PanelAllapot() {
    // A document counts as closed only when LEZARVA holds "L"; an empty table counts as open.
    const bool lezart = !Fej.IsEmpty() && Fej.FieldByName(QStringLiteral("LEZARVA"))->AsString() == QLatin1String("L");
    for (platform::TDBEdit* e : {DBMegj1, DBMegj2, DBGarhonap}) e->SetReadOnly(lezart);
    DBGarjegy->SetReadOnly(lezart);
}

// The handler is detached so that Refresh and the search do not rescope the items at every move.
// CheckBrowseMode first posts or cancels any pending header edit. When kod is empty or no longer
// found, the list falls back to the last header.
void TBizonylatLista::Rendrakas(const QString& kod) {
    Fej.SetRecordChangeHandler({});
    Fej.CheckBrowseMode();
    Fej.Refresh();
    Fej.SetOrderTo(1);
    if (kod.isEmpty() || !Fej.FindExact(kod)) Fej.Last();
    Fej.SetRecordChangeHandler([this] { TetelHatokor(); });
}

// A non-empty refusal means the step never started: there is only the sound and the message, and
// the item form is not shown.
void TBizonylatLista::Szerkesztes(const QString& elutasitas) {
    if (!elutasitas.isEmpty()) {
        rt_.Hang(QStringLiteral("nincs"));
        platform::ShowMessage(elutasitas);
        return;
    }
    QString kod;
    try {
        tetelek_->ShowModal();
        Fej.SetRecordChangeHandler({});  // the items are rescoped once stored
        if (tetelek_->Megerositve()) {
            utolso_ = lepesek_->Mentes();
            kod = utolso_.kod;
            if (!utolso_.uzenet.isEmpty()) platform::ShowMessage(utolso_.uzenet);
        } else {
            lepesek_->Megse();
            utolso_ = TMentes{};
        }
    } catch (...) {
        // Megse is called only if the edit is still open, since Mentes ends the edit itself
        // whether it stored or not. The list is then tidied before the exception goes on.
        if (lepesek_->Szerkesztes() != TSzerkesztes::Nincs) lepesek_->Megse();
        Rendrakas(kod);
        throw;
    }
    // kod stays empty after Mégse or a failed store, so Rendrakas then shows the last header.
    Rendrakas(kod);
}

void TBizonylatLista::BitBtn7Click() {
    // The sign-in check comes first, so Uj is not called at all and nothing is started when nobody
    // is signed in.
    const QString nincs = DolgozoNelkul(rt_);
    Szerkesztes(nincs.isEmpty() ? lepesek_->Uj() : nincs);
}

void TBizonylatLista::BitBtn3Click() {
    const QString nincs = DolgozoNelkul(rt_);
    Szerkesztes(nincs.isEmpty() ? lepesek_->Javitas() : nincs);
}

void TBizonylatLista::BitBtn12Click() {
    const QString nincs = DolgozoNelkul(rt_);
    Szerkesztes(nincs.isEmpty() ? lepesek_->Storno() : nincs);
}

void TBizonylatLista::lezarogombClick() {
    // An empty list or an already closed document returns without asking or any message.
    if (Fej.IsEmpty() || Fej.FieldByName(QStringLiteral("LEZARVA"))->AsString() == QLatin1String("L")) return;
    rt_.Hang(QStringLiteral("kerdes"));
    if (!platform::AskYesNo(QStringLiteral("Biztos hogy a bizonylat lezárható ?"))) return;
    // The lock helper answers a message when the document is busy; then Lezaras did not run.
    const QString foglalt = DokumentumZarral(lepesek_->Tablak(), [this] { lepesek_->Lezaras(); });
    if (!foglalt.isEmpty()) platform::ShowMessage(foglalt);
    PanelAllapot();
}

void TBizonylatLista::bfizetveClick() {
    // "T" toggles: a second press posts the date edit and hides the field again.
    if (!DBTeljesitve->isHidden()) {
        Fej.CheckBrowseMode();
        DBTeljesitve->hide();
        return;
    }
    if (Fej.IsEmpty()) return;
    // Today's date is filled in only when TELJESITVE is empty, and the header then stays in edit
    // state until the second press posts it.
    if (Fej.FieldByName(QStringLiteral("TELJESITVE"))->IsNull()) {
        Fej.Edit();
        Fej.FieldByName(QStringLiteral("TELJESITVE"))->SetAsDate(QDate::currentDate());
    }
    DBTeljesitve->show();
    DBTeljesitve->setFocus();
}

void TBizonylatLista::BitBtn11Click() {
    if (Fej.IsEmpty()) return;
    const QString foglalt = DokumentumZarral(lepesek_->Tablak(), [this] { lepesek_->RValtas(); });
    if (!foglalt.isEmpty()) {
        platform::ShowMessage(foglalt);
        return;
    }
    // Reached only when the lock was obtained and the flag was actually inverted.
    platform::ShowMessage(QString::fromUtf8(kRUzenet));
}

void TBizonylatLista::Nyomtatas(TNyomtatasGomb gomb) {
    if (Fej.IsEmpty()) return;
    // Without the kind's print hook, every print button ends here with a message.
    if (!fajta_.nyomtatas) {
        platform::ShowMessage(QStringLiteral("A nyomtatás ebben a változatban még nem érhető el."));
        return;
    }
    // Posts any pending header edit, such as a TELJESITVE date, before printing reads the record.
    Fej.CheckBrowseMode();
    // Printing counts the copies and closes the document: under its lock.
    const QString foglalt = DokumentumZarral(lepesek_->Tablak(), [&] { fajta_.nyomtatas(gomb, *Dfej, *Dtet); });
    if (!foglalt.isEmpty()) platform::ShowMessage(foglalt);
    // Refresh picks up the copy count and closed flag written by printing; PanelAllapot then locks
    // the item panel if the document got closed.
    Fej.Refresh();
    PanelAllapot();
}

// Clicking the search box pre-fills it with the business year and a hyphen, ready for the rest of
// a document number.
void TBizonylatLista::betukClick() { betuk->SetText(rt_.aktev + QLatin1Char('-')); }

void TBizonylatLista::betukKeyPress(QChar key) {
    if (!key.isPrint()) return;
    QString szoveg = betuk->Text() + key.toUpper();
    // Each printable key is appended in upper case and the header table is searched for the whole
    // text. Example: "K-1" plus '2' gives "K-12"; if no header is found, or the text would exceed
    // 8 characters, there is a sound and the box starts over empty.
    if (szoveg.size() > 8 || !Fej.Find(szoveg)) {
        rt_.Hang(QStringLiteral("nincs"));
        szoveg.clear();
    }
    betuk->SetText(szoveg);
}

}  // namespace documents
