/*
 * Builds and drives the modal item form of a document kind: a header block of plain edits, a grid
 * bound to the kind's work table, a per-item panel, totals and the closing buttons. Header values
 * travel between the controls and lepesek_ through FejbolMezokbe and MezokbolFejbe, and each
 * handler that lets the steps act saves the controls first and reloads them afterwards. Item
 * changes go through SorModosit, which reads the current row into a TTetelSor, changes it,
 * recomputes its exemption code and posts it. Enter in the grid is dispatched by column, so entry
 * runs from article number to quantity, unit price, discount and the next row. lepesek_ must be
 * set before these handlers run, because most of them dereference it.
 */
#include "documents/bizonylat_tetelek.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/Uadat.h"
#include "data/runtime.h"
#include "documents/munkatabla.h"
#include "documents/szamozas.h"
#include "platform/dialogs.h"
#include "platform/field.h"
#include "platform/format_text.h"

namespace documents {
namespace {

// Both showing and parsing use this pattern, so a date written by DatumSzoveg parses back
// unchanged in MezokbolFejbe.
const QString kDatumMinta = QStringLiteral("yyyy.MM.dd");

// An invalid (null) date shows as empty text, and empty text parses back to an invalid date, so an
// empty date field round-trips.
QString DatumSzoveg(const QDate& d) { return d.isValid() ? d.toString(kDatumMinta) : QString(); }

const char kKilepesUzenet[] =
    "Kilépéskor használja az OK vagy Mégse gombokat.\r Bizonylat felvitel,módosítás esetén,\raz adatmegjelnitő "
    "ablak jobb felső sarkában lévő X megnyomása\regyenértékü a mégse gomb megnyomásával.";

}  // namespace

TBizonylatTetelek::TBizonylatTetelek(const TBizonylatFajta& fajta, data::TRuntime& runtime, QWidget* owner)
    : platform::TForm(owner), fajta_(fajta), rt_(runtime) {
    SetName(fajta.tetelNev);
    SetCaption(fajta.tetelFelirat);
    TzDbfwork = new dataset::TTzDbf(this);
    // section keeps the text before the first dot, so a work file "abc.dbf" gives the name
    // "TzDbfabc".
    TzDbfwork->SetName(QStringLiteral("TzDbf") + QString::fromLatin1(fajta.work).section(QLatin1Char('.'), 0, 0));
    TzDbfwork->ShowProgress = false;
    data::BindToCatalogue(*TzDbfwork, fajta.work, rt_);
    // The calculated fields are declared before OnCalcFields is set, and that handler fills each
    // one for every record.
    new platform::TIntegerField(TzDbfwork, QStringLiteral("ssz"), platform::fkCalculated);
    new platform::TFloatField(TzDbfwork, QStringLiteral("szertek"), platform::fkCalculated);
    for (const char* n : {"ckeszletbol", "ck_garjegy", "cbizomanyos"})
        new platform::TStringField(TzDbfwork, QLatin1String(n), 1, platform::fkCalculated);
    TzDbfwork->OnCalcFields = [](platform::TDataSet& ds) {
        // ssz is the record number, so the third row shows 3.
        ds.FieldByName(QStringLiteral("ssz"))->SetAsInteger(ds.RecNo());
        // szertek is quantity times unit price: KESZLET 2 and EGYSEGAR 150 give 300.
        ds.FieldByName(QStringLiteral("szertek"))
            ->SetAsFloat(ds.FieldByName(QStringLiteral("KESZLET"))->AsFloat() *
                         ds.FieldByName(QStringLiteral("EGYSEGAR"))->AsFloat());
        // Each flag column shows its letter when the flag is set and "-" otherwise: KESZLETBOL
        // true gives "R".
        auto jel = [&](const char* mezo, const char* cel, const char* betu) {
            const bool be = MezoLogikai(ds, mezo);  // a kind's work table may lack the flag
            ds.FieldByName(QLatin1String(cel))->SetAsString(be ? QLatin1String(betu) : QStringLiteral("-"));
        };
        jel("KESZLETBOL", "ckeszletbol", "R");
        jel("K_GARJEGY", "ck_garjegy", "G");
        jel("BIZOMANYOS", "cbizomanyos", "B");
    };
    Dwork = new platform::TDataSource(this);
    Dwork->setObjectName(QStringLiteral("Dwork"));
    Dwork->SetDataSet(TzDbfwork);
    Epites();
    // Every activation reloads the header and the customer through FormActivate, wrapped in
    // SafeCall like every other handler here.
    OnActivate = [this](platform::TForm&) { platform::SafeCall([this] { FormActivate(); }); };
    OnClose = [this](platform::TForm&, platform::TCloseAction&) {
        // OKClick and MegseClick set lezaras_ before SetModalResult, so a close they start skips
        // the message.
        if (lezaras_) return;
        megerositve_ = false;  // leaving any other way counts as Mégse
        platform::ShowMessage(QString::fromUtf8(kKilepesUzenet));
    };
}

// The work table is closed with the form.
TBizonylatTetelek::~TBizonylatTetelek() { TzDbfwork->Close(); }

// Lays the form out from top to bottom: header grid, item grid (which takes the spare height),
// per-item panel, check-box row, the kind's button row, totals and the command buttons. It then
// wires the click, key and double-click handlers.
void TBizonylatTetelek::Epites() {
    auto* gyoker = new QVBoxLayout(this);
    auto* fejRacs = fejRacs_ = new QGridLayout;
    // A width of 0 leaves the edit without a maximum width.
    auto edit = [this](const char* nev, int szeles = 0) {
        auto* e = new platform::TEdit(this, QLatin1String(nev));
        if (szeles) e->setMaximumWidth(szeles);
        return e;
    };
    auto gomb = [this](const char* nev, const QString& felirat) { return new platform::TBitBtn(this, QLatin1String(nev), felirat); };
    // A caption names its field as buddy, so that it can hide with it.
    auto cimke = [this](const QString& t, QWidget* mezo = nullptr) {
        auto* l = new platform::TLabel(this, {}, t);
        if (mezo) l->setBuddy(mezo);
        return l;
    };
    // The document number and the customer fields are read-only; they change only through the
    // steps, for instance through VevoBeallit after a pick.
    KOD = edit("KOD", 110);
    KOD->SetReadOnly(true);
    AVKOD = edit("AVKOD", 60);
    AVKOD->SetReadOnly(true);
    AVNEV = edit("AVNEV");
    AVNEV->SetReadOnly(true);
    AVCIM = edit("AVCIM");
    AVCIM->SetReadOnly(true);
    DATUM = edit("DATUM", 100);
    TELJ_DAT = edit("TELJ_DAT", 100);
    FIZ_HAT = edit("FIZ_HAT", 100);
    DCSEKKSZAM = edit("DCSEKKSZAM", 160);
    VALUTAKOD = edit("VALUTAKOD", 50);
    KEDVEZMENY = edit("KEDVEZMENY", 40);
    UIKOD = edit("UIKOD", 50);
    FIZMOD = new platform::TComboBox(this, QStringLiteral("FIZMOD"), platform::csDropDownList);
    FIZMOD->SetItems({QStringLiteral("Készpénz"), QStringLiteral("Átutalás"), QStringLiteral("FAH")});
    EGYEDIVEVO = new platform::TCheckBox(this, QStringLiteral("EGYEDIVEVO"),
                                         QStringLiteral("Az eladott anyagok csökentik a raktárkészletet."));
    BitBtnVevok = gomb("BitBtnVevok", QStringLiteral("&Vevők"));
    BitBtnTetelek = gomb("BitBtnTetelek", QStringLiteral("&Tételek"));
    BitBtnPenzugy = gomb("BitBtnPenzugy", QStringLiteral("&Pénzügyi adatok"));
    BitBtnDolgozo = gomb("BitBtnDolgozo", QStringLiteral("&Dolgozó"));
    Larkategoria = new platform::TLabel(this, QStringLiteral("Larkategoria"), QStringLiteral("Ismeretlen árkategoria"));
    // Columns 0–1 hold caption and value on the left and columns 3–6 the right-hand side; column 2
    // holds only the customer button in row 0.
    int r = 0;
    fejRacs->addWidget(cimke(QStringLiteral("Bizonylatszám:")), r, 0);
    fejRacs->addWidget(KOD, r, 1);
    fejRacs->addWidget(BitBtnVevok, r, 2);
    fejRacs->addWidget(AVKOD, r, 3);
    fejRacs->addWidget(AVNEV, r, 4, 1, 3);
    ++r;
    fejRacs->addWidget(cimke(QStringLiteral("Számla kelte:")), r, 0);
    fejRacs->addWidget(DATUM, r, 1);
    fejRacs->addWidget(cimke(QStringLiteral("Cím:"), AVCIM), r, 3);
    fejRacs->addWidget(AVCIM, r, 4, 1, 3);
    ++r;
    fejRacs->addWidget(cimke(QStringLiteral("Teljesítés dátuma:"), TELJ_DAT), r, 0);
    fejRacs->addWidget(TELJ_DAT, r, 1);
    fejRacs->addWidget(cimke(QStringLiteral("Fizetés módja:"), FIZMOD), r, 3);
    fejRacs->addWidget(FIZMOD, r, 4);
    fejRacs->addWidget(cimke(QStringLiteral("Eredet bizonylat:"), DCSEKKSZAM), r, 5);
    fejRacs->addWidget(DCSEKKSZAM, r, 6);
    ++r;
    fejRacs->addWidget(cimke(QStringLiteral("Fizetési határidő:"), FIZ_HAT), r, 0);
    fejRacs->addWidget(FIZ_HAT, r, 1);
    fejRacs->addWidget(cimke(QStringLiteral("Deviza:"), VALUTAKOD), r, 3);
    fejRacs->addWidget(VALUTAKOD, r, 4);
    fejRacs->addWidget(cimke(QStringLiteral("Kedv. %:"), KEDVEZMENY), r, 5);
    fejRacs->addWidget(KEDVEZMENY, r, 6);
    ++r;
    fejRacs->addWidget(BitBtnDolgozo, r, 0);
    fejRacs->addWidget(UIKOD, r, 1);
    fejRacs->addWidget(EGYEDIVEVO, r, 3, 1, 2);
    fejRacs->addWidget(Larkategoria, r, 5, 1, 2);
    gyoker->addLayout(fejRacs);

    DBGrid1 = new platform::TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(Dwork);
    // Oszlopok runs after the data source is set, so the columns are bound to the work table's
    // fields.
    Oszlopok();
    gyoker->addWidget(DBGrid1, 1);

    auto* panel = new QHBoxLayout;
    // dbedit works like edit but binds the control to a field of the current work row through
    // Dwork.
    auto dbedit = [&](const char* nev, const char* mezo, int szeles) {
        auto* e = new platform::TDBEdit(this, QLatin1String(nev));
        e->SetDataSource(Dwork);
        e->SetDataField(QLatin1String(mezo));
        if (szeles) e->setMaximumWidth(szeles);
        return e;
    };
    DBMegj1 = dbedit("DBMegj1", "MEGJEGYZ1", 0);
    DBMegj2 = dbedit("DBMegj2", "MEGJEGYZ2", 0);
    DBMegj1->setMinimumWidth(120);
    DBMegj2->setMinimumWidth(120);
    DBGyariszam = dbedit("DBGyariszam", "GYARISZAM", 160);
    DBGyariszam->SetReadOnly(true);  // set by posting only
    DBGarhonap = dbedit("DBGarhonap", "GARHONAP", 40);
    DBKeszletbol = new platform::TDBCheckBox(
        this, QStringLiteral("DBKeszletbol"), QStringLiteral("A számlán szerplő tétel csökkenti a raktári készletet"));
    DBKeszletbol->SetDataSource(Dwork);
    DBKeszletbol->SetDataField(QStringLiteral("KESZLETBOL"));
    DBGarjegy = new platform::TDBCheckBox(this, QStringLiteral("DBGarjegy"),
                                          QStringLiteral("Az alkatrészről garanciajegyet kell adni"));
    DBGarjegy->SetDataSource(Dwork);
    DBGarjegy->SetDataField(QStringLiteral("K_GARJEGY"));
    panel->addWidget(cimke(QStringLiteral("Megj.:"), DBMegj1));
    panel->addWidget(DBMegj1, 2);
    panel->addWidget(DBMegj2, 2);
    panel->addWidget(cimke(QStringLiteral("Gyári sz.:"), DBGyariszam));
    panel->addWidget(DBGyariszam, 1);
    panel->addWidget(cimke(QStringLiteral("Gar. hó:"), DBGarhonap));
    panel->addWidget(DBGarhonap);
    gyoker->addLayout(panel);
    // The two long check boxes get a row of their own (1024 px screens).
    auto* jelolok = new QHBoxLayout;
    jelolok->addWidget(DBKeszletbol);
    jelolok->addWidget(DBGarjegy);
    jelolok->addStretch(1);
    gyoker->addLayout(jelolok);

    // The kind's own buttons, then the totals on a row below them.
    gombSor_ = new QHBoxLayout;
    // The kind's row is nested with a trailing stretch, so buttons added through GombSor stay
    // left-aligned.
    auto* gombSorDoboz = new QHBoxLayout;
    gombSorDoboz->addLayout(gombSor_);
    gombSorDoboz->addStretch(1);
    gyoker->addLayout(gombSorDoboz);
    auto* lent = new QHBoxLayout;
    lent->addStretch(1);
    // The totals are read-only and written only by OsszesitesMutat.
    SZAMLFT = edit("SZAMLFT", 110);
    AFA_ERTEK = edit("AFA_ERTEK", 110);
    SZAMLFT->SetReadOnly(true);
    AFA_ERTEK->SetReadOnly(true);
    // Lbrutto starts with the bare caption; OsszesitesMutat appends the gross total to it.
    Lbrutto = new platform::TLabel(this, QStringLiteral("Lbrutto"), bruttoFelirat);
    LAfaAlap = new platform::TLabel(this, QStringLiteral("LAfaAlap"), QStringLiteral("AFA alap"));
    LAfa = new platform::TLabel(this, QStringLiteral("LAfa"), QStringLiteral("AFA"));
    lent->addWidget(LAfaAlap);
    lent->addWidget(SZAMLFT);
    lent->addWidget(LAfa);
    lent->addWidget(AFA_ERTEK);
    lent->addWidget(Lbrutto);
    gyoker->addLayout(lent);
    auto* gombok = new QHBoxLayout;
    BitBtnOK = gomb("BitBtnOK", QStringLiteral("&OK"));
    BitBtnOK->setToolTip(QStringLiteral("Megnyomása esetén a számla\r\nadatai véglegsítődnek."));
    BitBtnMegse = gomb("BitBtnMegse", QStringLiteral("Mégse"));
    BitBtnMegse->setToolTip(
        QStringLiteral("A teljes számla kitöltése,\r\nmódosítása megszakad, és \r\nérvénytelené válik."));
    BitBtnMennyi = gomb("BitBtnMennyi", QStringLiteral("Mennyi ?"));
    BitBtnSorTorles = gomb("BitBtnSorTorles", QStringLiteral("Sor törlése"));
    for (auto* b : {BitBtnTetelek, BitBtnPenzugy, BitBtnMennyi, BitBtnSorTorles}) gombok->addWidget(b);
    gombok->addStretch(1);
    gombok->addWidget(BitBtnOK);
    gombok->addWidget(BitBtnMegse);
    gyoker->addLayout(gombok);

    // Each button handler runs inside SafeCall.
    auto kattint = [](platform::TBitBtn* b, std::function<void()> f) {
        b->OnClick = [f](QObject*) { platform::SafeCall(f); };
    };
    kattint(BitBtnVevok, [this] { VevokClick(); });
    kattint(BitBtnDolgozo, [this] { DolgozoClick(); });
    // Tételek and Pénzügyi adatok only move the focus, to the grid and to the completion date.
    kattint(BitBtnTetelek, [this] { DBGrid1->setFocus(); });
    kattint(BitBtnPenzugy, [this] { TELJ_DAT->setFocus(); });
    kattint(BitBtnMennyi, [this] { MennyiClick(); });
    kattint(BitBtnSorTorles, [this] { SorTorlesClick(); });
    kattint(BitBtnOK, [this] { OKClick(); });
    kattint(BitBtnMegse, [this] { MegseClick(); });
    DBGrid1->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        // Only Return is handled; it is consumed (key set to 0) before TetelEnter runs, and any
        // other key passes through untouched.
        if (key != Qt::Key_Return) return;
        key = 0;
        platform::SafeCall([this] { TetelEnter(); });
    };
    DBGrid1->OnDblClick = [this](QObject*) { platform::SafeCall([this] { TetelEnter(); }); };
    resize(1010, 640);
}

