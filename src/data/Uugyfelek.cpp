/*
 * Partners register: two grids on the same data source, an information memo, extra buttons and
 * menu entries, and the Tfbevelaimp record form in place of the panel. The constructor binds the
 * record form to DataSource1 and the destructor unbinds it. SzamitottMezok fills two calculated
 * fields per record for the second grid. A new partner gets its code under the append lock, then
 * default values, and PanelNyitas shows the record form modally. The listing object is made on
 * first use.
 */
#include "data/Uugyfelek.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/Ufbevelaimp.h"
#include "data/numbering.h"
#include "data/runtime.h"
#include "data/ugyfel_lista.h"
#include "platform/dialogs.h"
#include "platform/fields.h"

namespace data {
namespace {

TTorzsLeiras AblakLeiras() {
    TTorzsLeiras l;
    l.nev = QStringLiteral("Tfugyfelek");
    l.felirat = QStringLiteral("Ügyfelek táblázata");
    l.tabla = "ugyfelek.dbf";
    l.komponens = QStringLiteral("TzDbfugyfelek");
    l.kereses = {2, 1, {0, "KOD"}, {0, "NEV1"}, true, false};
    // Here tag 2 is the code order and tag 1 the name order, and Aktivalas and Deaktivalas use
    // these tags directly.
    l.rendezes1 = {QStringLiteral("Sorszáma"), 2};
    l.rendezes2 = {QStringLiteral("Név"), 1};
    l.lapMeret = 7;
    l.szuroNevek = {QStringLiteral("Ügyfél kódja"), QStringLiteral("Ügyfél neve"), QStringLiteral("Település"),
                    QStringLiteral("Cim")};
    // Filter fields pair with the names above by index.
    l.szuroMezok = {QStringLiteral("upper(kod)"), QStringLiteral("upper(nev1)"), QStringLiteral("upper(varos)"),
                    QStringLiteral("upper(cim)")};
    l.alapSzuro = 1;
    l.hatter = QStringLiteral("barnahatter.png");
    l.ujMuvelet = QStringLiteral("Uj ügyfél ->");
    l.javitMuvelet = QStringLiteral("Ügyfél adatmodositás ->");
    l.torlesMuvelet = QStringLiteral("Ügyfél törlése->");
    l.torlesDel = true;
    return l;
}

// Turns a UTF-8 literal into a QString.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

Tfugyfelek::Tfugyfelek(Tadat& adat, TRuntime& runtime, Tfbevelaimp* recordForm, QWidget* owner)
    : TTorzsAblak(AblakLeiras(), adat, runtime, owner), recordForm_(recordForm) {
    // Sizes fit the values SzamitottMezok writes: "Ft" in 3 characters and "Van alraktára." (14)
    // in 15.
    new platform::TStringField(Tabla, QStringLiteral("cvalutakod"), 3, platform::fkCalculated);
    new platform::TStringField(Tabla, QStringLiteral("cvanraktar"), 15, platform::fkCalculated);
    Tabla->OnCalcFields = [this](platform::TDataSet& ds) { SzamitottMezok(ds); };

    DBGrid1->AddColumn(QStringLiteral("KOD"), QStringLiteral("Sorsz."), 50);
    DBGrid1->AddColumn(QStringLiteral("NEV1"), QStringLiteral("Cégh neve:"), 200);
    DBGrid1->AddColumn(QStringLiteral("IRSZAM"), QStringLiteral("Ir.szám"), 50);
    DBGrid1->AddColumn(QStringLiteral("VAROS"), QStringLiteral("Település"), 110);
    DBGrid1->AddColumn(QStringLiteral("CIM"), QStringLiteral("Telephely"), 150);
    DBGrid2 = new platform::TDBGrid(this, QStringLiteral("DBGrid2"));
    // Same options as the first grid but read-only, so the record form is the place where values
    // change.
    DBGrid2->SetOptions(DBGrid1->Options());
    DBGrid2->SetReadOnly(true);
    DBGrid2->SetDataSource(DataSource1);
    DBGrid2->AddColumn(QStringLiteral("KOD"), QStringLiteral("KOD"), 50);
    DBGrid2->AddColumn(QStringLiteral("cvalutakod"), QStringLiteral("Valuta"), 45);
    DBGrid2->AddColumn(QStringLiteral("ATUT_HAT"), QStringLiteral("Át.nap"), 45);
    DBGrid2->AddColumn(QStringLiteral("FIZMOD"), QStringLiteral("FIZMOD"), 75);
    DBGrid2->AddColumn(QStringLiteral("ARKATEGORI"), QStringLiteral("Elad.árkategória"), 120);
    DBGrid2->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers shift) { GridKeyDown(key, shift); };
    DBGrid2->OnKeyPress = [this](QObject*, QChar& key) { GridKeyPress(key); };
    DBGrid2->OnDblClick = [this](QObject*) { OKClick(); };
    PopupMenu1->AttachTo(DBGrid2);
    DBMemo1 = new platform::TDBMemo(this, QStringLiteral("DBMemo1"));
    DBMemo1->SetDataSource(DataSource1);
    DBMemo1->SetDataField(QStringLiteral("INFORMACIO"));
    DBMemo1->SetReadOnly(true);

