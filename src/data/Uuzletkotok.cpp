/*
 * Builds the employees register over uzletkotok.dbf on the shared register base: grid columns,
 * panel fields, two unbound password edits and a boss check box. A calculated field, cfonok, turns
 * the FONOK flag into text for the grid. On opening the panel, the code is editable only for a new
 * record and the password edits are emptied. Saving requires a code and a name, writes the
 * password hash only when both entries match, posts the record and then lets EgyediKod check that
 * the code is unique, whose answer becomes the result of the save.
 */
#include "data/Uuzletkotok.h"

#include "data/Umegyek.h"
#include "data/jelszo.h"
#include "platform/dialogs.h"
#include "platform/fields.h"

namespace data {
namespace {

TTorzsLeiras AblakLeiras() {
    TTorzsLeiras l;
    l.nev = QStringLiteral("Tfuzletkotok");
    l.felirat = QStringLiteral("Dolgozó -üzletkötő adatok");
    l.tabla = "uzletkotok.dbf";
    l.komponens = QStringLiteral("TzDbfuzletkotok");
    l.kereses = {2, 1, {4}, {20}, true, false};
    l.rendezes1 = {QStringLiteral("megnevezés"), 1};
    l.rendezes2 = {QStringLiteral("kódszám"), 2};
    l.ujMuvelet = QStringLiteral("Uj üzletkötő felvitele ->");
    l.javitMuvelet = QStringLiteral("Üzletkötők adatmodositás ->");
    l.torlesMuvelet = QStringLiteral("Üzletkötő törlése->");
    l.torlesKerdes = QStringLiteral(" Valóban akarja törölni a tételt ?");
    l.appendZar = true;
    l.panelRacsHelyett = true;
    return l;
}

}  // namespace

Tfuzletkotok::Tfuzletkotok(Tadat& adat, TRuntime& runtime, QWidget* owner)
    : TTorzsAblak(AblakLeiras(), adat, runtime, owner) {
    // Created as a calculated field of Tabla so that OnCalcFields can fill it; the local pointer
    // is not needed afterwards.
    auto* cfonok = new platform::TStringField(Tabla, QStringLiteral("cfonok"), 10, platform::fkCalculated);
    (void)cfonok;
    // Each time the dataset calculates fields, cfonokCalc derives cfonok from FONOK; without the
    // handler, the "Beosztás" column would stay empty.
    Tabla->OnCalcFields = [this](platform::TDataSet& ds) { cfonokCalc(ds); };
    DBGrid1->AddColumn(QStringLiteral("KOD"), QStringLiteral("Kód"), 50);
    DBGrid1->AddColumn(QStringLiteral("NEV"), QStringLiteral("Név"), 200);
    DBGrid1->AddColumn(QStringLiteral("CIM"), QStringLiteral("Cim"), 200);
    DBGrid1->AddColumn(QStringLiteral("cfonok"), QStringLiteral("Beosztás"), 80);

    DBEdit1 = PanelMezo(QStringLiteral("DBEdit1"), QStringLiteral("KOD"), QStringLiteral("Kód"));
    DBEdit2 = PanelMezo(QStringLiteral("DBEdit2"), QStringLiteral("NEV"), QStringLiteral("Név"));
    DBEdit3 = PanelMezo(QStringLiteral("DBEdit3"), QStringLiteral("A_SZAZALEK"),
                        QStringLiteral("Az üzletkötő jutalék százaléka"));
    DBEdit4 = PanelMezo(QStringLiteral("DBEdit4"), QStringLiteral("CIM"), QStringLiteral("Cim"));
    DBEdit5 = PanelMezo(QStringLiteral("DBEdit5"), QStringLiteral("TELEFON"), QStringLiteral("Telefon"));
    DBEdit6 = PanelMezo(QStringLiteral("DBEdit6"), QStringLiteral("BANK"), QStringLiteral("Bank"));
    DBEdit7 = PanelMezo(QStringLiteral("DBEdit7"), QStringLiteral("SZAMLASZAM"), QStringLiteral("Számlaszám"));
    DBEdit8 = PanelMezo(QStringLiteral("DBEdit8"), QStringLiteral("JEGYZET"), QStringLiteral("Megjegyzés"));
    // The password edits are not bound to JELSZO, so the stored hash is never shown or edited
    // directly; it changes only through PanelMentes.
    jelszo1 = new platform::TEdit(Panel1, QStringLiteral("jelszo1"));
    jelszo2 = new platform::TEdit(Panel1, QStringLiteral("jelszo2"));
    for (platform::TEdit* e : {jelszo1, jelszo2}) {
        e->setEchoMode(QLineEdit::Password);
        e->SetMaxLength(40);
    }
    // Rows are added in call order, so the password rows sit between the note field and the
    // reminder field.
    PanelSor(QStringLiteral("Jelszó "), jelszo1);
    PanelSor(QStringLiteral("Jelszó ( megerősítés )"), jelszo2);
    DBEdit9 = PanelMezo(QStringLiteral("DBEdit9"), QStringLiteral("EMLEKEZTET"), QStringLiteral("Jelszó emlékeztető"));
    DBCheckBox1 = new platform::TDBCheckBox(Panel1, QStringLiteral("DBCheckBox1"), QStringLiteral("Fönök ? "));
    DBCheckBox1->SetDataSource(DataSource1);
    DBCheckBox1->SetDataField(QStringLiteral("FONOK"));
    PanelSor(QString(), DBCheckBox1);
    AlapElrendezes();
    resize(720, 560);
}

// A true FONOK gives "Fönök"; anything else, including false, gives "beosztott.".
void Tfuzletkotok::cfonokCalc(platform::TDataSet& ds) {
    const bool fonok = ds.FieldByName(QStringLiteral("FONOK"))->AsBoolean();
    ds.FieldByName(QStringLiteral("cfonok"))
        ->SetAsString(fonok ? QStringLiteral("Fönök") : QStringLiteral("beosztott."));
}

void Tfuzletkotok::Aktivalas() { NevSzerintElofeltoltessel(*this); }

// The code can be changed only while inserting ("INS"), so an existing employee keeps its code;
// the edits are cleared so that a password typed for one record is not carried over to the next.
void Tfuzletkotok::PanelNyitas() {
    DBEdit1->setEnabled(modosit == QLatin1String("INS"));
    jelszo1->clear();
    jelszo2->clear();
    TTorzsAblak::PanelNyitas();
}

bool Tfuzletkotok::PanelMentes() {
    // Moves what is typed in the bound edits into the record buffer, so the checks below read the
    // current input and not the values from before the edit.
    Tabla->UpdateRecord();
    const QString kod = Tabla->FieldByName(QStringLiteral("KOD"))->AsString().trimmed();
    const QString nev = Tabla->FieldByName(QStringLiteral("NEV"))->AsString().trimmed();
    // A code or name of only blanks counts as empty; the save is refused and the record stays in
    // editing.
    if (kod.isEmpty() || nev.isEmpty()) {
        platform::ShowMessage(QStringLiteral("Hibásan kitöltött,üres adatok."));
        return false;
    }
    // Example: "abc" twice stores JelszoHash("abc"); "abc" and "abd", or both fields empty, leave
    // JELSZO as it was.
    if (!jelszo1->Text().isEmpty() && jelszo1->Text() == jelszo2->Text())
        Tabla->FieldByName(QStringLiteral("JELSZO"))->SetAsString(JelszoHash(jelszo1->Text()));
    // Posted before the uniqueness check, so the check sees the saved record; the password edits
    // are emptied right after so the plain text does not stay on the panel.
    Tabla->Post();
    jelszo1->clear();
    jelszo2->clear();
    return EgyediKod(QStringLiteral("Már létező azonositó kód."), DBEdit1);
}

}  // namespace data