// The default column layout. Its order matches the Oszlop enum and the field table in OszlopHelye.
// KOD has width 0 and is hidden.
void TBizonylatTetelek::Oszlopok() {
    OszlopokBeallitasa({{"KOD", "", 0},
                        {"ssz", "Ssz.", 30},
                        {"CIKKSZAM", "Cikkszám", 95},
                        {"NEV", "Termék,szolgáltatás megnevezése.", 220},
                        {"ITJ", "VTSZ", 60},
                        {"AFA", "ÁFA", 40},
                        {"AFANEV", "0 ért", 35},
                        {"KESZLET", "Ela.me.", 60},
                        {"MEGYSEG", "M.e.", 35},
                        {"EGYSEGAR", "Egységár", 80},
                        {"szertek", "Érték", 90},
                        {"KEDVEZMENY", "K.%", 40},
                        {"GYARIKOD", "Gyári szám(ok)", 90},
                        {"ckeszletbol", "R", 18},
                        {"ck_garjegy", "G", 18},
                        {"cbizomanyos", "B", 18},
                        {"AFAKOD", "0% kód", 55}});
}

void TBizonylatTetelek::OszlopokBeallitasa(const std::vector<TOszlopLeiras>& oszlopok) {
    // The existing columns are cleared first, so a kind can call this again with its own list.
    DBGrid1->ClearColumns();
    for (const TOszlopLeiras& o : oszlopok) {
        platform::TColumn* c = DBGrid1->AddColumn(QLatin1String(o.mezo), QString::fromUtf8(o.cim), o.szeles);
        if (o.szeles == 0) c->SetVisible(false);
        // Fields named from a lowercase letter upward are read-only, as are the calculated ones,
        // and so is KOD. "ssz" is read-only; "CIKKSZAM" stays editable.
        if (QByteArray(o.mezo).at(0) >= 'a' || QByteArray(o.mezo) == "KOD") c->SetReadOnly(true);
    }
}

