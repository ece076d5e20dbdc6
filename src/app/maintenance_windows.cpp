/*
 * Turns the window-free maintenance steps of TKarbantartas into menu actions. An action closes the
 * program's tables and checks exclusivity; the destructive ones also ask and offer the quick
 * backup. Each action then shows the busy window or a refusal. One shared TKarbantartoAblakok,
 * kept alive by the opener closures, owns the steps object. Munka sets that object's progress
 * callback, and Vege or Hiba clears it.
 */
#include "app/maintenance_windows.h"
#include "platform/questions.h"

#include <QApplication>
#include <QWidget>

#include <memory>

#include "app/Uadatkeres.h"
#include "app/karbantartas.h"
#include "data/Uadat.h"
#include "data/runtime.h"
#include "platform/dialogs.h"

namespace app {

namespace {

class TKarbantartoAblakok {
public:
    TKarbantartoAblakok(TWindowOpeners& openers, data::Tadat& adat, data::TRuntime& rt)
        : openers_(openers), adat_(adat), rt_(rt), k_(rt) {}

    void TorzsadatTorles();
    void BizonylatTorles();
    void Evzaras();
    void Tomorites();
    void Indexeles();
    void Adathelyesseg();

private:
    // Closes the program's tables and checks that nobody else uses these.
    bool Szabad(const QStringList& tablak);
    // Enter answers igenAlap: a question before deleting or overwriting
    // data passes mbNo.
    bool Kerdes(const QString& szoveg, platform::TMsgDlgBtn igenAlap = platform::mbYes);
    void GyorsMentes();
    void Munka(const QString& szoveg);
    void Vege(const QString& uzenet, const QStringList& kimaradt = {});
    void Hiba(const QString& hiba);

