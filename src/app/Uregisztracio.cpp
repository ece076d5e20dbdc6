/*
 * Settings form over five dbf tables, each with a data source. tzsystem_lok and Tzsystem_plus read
 * their files from runtime_.lokUtvona, the others from the catalogue binding. The constructor
 * builds the pages and wires the handlers. FormActivate opens the tables and loads runtime flags
 * into the plain controls. MentesClick writes the records, copies the values into runtime_ and
 * closes the tables in turn. MegseClick cancels the two system tables. Bezaras closes all five
 * tables on close and on destruction.
 */
#include "app/Uregisztracio.h"

#include <QFile>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "app/sounds.h"
#include "data/Uadat.h"
#include "data/jelszo.h"
#include "data/runtime.h"
#include "platform/field.h"
#include "platform/resources.h"

namespace app {
namespace {

// UTF-8 literals to QString, for the accented captions and messages.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Field lookup by a plain ASCII name.
platform::TField* F(dataset::TTzDbf* t, const char* mezo) { return t->FieldByName(QLatin1String(mezo)); }

// Only a browsing record is put into edit, so a record already in edit or insert keeps its pending
// changes.
void Szerkesztesbe(dataset::TTzDbf* t) {
    if (t->State() == platform::dsBrowse) t->Edit();
}

// Posts only pending changes; a browsing record is left untouched.
void Mentes(dataset::TTzDbf* t) {
    if (t->State() == platform::dsEdit || t->State() == platform::dsInsert) t->Post();
}

}  // namespace

Tregisztracio::Tregisztracio(data::TRuntime& runtime, data::TAlapBeallitas alap, QWidget* owner)
    : platform::TForm(owner), runtime_(runtime), alap_(std::move(alap)) {
    SetName(QStringLiteral("regisztracio"));
    SetCaption(S("Regisztrációs,számla  és alapadatok beállitása"));
    // system.dbf is bound twice. Tzsystem uses the catalogue location, while tzsystem_lok reads
    // the local copy.
    Tzsystem = Tabla(QStringLiteral("Tzsystem"), "system.dbf", false);
    tzsystem_lok = Tabla(QStringLiteral("tzsystem_lok"), "system.dbf", true);
    Tzsystem1 = Tabla(QStringLiteral("Tzsystem1"), "system1.dbf", false);
    Tzhang = Tabla(QStringLiteral("Tzhang"), "hang.dbf", false);
    Tzsystem_plus = Tabla(QStringLiteral("Tzsystem_plus"), "system_plus.dbf", true);
    // One data source per table, owned by the form and named for lookup.
    auto forras = [this](dataset::TTzDbf* t, const char* nev) {
        auto* d = new platform::TDataSource(this);
        d->setObjectName(QLatin1String(nev));
        d->SetDataSet(t);
        return d;
    };
    Dsystem = forras(Tzsystem, "Dsystem");
    Dsystem_lok = forras(tzsystem_lok, "Dsystem_lok");
    Dsystem1 = forras(Tzsystem1, "Dsystem1");
    Dhang = forras(Tzhang, "Dhang");
    Dsystem_plus = forras(Tzsystem_plus, "Dsystem_plus");
    CmdExec1 = new TCmdExecComponent(this);
    CmdExec1->setObjectName(QStringLiteral("CmdExec1"));

    PageControl1 = new platform::TPageControl(this, QStringLiteral("PageControl1"));
    CegLap();
    BiztonsagLap();
    HangLap();
    SzamlaLap();
    HalozatLap();
    Szamla2Lap();
    BetuLap();
    NavLap();
    BitBtn1 = new platform::TBitBtn(this, QStringLiteral("BitBtn1"), S("Kilépés a módositás elmentésével"));
    BitBtn2 = new platform::TBitBtn(this, QStringLiteral("BitBtn2"), S("Kilépés módositás átvezetése nélkül"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(PageControl1, 1);
    auto* gombok = new QHBoxLayout;
    gombok->addStretch();
    gombok->addWidget(BitBtn1);
    gombok->addWidget(BitBtn2);
    l->addLayout(gombok);
    resize(960, 600);  // every page's tab in sight

    OnActivate = [this](platform::TForm&) { FormActivate(); };
    OnClose = [this](platform::TForm&, platform::TCloseAction&) { Bezaras(); };
    Image1->OnClick = [this](QObject*) { Image1Click(); };
    Edit1->OnExit = [this](QObject*) { Edit1Exit(); };
    BitBtn1->OnClick = [this](QObject*) { MentesClick(); };
    BitBtn2->OnClick = [this](QObject*) { MegseClick(); };
    BitBtn5->OnClick = [this](QObject*) { BitBtn5Click(); };
    BitBtn6->OnClick = [this](QObject*) { BitBtn6Click(); };
    BitBtn7->OnClick = [this](QObject*) { BitBtn7Click(); };
    BitBtn8->OnClick = [this](QObject*) { BitBtn8Click(); };
    BitBtn9->OnClick = [this](QObject*) { BetuClick(); };
    BitBtn10->OnClick = [this](QObject*) { BetuClick(); };
}

Tregisztracio::~Tregisztracio() { Bezaras(); }

// Creates a table owned by the form and binds it to its catalogue file. Deleted records stay
// visible.
dataset::TTzDbf* Tregisztracio::Tabla(const QString& nev, const char* file, bool helyi) {
    auto* t = new dataset::TTzDbf(this);
    t->SetName(nev);
    t->ShowProgress = false;
    data::BindToCatalogue(*t, file, runtime_);
    t->HideDeletedRecs = false;
    if (helyi) {
        const QString fajl = QLatin1String(file);
        // For local tables the file name is set again before each Open. A changed lokUtvona
        // therefore takes effect at the next open.
        t->BeforeOpen = [this, t, fajl](platform::TDataSet&) { t->SetDbfFileName(runtime_.lokUtvona + fajl); };
    }
    return t;
}

platform::TDBEdit* Tregisztracio::DBEdit(QWidget* parent, platform::TDataSource* source, const QString& mezo) {
    // Edits are numbered in creation order: DBEdit1, DBEdit2 and so on.
    auto* e = new platform::TDBEdit(parent, QStringLiteral("DBEdit%1").arg(edits_.size() + 1));
    e->SetDataSource(source);
    e->SetDataField(mezo);
    // Records the table and edit pair so that Mezo can find the edit by table and field. The data
    // set is taken to be a TTzDbf.
    edits_.append({static_cast<dataset::TTzDbf*>(source->DataSet()), e});
    return e;
}

platform::TDBEdit* Tregisztracio::Mezo(dataset::TTzDbf* tabla, const QString& mezo) const {
    // Linear search. Returns the first edit with that table and field, or nullptr.
    for (const auto& [t, e] : edits_)
        if (t == tabla && e->DataField() == mezo) return e;
    return nullptr;
}

void Tregisztracio::FormActivate() {
    // Only closed tables are opened, so activating the form again keeps any record still in edit.
    for (dataset::TTzDbf* t : {Tzsystem, tzsystem_lok, Tzsystem1, Tzhang, Tzsystem_plus})
        if (!t->Active()) t->Open();
    CheckBox1->SetChecked(runtime_.kellLogo);
    (runtime_.kellJelszo ? RadioButton1 : RadioButton2)->SetChecked(true);
    (runtime_.kellSound ? RadioButton4 : RadioButton3)->SetChecked(true);
    CheckBox2->SetChecked(runtime_.szam1Egy);
    CheckBox3->SetChecked(runtime_.szam3NemNulla);
    Edit1->SetText(runtime_.telephelyKod);
    // Kept so that MentesClick stores the PDF choice only when it changed.
    pdf_ = report::StoredPdfChoice();
    PdfMappa->SetText(pdf_.folder);
    PdfHelyett->SetChecked(pdf_.insteadOfPrinter);
    Image1->LoadFromFile(platform::ResourcePath(QStringLiteral("logo.png")));
    NavBetolt();
}

void Tregisztracio::Bezaras() {
    for (dataset::TTzDbf* t : {Tzsystem, tzsystem_lok, Tzsystem1, Tzhang, Tzsystem_plus}) t->Close();
}

// ---- single controls ---------------------------------------------------------------

void Tregisztracio::HalozatExit() {
    platform::TDBEdit* halo = Mezo(tzsystem_lok, QStringLiteral("NET_UTVONA"));
    // An empty entry names no directory (not the working one).
    const QString konyvtar = halo->Text().trimmed();
    // The text is joined straight to "system.dbf", so the entry must end with a separator. For
    // example, "/srv/adat/" checks "/srv/adat/system.dbf".
    if (!konyvtar.isEmpty() && QFile::exists(konyvtar + QStringLiteral("system.dbf"))) return Mentes(tzsystem_lok);
    platform::ShowMessage(S("Nem található az adatbázis a megadott helyen."));
    // A rejected entry is discarded from the record.
    tzsystem_lok->Cancel();
    // Deferred with a zero timer so that focus returns after the exit handling has finished.
    QTimer::singleShot(0, halo, [halo] { halo->SetFocus(); });
}

// Keeps only the first character; for example "AB" becomes "A".
void Tregisztracio::Edit1Exit() { Edit1->SetText(Edit1->Text().left(1)); }

void Tregisztracio::Image1Click() {
    Image1->LoadFromFile(platform::ResourcePath(QStringLiteral("logo.png")));
    platform::ShowMessage(S("Az embléma betöltése megtörtént."));
}

// The old password must belong to the stored one (an installation without
// one takes an empty old password); the new one is typed twice alike.
void Tregisztracio::BitBtn5Click() {
    if (!Tzsystem->Active() || Tzsystem->IsEmpty()) return;
    const QString tarolt = F(Tzsystem, "JELSZO")->AsString();
    // When nothing is stored, only an empty old password passes. Otherwise JelszoEgyezik compares
    // the typed text with the stored value.
    const bool regiJo = tarolt.isEmpty() ? Edit2->Text().isEmpty() : data::JelszoEgyezik(tarolt, Edit2->Text());
    if (!regiJo) return platform::ShowMessage(S("A régi jelszó nem egyezik a tárolttal."));
    if (Edit3->Text().isEmpty() || Edit3->Text() != Edit4->Text())
        return platform::ShowMessage(S("Az új jelszó és a megismétlése nem egyezik."));
    Szerkesztesbe(Tzsystem);
    // The record keeps JelszoHash of the new password, and runtime_ gets the same stored text.
    F(Tzsystem, "JELSZO")->SetAsString(data::JelszoHash(Edit3->Text()));
    Tzsystem->Post();
    runtime_.jelszo = F(Tzsystem, "JELSZO")->AsString();
    // Clears all three password boxes after a change.
    for (platform::TEdit* e : {Edit2, Edit3, Edit4}) e->clear();
    platform::ShowMessage(S("Az új jelszó érvénybe lépett."));
}

// ---- sounds ------------------------------------------------------------------------

void Tregisztracio::Lejatszas(const QString& parancs) {
    // When the OnParancs hook is set, it takes the command instead of the runner.
    if (OnParancs) return OnParancs(parancs);
    CmdExec1->Command = parancs;
    try {
        CmdExec1->Execute();
    } catch (const std::logic_error&) {
        // Another sound is still being started: this one is skipped.
    }
}

QString Tregisztracio::HangFajl(const QString& valasztott) {
    const int wav = valasztott.indexOf(QStringLiteral("/wav/"));
    // Drops everything up to and including "/wav/", then keeps at most 30 characters. For example,
    // ".../wav/bell.wav" becomes "bell.wav". A path without "/wav/" is only cut to 30.
    return (wav < 0 ? valasztott : valasztott.mid(wav + 5)).left(30);
}

void Tregisztracio::BitBtn6Click() {
    platform::TOpenDialog d;
    d.Title = QStringLiteral("Hangfájl");
    d.InitialDir = platform::ResourcePath(QStringLiteral("wav")) + QLatin1Char('/');
    if (!d.Execute()) return;
    Edit5->SetText(d.FileName);
    // The file name is shell-quoted, and the trailing & runs play in the background.
    Lejatszas(QStringLiteral("play ") + ShellQuote(d.FileName) + QStringLiteral("  &"));
}

void Tregisztracio::BitBtn7Click() {
    if (!Tzhang->Active() || Tzhang->IsEmpty()) return;
    const QString fajl = F(Tzhang, "HANGFILE")->AsString().trimmed();
    // An empty command from HangFajlParancs plays nothing.
    if (const QString parancs = HangFajlParancs(fajl); !parancs.isEmpty()) Lejatszas(parancs);
}

void Tregisztracio::BitBtn8Click() {
    if (!Tzhang->Active() || Tzhang->IsEmpty() || Edit5->Text().isEmpty()) return;
    Szerkesztesbe(Tzhang);
    // Stores the shortened name that HangFajl gives, not the full chosen path.
    F(Tzhang, "HANGFILE")->SetAsString(HangFajl(Edit5->Text()));
    Tzhang->Post();
}

void Tregisztracio::BetuClick() {
    platform::TFontDialog d;
    d.Font = QFont(F(Tzsystem_plus, "SZOVEG1")->AsString());
    if (!d.Execute()) return;
    Szerkesztesbe(Tzsystem_plus);
    // Only the font family is stored. The edit stays pending until MentesClick posts
    // Tzsystem_plus.
    F(Tzsystem_plus, "SZOVEG1")->SetAsString(d.Font.family());
}

// ---- save and cancel ---------------------------------------------------------------

void Tregisztracio::MentesClick() {
    // If NavMentes returns false, the save is abandoned before any record or runtime value is
    // changed.
    if (!NavMentes()) return;
    // The settings record.
    Szerkesztesbe(Tzsystem);
    const bool hang = RadioButton4->Checked();
    F(Tzsystem, "KELLSOUND")->SetAsBoolean(hang);
    runtime_.kellSound = hang;
    // Plays the confirmation sound once sound has been switched on.
    if (hang) runtime_.Hang(QStringLiteral("enter"));
    const bool jelszo = !RadioButton2->Checked();
    F(Tzsystem, "KELLJELSZO")->SetAsBoolean(jelszo);
    runtime_.kellJelszo = jelszo;
    const QString tarolt = F(Tzsystem, "JELSZO")->AsString();
    // A stored password that JelszoFrissitendo flags is replaced by JelszoHash of that stored
    // value.
    if (data::JelszoFrissitendo(tarolt)) F(Tzsystem, "JELSZO")->SetAsString(data::JelszoHash(tarolt));
    runtime_.jelszo = F(Tzsystem, "JELSZO")->AsString();
    Tzsystem->Post();

    // These fields are edited through data-aware controls, so they are read back from the
    // just-posted record.
    runtime_.kellSzoveg = F(Tzsystem, "KELLSZOVEG")->AsBoolean();
    runtime_.szSzoveg = F(Tzsystem, "SZ_SZOVEG")->AsString();
    runtime_.kellKeses = F(Tzsystem, "KELLKESES")->AsBoolean();
    runtime_.kSzoveg = F(Tzsystem, "K_SZOVEG")->AsString();
    runtime_.szam1Egy = CheckBox2->Checked();
    platform::ShowMessage(S("Köszönjük hogy használja a programot."));

    runtime_.tulajdonos = F(Tzsystem, "TULAJDONOS")->AsString();
    runtime_.tulajdon1 = F(Tzsystem, "TULAJDON1")->AsString();
    runtime_.cim = F(Tzsystem, "CIM")->AsString();
    runtime_.irszam = F(Tzsystem, "IRSZAM")->AsString();
    runtime_.varos = F(Tzsystem, "VAROS")->AsString();
    runtime_.varosSor = runtime_.irszam + QLatin1Char(' ') + runtime_.varos;
    runtime_.alairas = F(Tzsystem, "ALAIRAS")->AsString();
    // After Post the record is browsing again, so Edit reopens it for the logo flag.
    Tzsystem->Edit();
    F(Tzsystem, "KELLLOGO")->SetAsBoolean(CheckBox1->Checked());
    runtime_.kellLogo = CheckBox1->Checked();
    // Read from Tzsystem1 before that record is rewritten below.
    runtime_.szorzo1 = F(Tzsystem1, "SZORZO1")->AsFloat();
    Tzsystem->Post();
    // Tzsystem and then Tzhang are closed here, once their changes are posted.
    Tzsystem->Close();
    Mentes(Tzhang);
    Tzhang->Close();

    // The invoice settings.
    Szerkesztesbe(Tzsystem1);
    // The two check boxes are stored as 1 or 0 in float fields.
    F(Tzsystem1, "SZAM1")->SetAsFloat(CheckBox2->Checked() ? 1 : 0);
    F(Tzsystem1, "SZAM3")->SetAsFloat(CheckBox3->Checked() ? 1 : 0);
    F(Tzsystem1, "STRING3")->SetAsString(Edit1->Text());
    Tzsystem1->Post();
    Tzsystem1->Close();

    SetModalResult(platform::mrOk);
    runtime_.telephelyKod = Edit1->Text().left(1);
    const report::TXRPdfChoice pdf{PdfMappa->Text().trimmed(), PdfHelyett->Checked()};
    // The PDF choice is written only when the folder or the printer switch differs from what
    // FormActivate loaded.
    if (pdf.folder != pdf_.folder || pdf.insteadOfPrinter != pdf_.insteadOfPrinter) report::StorePdfChoice(pdf);
    Mentes(Tzsystem_plus);
    Tzsystem_plus->Close();
}

void Tregisztracio::MegseClick() {
    // Pending edits on the two system tables are dropped if those tables are open. The form then
    // closes with a cancel result.
    if (Tzsystem->Active()) Tzsystem->Cancel();
    if (Tzsystem1->Active()) Tzsystem1->Cancel();
    SetModalResult(platform::mrCancel);
}

}  // namespace app