// Fills every header control from the step's values and refreshes the totals. Dates go through
// DatumSzoveg, and the discount through QString::number, so 10 shows as "10" and 12.5 as "12.5".
void TBizonylatTetelek::FejbolMezokbe() {
    const TBizonylatLepesek& l = *lepesek_;
    KOD->SetText(l.Szoveg(QStringLiteral("KOD")));
    AVKOD->SetText(l.Szoveg(QStringLiteral("AVKOD")));
    AVNEV->SetText(l.Szoveg(QStringLiteral("AVNEV")));
    AVCIM->SetText(l.Szoveg(QStringLiteral("AVCIM")));
    DATUM->SetText(DatumSzoveg(l.Datum(QStringLiteral("DATUM"))));
    TELJ_DAT->SetText(DatumSzoveg(l.Datum(QStringLiteral("TELJ_DAT"))));
    FIZ_HAT->SetText(DatumSzoveg(l.Datum(QStringLiteral("FIZ_HAT"))));
    FIZMOD->SetText(l.Szoveg(QStringLiteral("FIZMOD")));
    DCSEKKSZAM->SetText(l.Szoveg(QStringLiteral("DCSEKKSZAM")));
    VALUTAKOD->SetText(l.Szoveg(QStringLiteral("VALUTAKOD")));
    KEDVEZMENY->SetText(QString::number(l.Szam(QStringLiteral("KEDVEZMENY"))));
    UIKOD->SetText(l.Szoveg(QStringLiteral("UIKOD")));
    EGYEDIVEVO->SetChecked(l.Logikai(QStringLiteral("EGYEDIVEVO")));
    OsszesitesMutat();
}

