/*
 * Writes and shows a partners table of sample Hungarian rows. partnerTable holds the one table
 * setup, so makeSampleTable and the window agree on file name, fields and indexes. Tfdemo binds a
 * grid and two edits to the table through one data source, and its buttons call the navigation,
 * search, filter, delete and detail handlers. The table is opened only in FormActivate, so a
 * caller must call it after construction before any button is used. keresClick switches to code
 * order and FormActivate to name order, so the grid follows whichever ran last.
 */
#include "demo_form.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "engine/latin2.h"
#include "engine/safe_literal.h"
#include "platform/dialogs.h"

namespace demo {
namespace {

const QStringList kFields = {"kod, C, 5, 0", "nev, C, 40, 0", "varos, C, 20, 0", "egyenleg, N, 12, 2"};
// FormActivate selects order 2 and keresClick order 1; the test sees name order after activation
// and finds codes through keresClick, which matches the KOD and NEV entries here.
const QStringList kIndex = {"KOD,F,F,kod", "", "NEV,F,F,upper(nev)", ""};

std::unique_ptr<dataset::TTzDbf> partnerTable(const QString& dir) {
    auto t = std::make_unique<dataset::TTzDbf>();
    t->SetName("TzDbfugyfelek");
    // The file name is given without extension.
    t->SetDbfFileName(QDir(dir).filePath("ugyfelek"));
    t->DbfFields = kFields;
    t->IndexList = kIndex;
    t->HideDeletedRecs = true;
    t->ShowProgress = false;
    return t;
}

}  // namespace

// Codes run from 1 to rows at five digits, so i = 6 gives "00007". Names cycle through eight, and
// from i = 8 on get i appended: i = 13 gives names[5] plus " 13". Balances are (i*7919 %
// 100000)/100 - 200, so i = 3 gives 237.57 - 200 = 37.57.
void makeSampleTable(const QString& dir, int rows) {
    static const char* names[] = {"Árvíztűrő Kft.", "Öt Szép Bt.", "Tükörfúró Zrt.", "Kovács és Társa Kft.",
                                  "Szőlő Bt.", "Nagy \"Piac\" Kft.", "Édes Élet Bt.", "Győri Vas Kft."};
    static const char* towns[] = {"Budapest", "Győr", "Pécs", "Szeged", "Debrecen", "Sopron"};
    auto t = partnerTable(dir);
    t->Open();
    for (int i = 0; i < rows; ++i) {
        t->Append();
        t->FieldByName("KOD")->SetAsString(QString("%1").arg(i + 1, 5, 10, QLatin1Char('0')));
        t->FieldByName("NEV")->SetAsString(QString::fromUtf8(names[i % 8]) + (i >= 8 ? QString(" %1").arg(i) : ""));
        t->FieldByName("VAROS")->SetAsString(QString::fromUtf8(towns[i % 6]));
        t->FieldByName("EGYENLEG")->SetAsFloat((i * 7919 % 100000) / 100.0 - 200);
        t->Post();
    }
    t->Close();
}

// BitBtn1 carries the mrOk modal result, so clicking it ends ShowModal.
Tfdemoreszlet::Tfdemoreszlet(QWidget* owner) : platform::TForm(owner) {
    SetName("Tfdemoreszlet");
    SetCaption("Részletek");
    auto* layout = new QVBoxLayout(this);
    nev = new platform::TLabel(this, "nev");
    BitBtn1 = new platform::TBitBtn(this, "BitBtn1", "OK");
    BitBtn1->SetModalResult(platform::mrOk);
    layout->addWidget(nev);
    layout->addWidget(BitBtn1);
}

// The table is created but not opened here; FormActivate opens it.
Tfdemo::Tfdemo(const QString& dir, QWidget* owner) : platform::TForm(owner) {
    SetName("Tfdemo");
    SetCaption("Ügyfelek (bemutató)");
    TzDbfugyfelek = partnerTable(dir);
    Dugyfelek = new platform::TDataSource(this);
    Dugyfelek->SetDataSet(TzDbfugyfelek.get());

    DBGrid1 = new platform::TDBGrid(this, "DBGrid1");
    DBGrid1->SetDataSource(Dugyfelek);
    DBGrid1->SetOptions(platform::dgEditing | platform::dgTitles | platform::dgIndicator | platform::dgColLines |
                        platform::dgRowLines | platform::dgTabs);
    DBGrid1->AddColumn("KOD", "Kód", 60);
    DBGrid1->AddColumn("NEV", "Név", 260);
    DBGrid1->AddColumn("VAROS", "Város", 120);
    DBGrid1->AddColumn("EGYENLEG", "Egyenleg", 100);
    DBEdit1 = new platform::TDBEdit(this, "DBEdit1");
    DBEdit1->SetDataSource(Dugyfelek);
    DBEdit1->SetDataField("KOD");
    DBEdit2 = new platform::TDBEdit(this, "DBEdit2");
    DBEdit2->SetDataSource(Dugyfelek);
    DBEdit2->SetDataField("NEV");
    betuk = new platform::TEdit(this, "betuk");
    elso = new platform::TBitBtn(this, "elso", "Első");
    elozo = new platform::TBitBtn(this, "elozo", "Előző");
    kovetkezo = new platform::TBitBtn(this, "kovetkezo", "Következő");
    utolso = new platform::TBitBtn(this, "utolso", "Utolsó");
    keres = new platform::TBitBtn(this, "keres", "Keresés kódra");
    szur = new platform::TBitBtn(this, "szur", "Szűrés névre");
    torol = new platform::TBitBtn(this, "torol", "Törlés");
    reszlet = new platform::TBitBtn(this, "reszlet", "Részletek");
    allapot = new platform::TLabel(this, "allapot");

    auto* layout = new QVBoxLayout(this);
    auto* edits = new QGridLayout;
    edits->addWidget(new platform::TLabel(this, "Label1", "Kód:"), 0, 0);
    edits->addWidget(DBEdit1, 0, 1);
    edits->addWidget(new platform::TLabel(this, "Label2", "Név:"), 1, 0);
    edits->addWidget(DBEdit2, 1, 1);
    edits->addWidget(new platform::TLabel(this, "Label3", "Keresett szöveg:"), 2, 0);
    edits->addWidget(betuk, 2, 1);
    auto* buttons = new QHBoxLayout;
    for (QWidget* b : {static_cast<QWidget*>(elso), static_cast<QWidget*>(elozo), static_cast<QWidget*>(kovetkezo),
                       static_cast<QWidget*>(utolso), static_cast<QWidget*>(keres), static_cast<QWidget*>(szur),
                       static_cast<QWidget*>(torol), static_cast<QWidget*>(reszlet)})
        buttons->addWidget(b);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(edits);
    layout->addLayout(buttons);
    layout->addWidget(allapot);
    resize(720, 480);

    elso->OnClick = [this](QObject*) { TzDbfugyfelek->First(); };
    elozo->OnClick = [this](QObject*) { TzDbfugyfelek->Prior(); };
    kovetkezo->OnClick = [this](QObject*) { TzDbfugyfelek->Next(); };
    utolso->OnClick = [this](QObject*) { TzDbfugyfelek->Last(); };
    keres->OnClick = [this](QObject*) { keresClick(); };
    szur->OnClick = [this](QObject*) { szurClick(); };
    torol->OnClick = [this](QObject*) { torolClick(); };
    reszlet->OnClick = [this](QObject*) { reszletClick(); };
    OnActivate = [this](platform::TForm&) { FormActivate(); };
}

// Closes the table before the unique_ptr member destroys it.
Tfdemo::~Tfdemo() { TzDbfugyfelek->Close(); }

void Tfdemo::FormActivate() {
    // Opens only when inactive, so a repeated activation does not reopen; then switches to name
    // order and keeps the status label in step with every record change.
    if (!TzDbfugyfelek->Active()) TzDbfugyfelek->Open();
    TzDbfugyfelek->SetOrderTo(2);
    TzDbfugyfelek->SetRecordChangeHandler([this] { ShowState(); });
}

void Tfdemo::ShowState() {
    // With 40 rows on the third record this reads "Rekord: 3 / 40".
    allapot->SetCaption(QString("Rekord: %1 / %2").arg(TzDbfugyfelek->RecNo()).arg(TzDbfugyfelek->RecordCount()));
}

void Tfdemo::keresClick() {
    // Code order is needed for Find on the code; it stays in force, so the grid is in code order
    // afterwards.
    TzDbfugyfelek->SetOrderTo(1);
    if (!TzDbfugyfelek->Find(betuk->Text().trimmed())) platform::ShowMessage("nincs");
}

// The typed text becomes a literal of the filter, quotes and all.
void Tfdemo::szurClick() {
    // The text is converted to Latin-2 and upper-cased so it compares with upper(nev) over the
    // stored bytes; an empty text clears the filter.
    std::string text = engine::UpperStr(engine::utf8ToLatin2(betuk->Text().trimmed().toUtf8().toStdString()));
    if (text.empty()) {
        TzDbfugyfelek->SetFilterTo("");
        return;
    }
    // Keeps rows whose upper-cased name contains the text: "\"piac\"" becomes "\"PIAC\"" and
    // matches Nagy "Piac" Kft.; exprLiteral makes the quotes part of the literal.
    std::string filter = "At(" + engine::exprLiteral(text) + ",upper(nev))#0";
    // The expression goes back to UTF-8 because SetFilterTo takes a QString.
    TzDbfugyfelek->SetFilterTo(QString::fromUtf8(engine::latin2ToUtf8(filter).c_str()));
}

void Tfdemo::torolClick() {
    // Deletes only when the question is answered Yes.
    if (platform::AskYesNo(" Valóban akarja törölni az adatsort ?")) TzDbfugyfelek->Delete();
}

void Tfdemo::reszletClick() {
    // The detail form lives only for the modal run and shows the current record's name.
    std::unique_ptr<Tfdemoreszlet> form(platform::CreateForm<Tfdemoreszlet>(this));
    form->nev->SetCaption(TzDbfugyfelek->FieldByName("NEV")->AsString());
    form->ShowModal();
}

}  // namespace demo