    BitBtn2->SetCaption(QStringLiteral("Mégsem"));
    BitBtn3 = new platform::TBitBtn(this, QStringLiteral("BitBtn3"), QStringLiteral("Új"));
    BitBtn4 = new platform::TBitBtn(this, QStringLiteral("BitBtn4"), QStringLiteral("Javít"));
    BitBtn5 = new platform::TBitBtn(this, QStringLiteral("BitBtn5"), QStringLiteral("Törlés"));
    BitBtn6 = new platform::TBitBtn(this, QStringLiteral("BitBtn6"), QStringLiteral("Listázás"));
    BitBtn3->SetHint(QStringLiteral("Ins"));
    BitBtn4->SetHint(QStringLiteral("Alt+M"));
    BitBtn5->SetHint(QStringLiteral("Del"));
    BitBtn6->SetHint(QStringLiteral("Alt+P"));
    BitBtn3->OnClick = [this](QObject*) { UjtetelClick(); };
    BitBtn4->OnClick = [this](QObject*) { ModositasClick(); };
    BitBtn5->OnClick = [this](QObject*) { TorlesClick(); };
    BitBtn6->OnClick = [this](QObject*) { ListazasClick(); };

    // The pop-up menu in its order; the last four entries have no action.
    Modositas1->SetCaption(S("Adatsor módositása"));
    Ujtetel1->SetCaption(S("Uj ügyfél felvétele"));
    Torles1->SetCaption(S("Ügyfél törlése"));
    // Removing and re-adding moves these two entries to the end, after the entries already in the
    // menu.
    PopupMenu1->removeAction(Ujtetel1);
    PopupMenu1->removeAction(Torles1);
    PopupMenu1->addAction(Ujtetel1);
    PopupMenu1->addAction(Torles1);
    Nyomtatas1 = PopupMenu1->Add(QStringLiteral("Nyomtatas1"), S("Nyomtatás"), QKeySequence(Qt::ALT | Qt::Key_P));
    Kereses1 = PopupMenu1->Add(QStringLiteral("Kereses1"), S("Keresés"), QKeySequence(Qt::ALT | Qt::Key_K));
    Szukites1 =
        PopupMenu1->Add(QStringLiteral("Szukites1"), S("Szükitő kifejezésités"), QKeySequence(Qt::ALT | Qt::Key_S));
    RendezesKod1 = PopupMenu1->Add(QStringLiteral("RendezesKod1"), S("Rendezettség kod Szerinti"),
                                   QKeySequence(Qt::ALT | Qt::Key_R));
    RendezesNev1 = PopupMenu1->Add(QStringLiteral("RendezesNev1"), S("Rendezettség NÉV szerinti"),
                                   QKeySequence(Qt::ALT | Qt::Key_N));
    // The print entry runs the same listing as the Listázás button.
    Nyomtatas1->OnClick = [this](QObject*) { ListazasClick(); };