// Writes back only the controls the user can edit. KOD and the customer fields are left out
// because they are read-only here. A date whose trimmed text does not match the pattern is stored
// as an invalid date.
void TBizonylatTetelek::MezokbolFejbe() {
    TBizonylatLepesek& l = *lepesek_;
    auto datum = [&](const char* mezo, platform::TEdit* e) {
        l.Beallit(QLatin1String(mezo), QDate::fromString(e->Text().trimmed(), kDatumMinta));
    };
    datum("DATUM", DATUM);
    datum("TELJ_DAT", TELJ_DAT);
    datum("FIZ_HAT", FIZ_HAT);
    l.Beallit(QStringLiteral("FIZMOD"), FIZMOD->Text());
    l.Beallit(QStringLiteral("DCSEKKSZAM"), DCSEKKSZAM->Text());
    l.Beallit(QStringLiteral("VALUTAKOD"), VALUTAKOD->Text());
    double kedv = 0;
    // The parse result is not checked; kedv is initialised to 0 first.
    platform::TryStrToFloat(KEDVEZMENY->Text(), kedv);
    l.Beallit(QStringLiteral("KEDVEZMENY"), kedv);
    l.Beallit(QStringLiteral("UIKOD"), UIKOD->Text());
    l.Beallit(QStringLiteral("EGYEDIVEVO"), EGYEDIVEVO->Checked());
}

