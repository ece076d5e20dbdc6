/*
 * Builds the password prompt, which collects keys into a hidden label and shows one '#' per key,
 * and runs the employee sign-in. On OK the prompt only stores the typed text in
 * runtime_.beirtJelszo. Belepes shows the prompt while that text does not match runtime_.jelszo
 * and passes each entry to Azonositas. On a match, Azonositas sets the runtime's employee code,
 * name, rights and current password. fut_ blocks re-entry and is cleared by a scope object on
 * every exit.
 */
#include "app/UJelszobekeres.h"

#include <QVBoxLayout>

#include "data/Uadat.h"
#include "data/jelszo.h"
#include "data/runtime.h"
#include "platform/field.h"

namespace app {
namespace {

// The code an employee works under and documents carry as their issuer
// (UIKOD, three characters): a code of up to three characters as it is, of
// a five-digit register key its characters 3 to 5.
QString KiallitoKod(const QString& kod) {
    // '12345' gives '345', 'AB' stays 'AB', and a four-character 'ABCD' gives 'CD'.
    const QString k = kod.trimmed();
    return k.size() > 3 ? k.mid(2, 3) : k;
}

}  // namespace

// ---- the prompt ------------------------------------------------------------------

TJelszobekeres::TJelszobekeres(data::TRuntime& runtime, QWidget* owner) : platform::TForm(owner), runtime_(runtime) {
    SetName(QStringLiteral("Jelszobekeres"));
    SetCaption(QStringLiteral("Jelszó bekérése"));
    SetKeyPreview(true);
    csillagsor = new platform::TLabel(this, QStringLiteral("csillagsor"));
    ed_jelszokeres = new platform::TLabel(this, QStringLiteral("ed_jelszokeres"));
    ed_jelszokeres->hide();
    BitBtn1 = new platform::TBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("OK"));
    BitBtn1->setDefault(true);
    auto* l = new QVBoxLayout(this);
    l->addWidget(csillagsor);
    l->addWidget(new platform::TLabel(this, QStringLiteral("Label1"), QStringLiteral("_______________________")));
    l->addWidget(
        new platform::TLabel(this, QStringLiteral("Label2"), QStringLiteral("Megváltoztatása a dolgozó törzsadatok")));
    l->addWidget(new platform::TLabel(this, QStringLiteral("Label3"), QStringLiteral("menüpontjában lehetséges. ")));
    l->addWidget(ed_jelszokeres);
    l->addWidget(BitBtn1);
    csillagsor->setMinimumHeight(24);
    resize(300, 170);

    OnActivate = [this](platform::TForm&) { FormActivate(); };
    OnKeyPress = [this](QObject*, QChar& key) { FormKeyPress(key); };
    BitBtn1->OnClick = [this](QObject*) { BitBtn1Click(); };
}

void TJelszobekeres::FormActivate() {
    // Both captions are cleared on each activation, so a prompt shown again starts with nothing
    // collected.
    csillagsor->SetCaption(QString());
    ed_jelszokeres->SetCaption(QString());
    BitBtn1->SetFocus();
}

// Collected keys go no further (a blank would press the focused button).
void TJelszobekeres::FormKeyPress(QChar& key) {
    // Enter and Esc are not collected; they only move the focus to OK.
    if (key == QLatin1Char('\r') || key == QLatin1Char('\x1b')) {
        BitBtn1->SetFocus();
        return;
    }
    ed_jelszokeres->SetCaption(ed_jelszokeres->Caption() + key);
    csillagsor->SetCaption(csillagsor->Caption() + QLatin1Char('#'));
    key = QChar();
}

void TJelszobekeres::BitBtn1Click() {
    // The prompt checks nothing; Belepes compares the stored text.
    runtime_.beirtJelszo = ed_jelszokeres->Caption();
    SetModalResult(platform::mrOk);
}

// ---- the sign-in -----------------------------------------------------------------

TBelepes::TBelepes(data::Tadat& adat, data::TRuntime& runtime, TJelszobekeres& prompt, data::TAlapBeallitas alap)
    : adat_(adat), runtime_(runtime), prompt_(prompt), alap_(std::move(alap)) {}

void TBelepes::Belepes() {
    if (fut_) return;
    fut_ = true;
    // Resets fut_ on every exit from Belepes, including an exception thrown by a dialog, so a
    // later sign-in can start.
    struct Vege {
        bool& fut;
        ~Vege() { fut = false; }
    } vege{fut_};
    platform::MessageDlg(data::BelepesiTajekoztato(alap_), platform::mtInformation, platform::mbOK);
    // The check runs before each prompt. After a successful Azonositas, jelszo holds the stored
    // value that matched the entry, so the loop ends. After three failed prompts it ends with
    // nobody new signed in.
    for (int prompts = 1; prompts <= 3 && !data::JelszoEgyezik(runtime_.jelszo, runtime_.beirtJelszo); ++prompts) {
        prompt_.ShowModal();
        Azonositas(runtime_.beirtJelszo);
    }
}

void TBelepes::DolgozoValtas() {
    runtime_.dolgozoKod = QStringLiteral("XXX");
    // Belepes compares this entry with the current password before the first prompt.
    runtime_.beirtJelszo = QStringLiteral("xxx");
    Belepes();
}

bool TBelepes::Azonositas(const QString& beirt) {
    dataset::TTzDbf& t = *adat_.Tuzletkotok;
    // The table's open state is restored at the end. Its order is not restored: it is left in
    // physical order.
    const bool nyitva = t.Active();
    if (!nyitva) t.Open();
    t.SetOrderTo(0);  // physical order: the first match signs in
    bool talalt = false;
    // The !talalt condition ends the walk right after the first match, so later records with a
    // matching password are never tried.
    for (t.First(); !t.Eof() && !talalt; t.Next()) {
        QString tarolt = t.FieldByName(QStringLiteral("JELSZO"))->AsString();
        if (!data::JelszoEgyezik(tarolt, beirt)) continue;
        talalt = true;
        // A matching stored value that needs renewing is rewritten as the hash of the entry, and
        // that hash becomes runtime_.jelszo.
        if (data::JelszoFrissitendo(tarolt)) {
            tarolt = data::JelszoHash(beirt);
            t.Edit();
            t.FieldByName(QStringLiteral("JELSZO"))->SetAsString(tarolt);
            t.Post();
        }
        runtime_.teljesJog = t.FieldByName(QStringLiteral("FONOK"))->AsBoolean();
        runtime_.dolgozoKod = KiallitoKod(t.FieldByName(QStringLiteral("KOD"))->AsString());
        runtime_.dolgozoNev = t.FieldByName(QStringLiteral("NEV"))->AsString();
        // dolgozoMutat is optional. When set, it receives the code, a space and the name.
        if (runtime_.dolgozoMutat) runtime_.dolgozoMutat(runtime_.dolgozoKod + QLatin1Char(' ') + runtime_.dolgozoNev);
        runtime_.jelszo = tarolt;
    }
    if (!nyitva) t.Close();
    return talalt;
}

}  // namespace app