    TWindowOpeners& openers_;
    data::Tadat& adat_;
    data::TRuntime& rt_;
    TKarbantartas k_;
};

// The data module's tables and those the hidden resident windows keep open
// (a register opens its table when first shown and keeps it); they open
// them again when next shown.
void TablakBezarasa(data::Tadat& adat) {
    // Both the data module's tables and those held by hidden windows are closed. Otherwise this
    // program's own open handles would make the exclusive-open check fail.
    adat.CloseAll();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->isVisible())
            for (dataset::TTzDbf* t : w->findChildren<dataset::TTzDbf*>()) t->Close();
}

bool TKarbantartoAblakok::Szabad(const QStringList& tablak) {
    TablakBezarasa(adat_);
    // Foglaltak names only existing tables that refuse an exclusive open, so an empty list means
    // every listed table can be taken.
    const QStringList foglalt = k_.Foglaltak(tablak);
    if (foglalt.isEmpty()) return true;
    platform::MessageDlg(QStringLiteral("A funkció nem futtatható, mert egy másik munkaállomás használja az "
                                        "adatbázist.\nFoglalt táblák: ") +
                             foglalt.join(QStringLiteral(", ")),
                         platform::mtWarning, platform::mbOK);
    return false;
}

bool TKarbantartoAblakok::Kerdes(const QString& szoveg, platform::TMsgDlgBtn igenAlap) {
    rt_.Hang(QStringLiteral("kerdes"));
    return platform::AskYesNo(szoveg, {}, igenAlap);
}

void TKarbantartoAblakok::GyorsMentes() {
    if (!openers_.gyorsMentes) return;
    if (Kerdes(QStringLiteral("Készít előtte gyors adatmentést ?"))) openers_.gyorsMentes();
}

void TKarbantartoAblakok::Munka(const QString& szoveg) {
    rt_.Uzenetbe(szoveg);
    // Each progress text is shown under the fixed heading. For example, the heading is followed by
    // a new line reading "cikktorzs.dbf (1/5)".
    k_.haladas = [this, szoveg](const QString& h) { rt_.Uzenetbe(szoveg + QLatin1Char('\n') + h); };
}

void TKarbantartoAblakok::Vege(const QString& uzenet, const QStringList& kimaradt) {
    rt_.Uzenetki();
    k_.haladas = nullptr;
    QString szoveg = uzenet;
    // Skipped tables are appended only when there were any, so a complete run shows just the
    // message.
    if (!kimaradt.isEmpty())
        szoveg += QStringLiteral("\nKimaradt táblák (egy másik munkaállomás használja őket): ") +
                  kimaradt.join(QStringLiteral(", "));
    platform::MessageDlg(szoveg, platform::mtInformation, platform::mbOK);
}

void TKarbantartoAblakok::Hiba(const QString& hiba) {
    rt_.Uzenetki();
    k_.haladas = nullptr;
    platform::MessageDlg(hiba, platform::mtWarning, platform::mbOK);
}

void TKarbantartoAblakok::TorzsadatTorles() {
    // The check comes before the question, so a refused run neither asks nor touches anything.
    if (!Szabad(TKarbantartas::TorzsadatTablak())) return;
    if (!Kerdes(QStringLiteral(" Valóban alaphelyzetbe hozza az adatbázist ?\n"
                               "Törlődnek: a cikktörzs, a vevők és szállítók, a dolgozók és a gyártási lapok."),
                platform::mbNo))
        return;
    GyorsMentes();
    Munka(QStringLiteral("Törzsadatok törlése folyamatban..."));
    QString hiba;
    if (!k_.TorzsadatTorles(hiba)) return Hiba(hiba);
    Vege(QStringLiteral("A törzsadatok törlése megtörént."));
}

void TKarbantartoAblakok::BizonylatTorles() {
    QStringList tablak = TKarbantartas::BizonylatTablak();
    // cikktorzs.dbf is checked as well, because this step zeroes every article's stock; system.dbf
    // is checked with it.
    tablak << QStringLiteral("cikktorzs.dbf") << QStringLiteral("system.dbf");
    if (!Szabad(tablak)) return;
    if (!Kerdes(QStringLiteral(" Valóban tőrli a bizonylatokat ?\nHa ezt a pontot futtatja, véglegesen törlődnek "
                               "bizonylatai.\n \nCsak akkor válassza a YES gombot, ha eddig csak TESZTADATOKKAL "
                               "dolgozott."),
                platform::mbNo))
        return;
    std::unique_ptr<Tadatkeres> kerdes(platform::CreateForm<Tadatkeres>());
    kerdes->panel1->SetCaption(QStringLiteral("Adja meg a kezdö számlaszámot"));
    kerdes->ShowModal();
    // KezdoSzam reads an empty answer as 0 and accepts 0 to 99998. For example, "abc" or 99999
    // gives nothing, and the documents stay.
    const std::optional<int> szam = TKarbantartas::KezdoSzam(kerdes->valasz->Text());
    if (!szam) {
        platform::MessageDlg(QStringLiteral("Hibás kezdő számlaszám: 0 és 99998 közötti egész számot adjon meg. "
                                            "A bizonylatok megmaradtak."),
                             platform::mtWarning, platform::mbOK);
        return;
    }
    // The backup is offered only after the number proved valid, so a bad number leaves nothing
    // done.
    GyorsMentes();
    Munka(QStringLiteral("Bizonylatok törlése folyamatban..."));
    QString hiba;
    if (!k_.BizonylatTorles(*szam, hiba)) return Hiba(hiba);
    Vege(QStringLiteral("A bizonylatok törlése megtörént."));
}

void TKarbantartoAblakok::Evzaras() {
    // Only the four document headers and the settings need to be free for the closing.
    if (!Szabad({"mszkifej.dbf", "kulbefej.dbf", "ajanlatfej.dbf", "szallkifej.dbf", "system.dbf"})) return;
    // For example, " 2023 " trims to 2023, so the question reads 2023 → 2024.
    const QString regi = rt_.aktev.trimmed();
    bool szam = false;
    const int ev = regi.toInt(&szam);
    if (!szam) return Hiba(QStringLiteral("'%1' is not a valid integer value").arg(regi));
    const QString uj = QString::number(ev + 1);
    if (!Kerdes(QStringLiteral("Tárgyév lezárása: %1 → %2\nA számlák, bevételezések, ajánlatok és szállítólevelek "
                               "számozása %2-00001 után folytatódik. Lezárja a(z) %1. évet ?")
                    .arg(regi, uj),
                platform::mbNo))
        return;
    GyorsMentes();
    QString hiba;
    // The step checks again that the settings still hold regi, so a closing made in the meantime
    // is refused.
    if (!k_.Evzaras(regi, hiba)) return Hiba(hiba);
    Vege(QStringLiteral("Az év megnyitása megtörtént."));
}

void TKarbantartoAblakok::Tomorites() {
    // Packing and reindexing skip the up-front check; the step leaves out tables in use and lists
    // them in the final message.
    TablakBezarasa(adat_);
    Munka(QStringLiteral("Adatbázis tömörítése folyamatban..."));
    const QStringList kimaradt = k_.Tomorites();
    Vege(QStringLiteral("A tömörítés befejeződött."), kimaradt);
}

void TKarbantartoAblakok::Indexeles() {
    TablakBezarasa(adat_);
    Munka(QStringLiteral("Adatbázis indexelése folyamatban..."));
    const QStringList kimaradt = k_.Indexeles();
    Vege(QStringLiteral("Az indexelés befejeződött."), kimaradt);
}

void TKarbantartoAblakok::Adathelyesseg() {
    TablakBezarasa(adat_);
    Munka(QStringLiteral("Az adatok ellenörzése folyamatban...."));
    QString hiba;
    if (!k_.Adathelyesseg(hiba)) return Hiba(hiba);
    Vege(QStringLiteral("Az adatok belső ellenőrzése befejeződött."));
}

}  // namespace

void installMaintenanceWindows(TWindowOpeners& openers, data::Tadat& adat, data::TRuntime& runtime) {
    // Each closure copies the shared pointer, so the object lives as long as any opener holds one.
    auto w = std::make_shared<TKarbantartoAblakok>(openers, adat, runtime);
    openers.torzsadatTorles = [w] { w->TorzsadatTorles(); };
    openers.bizonylatTorles = [w] { w->BizonylatTorles(); };
    openers.evzaras = [w] { w->Evzaras(); };
    openers.tomorites = [w] { w->Tomorites(); };
    openers.indexeles = [w] { w->Indexeles(); };
    openers.adathelyesseg = [w] { w->Adathelyesseg(); };
}

}  // namespace app