void TBizonylatTetelek::DatumEll() {
    // Each date text is replaced by what rt_.datumell returns for it, and each call gets its own
    // error text.
    TELJ_DAT->SetText(rt_.datumell(TELJ_DAT->Text(), QStringLiteral("Hibás a teljesités dátuma")));
    DATUM->SetText(rt_.datumell(DATUM->Text(), QStringLiteral("Hibás a számla kelte datuma")));
    FIZ_HAT->SetText(rt_.datumell(FIZ_HAT->Text(), QStringLiteral("Hibás a fizetési határidö dátuma")));
}

// Runs on every activation. It clears both closing flags and does nothing more without steps. It
// then opens the work table if needed, loads and checks the header, looks up the customer for the
// price category and puts the cursor on the first row's article-number column.
void TBizonylatTetelek::FormActivate() {
    megerositve_ = false;
    lezaras_ = false;
    if (!lepesek_) return;
    if (!TzDbfwork->Active()) TzDbfwork->Open();
    // The kind's training messages appear only in training mode, and only when OktatoBizonylat
    // accepts the document code.
    if (rt_.oktatomod && OktatoBizonylat(lepesek_->Szoveg(QStringLiteral("KOD"))))
        for (const QString& uzenet : lepesek_->Fajta().oktatoTetelek) platform::ShowMessage(uzenet);
    FejbolMezokbe();
    DatumEll();
    vevo_.reset();
    arkategoria_ = QStringLiteral("1");
    const QString avkod = lepesek_->Szoveg(QStringLiteral("AVKOD"));
    // Without a customer code or a look-up hook, vevo_ stays empty and the caption reports an
    // unknown category.
    if (!avkod.isEmpty() && valasztok.vevoKereses) vevo_ = valasztok.vevoKereses(avkod);
    // A found customer with no category of its own keeps the default "1".
    if (vevo_ && !vevo_->arkategori.isEmpty()) arkategoria_ = vevo_->arkategori;
    Larkategoria->SetCaption(vevo_ ? QStringLiteral("Árkategória: ") + arkategoria_
                                   : QStringLiteral("Ismeretlen árkategoria"));
    TzDbfwork->First();
    DBGrid1->SetSelectedIndex(OszlopHelye(kCikkszam));
}

