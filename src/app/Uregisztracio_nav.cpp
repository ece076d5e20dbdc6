// The "NAV Online számla" page of the settings dialog: reporting on or off,
// the service address, the technical user and its secrets. The secrets are
// never shown: the edits start empty and only a mark tells whether each is
// stored; what is typed is sealed when the dialog is saved (an empty edit
// keeps the stored value). The page's settings live in navbeall.dbf
// (nav/online/settings.h).
#include <QDate>
#include <QGridLayout>

#include "app/Uregisztracio.h"
#include "data/runtime.h"
#include "nav/online/settings.h"
#include "platform/controls.h"

namespace app {
namespace {

// Decodes a UTF-8 literal, because the page's captions contain accented letters.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// The central and the local directory from the run-time settings, converted to std::string, as the
// nav settings functions take them.
nav::DataDirs Konyvtarak(const data::TRuntime& rt) { return {rt.netUtvona.toStdString(), rt.lokUtvona.toStdString()}; }

// Shows only whether a secret is stored, never its value: an empty stored value gives "nincs
// megadva", anything else gives "tárolva".
QString Jelzes(const QString& tarolt) { return tarolt.isEmpty() ? S("nincs megadva") : S("tárolva"); }

}  // namespace

void Tregisztracio::NavLap() {
    platform::TTabSheet* lap = PageControl1->AddPage(QStringLiteral("TabSheet8"), S("NAV Online számla"));
    auto* r = new QGridLayout(lap);
    CheckBox4 = new platform::TCheckBox(lap, QStringLiteral("CheckBox4"),
                                        S("A kiállított számlák beküldése a NAV Online számla rendszerébe"));
    r->addWidget(CheckBox4, 0, 0, 1, 3);
    ComboBox1 = new platform::TComboBox(lap, QStringLiteral("ComboBox1"));
    // The production address is listed first and the test address second; NavBetolt falls back to
    // the first entry when no address is stored.
    ComboBox1->SetItems({QLatin1String(nav::kProductionServiceUrl), QLatin1String(nav::kTestServiceUrl)});
    Sor(r, S("A szolgáltatás címe:"), ComboBox1);
    r->addWidget(new platform::TLabel(lap, {}, S("A lista első címe az éles, a második a teszt rendszeré.")),
                 r->rowCount(), 1, 1, 2);
    Edit6 = new platform::TEdit(lap, QStringLiteral("Edit6"));
    // The technical user name is limited to 15 characters.
    Edit6->SetMaxLength(15);
    Sor(r, S("Technikai felhasználó:"), Edit6);
    // A table drives the three secret rows. The member edit and label pointers are assigned
    // through it, and each mark goes into column 2 of the row Sor has just added, which is at
    // rowCount() - 1.
    const struct {
        platform::TEdit** edit;
        platform::TLabel** jel;
        const char *nev, *jelNev, *felirat;
    } titkok[] = {{&Edit7, &Label1, "Edit7", "Label1", "Jelszó:"},
                  {&Edit8, &Label2, "Edit8", "Label2", "XML aláírókulcs:"},
                  {&Edit9, &Label3, "Edit9", "Label3", "XML cserekulcs:"}};
    for (const auto& t : titkok) {
        *t.edit = new platform::TEdit(lap, QLatin1String(t.nev));
        (*t.edit)->setEchoMode(QLineEdit::Password);
        *t.jel = new platform::TLabel(lap, QLatin1String(t.jelNev));
        Sor(r, S(t.felirat), *t.edit);
        r->addWidget(*t.jel, r->rowCount() - 1, 2);
    }
    r->addWidget(new platform::TLabel(lap, {},
                                      S("A jelszót és a kulcsokat a program titkosítva tárolja, és többé "
                                        "nem mutatja.")),
                 r->rowCount(), 0, 1, 3);
    r->addWidget(new platform::TLabel(lap, {},
                                      S("Üresen hagyva a tárolt érték marad. Minden munkahelyen, amely "
                                        "beküld, egyszer meg kell adni őket.")),
                 r->rowCount(), 0, 1, 3);
    Label4 = new platform::TLabel(lap, QStringLiteral("Label4"));
    Sor(r, S("A beküldés kezdete:"), Label4);
    r->setRowStretch(r->rowCount(), 1);
    r->setColumnStretch(1, 1);
}

// Reads the stored settings again on each call. The three secret edits are cleared, so saving
// without typing into them keeps the stored secrets.
void Tregisztracio::NavBetolt() {
    const nav::StoredSettings s = nav::LoadSettings(engine::Engine::global(), Konyvtarak(runtime_));
    CheckBox4->SetChecked(s.enabled);
    ComboBox1->SetText(s.address.isEmpty() ? QLatin1String(nav::kProductionServiceUrl) : s.address);
    Edit6->SetText(s.login);
    for (platform::TEdit* e : {Edit7, Edit8, Edit9}) e->clear();
    Label1->SetCaption(Jelzes(s.passwordHash));
    Label2->SetCaption(Jelzes(s.signatureKey));
    Label3->SetCaption(Jelzes(s.exchangeKey));
    // The first reported day is shown as yyyy.MM.dd; when no valid date is stored, "a bekapcsolás
    // napja" is shown instead, meaning reporting has not yet started.
    Label4->SetCaption(s.from.isValid() ? s.from.toString(QStringLiteral("yyyy.MM.dd")) + S(" (az ettől kelt számlák)")
                                        : S("a bekapcsolás napja"));
}

// Builds the typed settings from the controls. The address and the login are trimmed, but the
// secrets are taken exactly as typed. Today's date goes to SaveSettings, and an empty returned
// message means the save succeeded.
bool Tregisztracio::NavMentes() {
    nav::TypedSettings t;
    t.enabled = CheckBox4->Checked();
    t.address = ComboBox1->Text().trimmed();
    t.login = Edit6->Text().trimmed();
    t.password = Edit7->Text();
    t.signatureKey = Edit8->Text();
    t.exchangeKey = Edit9->Text();
    nav::SecretBox box(NavKulcsFajl);
    const QString hiba =
        nav::SaveSettings(engine::Engine::global(), Konyvtarak(runtime_), box, t, QDate::currentDate());
    if (hiba.isEmpty()) {
        NavBetolt();  // the edits empty again, the marks as stored now
        return true;
    }
    // On refusal the last page is brought forward (the NAV page, the last one added) and the
    // message is shown; returning false tells the caller not to save.
    PageControl1->setCurrentIndex(PageControl1->count() - 1);
    platform::ShowMessage(hiba);
    return false;
}

}  // namespace app