    if (recordForm_) recordForm_->Kapcsol(DataSource1);
    Elrendezes();
}

Tfugyfelek::~Tfugyfelek() {
    if (recordForm_) recordForm_->Kapcsol(nullptr);
}

void Tfugyfelek::Elrendezes() {
    auto* fent = new QHBoxLayout;
    fent->addWidget(new platform::TLabel(this, QStringLiteral("Label1"), QStringLiteral("Keresett adat: ")));
    fent->addWidget(betuk, 2);
    fent->addSpacing(12);
    fent->addWidget(new platform::TLabel(this, QStringLiteral("Label2"), S("Szükités")));
    fent->addWidget(mszuro, 2);
    fent->addWidget(msturomezonev, 1);
    auto* rendezes = new platform::TGroupBox(this, QStringLiteral("GroupBox1"), S("Rendezettség"));
    auto* radiok = new QHBoxLayout(rendezes);
    radiok->addWidget(RadioButton1);
    radiok->addWidget(RadioButton2);
    fent->addWidget(rendezes);

    auto* racsok = new QHBoxLayout;
    racsok->addWidget(DBGrid1, 8);
    racsok->addWidget(DBGrid2, 5);

    auto* lent = new QHBoxLayout;
    auto* memo = new QVBoxLayout;
    memo->addWidget(
        new platform::TLabel(this, QStringLiteral("Label3"), S("A sávval jelölt Ügyfélhez rendelt informácó:")));
    memo->addWidget(DBMemo1);
    DBMemo1->setMaximumHeight(90);
    lent->addLayout(memo, 1);
    auto* nav = new QGridLayout;
    nav->addWidget(SpeedButton1, 0, 0);
    nav->addWidget(SpeedButton2, 0, 1);
    nav->addWidget(SpeedButton3, 0, 2);
    nav->addWidget(SpeedButton4, 0, 3);
    nav->addWidget(SpeedButton5, 1, 0, 1, 2);
    nav->addWidget(SpeedButton6, 1, 2, 1, 2);
    lent->addLayout(nav);
    auto* gombok = new QGridLayout;
    gombok->addWidget(BitBtn3, 0, 0);
    gombok->addWidget(BitBtn4, 0, 1);
    gombok->addWidget(BitBtn5, 0, 2);
    gombok->addWidget(BitBtn6, 1, 0);
    gombok->addWidget(BitBtn1, 1, 1);
    gombok->addWidget(BitBtn2, 1, 2);
    lent->addLayout(gombok);

    auto* gyoker = new QVBoxLayout(this);
    gyoker->addLayout(fent);
    gyoker->addLayout(racsok, 1);
    gyoker->addLayout(lent);
    resize(1010, 620);
}

void Tfugyfelek::SzamitottMezok(platform::TDataSet& ds) {
    const QString valuta = ds.FieldByName(QStringLiteral("VALUTAKOD"))->AsString().trimmed();
    // A blank currency shows as "Ft", while "EUR" is shown as is.
    ds.FieldByName(QStringLiteral("cvalutakod"))->SetAsString(valuta.isEmpty() ? QStringLiteral("Ft") : valuta);
    const bool alraktar = ds.FieldByName(QStringLiteral("VANVOZUZE"))->AsBoolean();
    ds.FieldByName(QStringLiteral("cvanraktar"))->SetAsString(alraktar ? S("Van alraktára.") : QStringLiteral("-"));
}

// Opening: by name, with the grids bound again.
void Tfugyfelek::Aktivalas() {
    if (!Tabla->Active()) Tabla->Open();
    // Tag 1 is the name order, matching the "Név" radio button.
    Tabla->SetOrderTo(1);
    RadioButton2->SetChecked(true);
    DBGrid1->SetDataSource(DataSource1);
    DBGrid2->SetDataSource(DataSource1);
}

// Closing: the table stays on the chosen partner, without a filter.
void Tfugyfelek::Deaktivalas() {
    if (!Tabla->Active()) return;
    // Switching to tag 2 first makes the Find below search codes. The code is read before SzuroKi
    // so the same partner can be found once the filter is gone.
    Tabla->SetOrderTo(2);
    const QString kod = Tabla->IsEmpty() ? QString() : Tabla->FieldByName(QStringLiteral("KOD"))->AsString();
    SzuroKi();
    if (!kod.isEmpty()) Tabla->Find(kod);
    DBGrid1->SetDataSource(nullptr);
    DBGrid2->SetDataSource(nullptr);
}

void Tfugyfelek::UjRekord() {
    // Any filter is dropped before the new code is issued.
    SzuroKi();
    // The code is issued and the record posted under the append lock, so
    // two workstations never create the same partner code.
    const TKiadottKod uj = UjKod(*Tabla, UgyfelKodSzabaly(2), [this](const QString& kod) {
        Tabla->Append();
        Tabla->FieldByName(QStringLiteral("KOD"))->SetAsString(kod);
        Tabla->Post();
    }, TZarProba{zarProbak, zarSzunetMs});
    // Without the lock, the message is shown and EAbort stops the new-record step before any
    // default is written.
    if (!uj.zarolva) {
        platform::ShowMessage(ZarUzenet());
        throw platform::EAbort();
    }
    if (uj.kod.isEmpty()) {
        // The five-digit codes are used up: no record is made.
        platform::ShowMessage(QStringLiteral("Nem adható új partnerkód: az ötjegyű kódok elfogytak (99999)."));
        throw platform::EAbort();
    }
    // The defaults go in by a second Edit on the posted record, which stays in edit state for the
    // record form. "1, Kisker ár" is the first item of the form's price-type combo.
    Tabla->Edit();
    Tabla->FieldByName(QStringLiteral("FIZMOD"))->SetAsString(S("Készpénz"));
    Tabla->FieldByName(QStringLiteral("ATUT_HAT"))->SetAsInteger(0);
    Tabla->FieldByName(QStringLiteral("KEDVEZMENY"))->SetAsString(QStringLiteral("0"));
    Tabla->FieldByName(QStringLiteral("ARVARIANS"))->SetAsString(QStringLiteral("0"));
    Tabla->FieldByName(QStringLiteral("ARKATEGORI"))->SetAsString(S("1, Kisker ár"));
}

// The record form instead of the panel.
void Tfugyfelek::PanelNyitas() {
    if (recordForm_) {
        // Passing modosit lets the form's close handler tell a new record ("INS") from a change.
        recordForm_->mod = modosit;
        try {
            recordForm_->ShowModal();
        } catch (...) {
            // The panel is closed even when the form throws, and the exception is then rethrown.
            PanelBezaras();
            throw;
        }
    }
    PanelBezaras();
}

TUgyfelLista& Tfugyfelek::Lista() {
    // Made on the first call with this window as owner, then reused.
    if (!lista_) lista_ = new TUgyfelLista(DataSource1, runtime_, this);
    return *lista_;
}

void Tfugyfelek::ListazasClick() {
    if (!Tabla->Active()) return;
    // The filter text goes to the listing only while the table is filtered, but the filter field
    // name is passed every time.
    Lista().Szuro(Tabla->Filtered() ? mszuro->Text() : QString(), msturomezonev->Text());
    Lista().Report->Preview();
}

}  // namespace data