// The controls are saved first, so the step sees the current edits, and reloaded afterwards, so
// anything the step changed shows. An empty answer means success; any other answer gets a sound
// and is shown as a message.
void TBizonylatTetelek::Atvetel(const std::function<QString()>& lepes) {
    MezokbolFejbe();
    const QString hiba = lepes();
    FejbolMezokbe();
    TzDbfwork->First();
    if (!hiba.isEmpty()) {
        rt_.Hang(QStringLiteral("nincs"));
        platform::ShowMessage(hiba);
    }
}

// Uses the same save, apply and reload order as Atvetel. Unlike FormActivate, the caption always
// names a category here, falling back to "1".
void TBizonylatTetelek::VevoBeallit(const TVevo& v, bool valasztott) {
    MezokbolFejbe();
    lepesek_->VevoBeallitas(v);
    FejbolMezokbe();
    vevo_ = v;
    arkategoria_ = v.arkategori.isEmpty() ? QStringLiteral("1") : v.arkategori;
    Larkategoria->SetCaption(QStringLiteral("Árkategória: ") + arkategoria_);
    if (valasztott) DCSEKKSZAM->setFocus();
}

void TBizonylatTetelek::VevokClick() {
    if (!valasztok.vevoValasztas) return;
    // The picker starts from the trimmed current code. Cancelling leaves the header as it was, and
    // the focus still moves on.
    if (auto v = valasztok.vevoValasztas(AVKOD->Text().trimmed())) VevoBeallit(*v, true);
    DCSEKKSZAM->setFocus();
}

void TBizonylatTetelek::DolgozoClick() {
    if (!valasztok.dolgozoValasztas) return;
    // A chosen employee code is stored as UIKOD between a save and a reload of the header
    // controls.
    if (auto k = valasztok.dolgozoValasztas(UIKOD->Text().trimmed())) {
        MezokbolFejbe();
        lepesek_->Beallit(QStringLiteral("UIKOD"), *k);
        FejbolMezokbe();
    }
    DCSEKKSZAM->setFocus();
}

void TBizonylatTetelek::SorModosit(const std::function<void(TTetelSor&)>& f) {
    // Any pending grid edit is posted first, so SorOlvasas reads the values the user just typed.
    TzDbfwork->CheckBrowseMode();
    TTetelSor s = SorOlvasas(*TzDbfwork);
    // The line's sequence number is cleared before f sees the line.
    s.sorszam = 0;
    f(s);
    // A 0 % line keeps its code or takes the one its VAT class stands for;
    // a line with a rate has none.
    s.afakod = SorAfaKodja(s.afa, s.afakod, QString(), s.afanev);
    // The row is written back as a whole and posted at once, which also recalculates ssz, szertek
    // and the flag letters.
    TzDbfwork->Edit();
    SorIras(*TzDbfwork, s);
    TzDbfwork->Post();
}

// Enter on the code of a 0 % line: the register as picker; a line with a
// rate has no code.
void TBizonylatTetelek::AfaKodEnter() {
    TzDbfwork->CheckBrowseMode();
    const TTetelSor s = SorOlvasas(*TzDbfwork);
    // A line with a nonzero rate is refused with a message and left unchanged.
    if (s.afa != 0) {
        platform::ShowMessage(QStringLiteral("Mentességi kód csak 0%-os tételhez tartozhat."));
        return;
    }
    if (!valasztok.afaKodValasztas) return;
    // The picker starts from the line's current code; a cancelled pick leaves the row unchanged.
    if (const std::optional<QString> kod = valasztok.afaKodValasztas(s.afakod))
        SorModosit([&](TTetelSor& sor) { sor.afakod = *kod; });
}

// Completes the typed article number and writes it back if completion changed it. It tries the
// exact look-up first and falls back to the picker with the completed text, even when that text is
// empty. A found article fills the line; otherwise the focus goes to OK. In both cases the
// selection ends on the quantity column.
void TBizonylatTetelek::CikkszamEnter() {
    TzDbfwork->CheckBrowseMode();
    const QString beirt = TzDbfwork->FieldByName(QStringLiteral("CIKKSZAM"))->AsString().trimmed();
    const QString teljes = TeljesCikkszam(beirt);
    if (teljes != beirt) SorModosit([&](TTetelSor& s) { s.cikkszam = teljes; });
    std::optional<TCikk> c;
    if (!teljes.isEmpty() && valasztok.cikkKereses) c = valasztok.cikkKereses(teljes);
    if (!c && valasztok.cikkValasztas) c = valasztok.cikkValasztas(teljes);
    // The piece handed over: a main-warehouse line of the article.
    std::optional<TTetelSor> raktarSor;
    if (c && valasztok.raktarSorValasztas) raktarSor = valasztok.raktarSorValasztas(c->kod);
    if (c) {
        double kedv = 0;
        platform::TryStrToFloat(KEDVEZMENY->Text(), kedv);
        // Without steps, the document code passed on is empty.
        const QString kod = lepesek_ ? lepesek_->Szoveg(QStringLiteral("KOD")) : QString();
        SorModosit([&](TTetelSor& s) {
            CikkbolKitolt(s, *c, arkategoria_, kedv, vevo_, kod);
            if (!fajta_.tamSzabaly) {
                s.afanev = c->afanev;
                // The line's old code is not passed on, so only the article's code and the VAT
                // name decide the new one.
                s.afakod = SorAfaKodja(s.afa, QString(), c->afakod, s.afanev);
            }
            // The warehouse line's values override only when the filled line draws from stock.
            if (raktarSor && s.keszletbol) {
                s.kGarjegy = raktarSor->kGarjegy;
                s.garhonap = raktarSor->garhonap;
                s.keszletbol = raktarSor->keszletbol;
                s.gyariszam = raktarSor->gyariszam;
                s.bizomanyos = raktarSor->bizomanyos;
            }
        });
    } else {
        BitBtnOK->setFocus();
    }
    DBGrid1->SetSelectedIndex(OszlopHelye(kKeszlet));
}

// Finds a column by field name in a table indexed by the enum, so the table order must match the
// enum: kKeszlet is 7 and maps to "KESZLET". If the grid does not show the field, the enum value
// itself is returned.
int TBizonylatTetelek::OszlopHelye(Oszlop o) const {
    static const char* const mezok[] = {"KOD",      "ssz",        "CIKKSZAM", "NEV",         "ITJ",        "AFA",
                                        "AFANEV",   "KESZLET",    "MEGYSEG",  "EGYSEGAR",    "szertek",    "KEDVEZMENY",
                                        "GYARIKOD", "ckeszletbol", "ck_garjegy", "cbizomanyos", "AFAKOD"};
    const QString mezo = QLatin1String(mezok[o]);
    for (int i = 0; i < DBGrid1->ColumnCount(); ++i)
        if (DBGrid1->Columns(i)->FieldName() == mezo) return i;
    return o;
}

// Dispatches Enter by the selected column and moves the selection on. Quantity goes to unit price,
// and unit price (through ArBeirva) goes to discount. Discount (through KedvezmenyAlkalmaz)
// recomputes the totals and goes to the next row's ssz column.
void TBizonylatTetelek::TetelEnter() {
    const int oszlop = DBGrid1->SelectedIndex();
    if (oszlop == OszlopHelye(kKedvezmeny)) {
        SorModosit(KedvezmenyAlkalmaz);
        MennyiClick();
        TzDbfwork->Next();
        DBGrid1->SetSelectedIndex(OszlopHelye(kSsz));
    } else if (oszlop == OszlopHelye(kEgysegar)) {
        SorModosit(ArBeirva);
        DBGrid1->SetSelectedIndex(OszlopHelye(kKedvezmeny));
    } else if (oszlop == OszlopHelye(kKeszlet)) {
        // An empty change still posts the row and recomputes its exemption code.
        SorModosit([](TTetelSor&) {});
        DBGrid1->SetSelectedIndex(OszlopHelye(kEgysegar));
    } else if (oszlop == OszlopHelye(kCikkszam)) {
        CikkszamEnter();
    } else if (oszlop == OszlopHelye(kAfakod)) {
        AfaKodEnter();
    }
    // A selection at or left of the article number is pulled onto it: after a discount the ssz
    // column (1) is at most the article-number column (2), so entry resumes at 2.
    if (DBGrid1->SelectedIndex() <= OszlopHelye(kCikkszam)) DBGrid1->SetSelectedIndex(OszlopHelye(kCikkszam));
}

void TBizonylatTetelek::OsszesitesMutat() {
    // Shows the step's net and VAT totals with two decimals, and their sum with thousands grouping
    // after the caption. Net 1000 and VAT 270 give 1000.00, 270.00 and a gross total of 1270 with
    // grouping.
    if (!lepesek_) return;
    const double netto = lepesek_->Szam(QStringLiteral("SZAMLFT")), afa = lepesek_->Szam(QStringLiteral("AFA_ERTEK"));
    SZAMLFT->SetText(platform::FormatFloat(QStringLiteral("0.00"), netto));
    AFA_ERTEK->SetText(platform::FormatFloat(QStringLiteral("0.00"), afa));
    Lbrutto->SetCaption(bruttoFelirat + platform::FormatFloat(QStringLiteral("#,##0.00"), netto + afa));
}

void TBizonylatTetelek::MennyiClick() {
    rt_.Uzenetbe(QStringLiteral("Összesítés folyamatban..."));
    // The controls are saved first, so the totals use the discount and other header edits as they
    // stand now.
    MezokbolFejbe();
    lepesek_->Osszesites();
    OsszesitesMutat();
    rt_.Uzenetki();
}

// Deletes the current row and packs the table, then appends an empty row with the same document
// code, so the row count stays the same. Going back to the old record number lands on the row that
// moved up into that place.
void TBizonylatTetelek::SorTorlesClick() {
    TzDbfwork->CheckBrowseMode();
    const int sor = TzDbfwork->RecNo();
    const QString kod = TzDbfwork->FieldByName(QStringLiteral("KOD"))->AsString();
    TzDbfwork->Delete();
    TzDbfwork->Pack();
    TzDbfwork->Append();
    TzDbfwork->FieldByName(QStringLiteral("KOD"))->SetAsString(kod);
    TzDbfwork->Post();
    TzDbfwork->Go(sor);
}

void TBizonylatTetelek::OKClick() {
    // The header is saved twice: once before DatumEll, which may rewrite the date texts, and once
    // after it, so the corrected dates are the ones stored.
    MezokbolFejbe();
    DatumEll();
    MezokbolFejbe();
    lepesek_->Osszesites();
    OsszesitesMutat();
    if (rt_.allapotsorMutat) rt_.allapotsorMutat(QStringLiteral("Adatbevitel vége"));
    // Both flags are set before SetModalResult, so OnClose sees lezaras_ and skips the exit
    // message.
    megerositve_ = true;
    lezaras_ = true;
    SetModalResult(platform::mrOk);
}

void TBizonylatTetelek::MegseClick() {
    // Closes without confirmation; lezaras_ keeps OnClose from showing its message.
    megerositve_ = false;
    lezaras_ = true;
    SetModalResult(platform::mrCancel);
}

}  // namespace documents
