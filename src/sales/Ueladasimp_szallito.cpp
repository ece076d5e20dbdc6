// The invoice item form's take-overs of delivery notes.
#include "data/Uadat.h"
#include "data/runtime.h"
#include "sales/Ueladasimp.h"
#include "sales/szallito_atvetel.h"

namespace sales {

// Creates two catalogue-bound tables owned by the form, one for delivery-note headers and one for
// their items, and connects the two take-over buttons through SafeCall. Both click handlers
// dereference these tables, so this must run before either button can be clicked.
void Teladasimp::SzallitoAtvetelek() {
    auto tabla = [this](const char* nev, const char* fajl) {
        auto* t = new dataset::TTzDbf(this);
        t->SetName(QLatin1String(nev));
        t->ShowProgress = false;
        data::BindToCatalogue(*t, fajl, rt_);
        return t;
    };
    TzDbfszallkifej = tabla("TzDbfszallkifej", "szallkifej.dbf");
    TzDbfszktet = tabla("TzDbfszktet", "szktet.dbf");
    BitBtnSzallito->OnClick = [this](QObject*) { platform::SafeCall([this] { SzallitoClick(); }); };
    BitBtnGyujtes->OnClick = [this](QObject*) { platform::SafeCall([this] { GyujtesClick(); }); };
}

// Does nothing unless both the picker hook and the steps exist. Typed fields are first copied into
// the header so the picker gets the current AVKOD. A cancelled picker returns no code and stops
// here.
void Teladasimp::SzallitoClick() {
    if (!szallitoValasztas || !lepesek_) return;
    MezokbolFejbe();
    const std::optional<QString> kod = szallitoValasztas(lepesek_->Szoveg(QStringLiteral("AVKOD")));
    if (!kod) return;
    // Only the item table is opened here. The header table is passed on in whatever state it is
    // in.
    if (!TzDbfszktet->Active()) TzDbfszktet->Open();
    const QString hiba = SzallitobolAtvetel(*lepesek_, {*TzDbfszallkifej, *TzDbfszktet}, *kod);
    // The fields are refreshed from the header even when the take-over failed. On failure the
    // "nincs" sound plays before the message.
    FejbolMezokbe();
    if (!hiba.isEmpty()) {
        rt_.Hang(QStringLiteral("nincs"));
        platform::ShowMessage(hiba);
    }
}

// Collects the customer's delivery notes from a period. An empty AVKOD stops with a message before
// any period is asked for.
void Teladasimp::GyujtesClick() {
    if (!lepesek_) return;
    MezokbolFejbe();
    if (lepesek_->Szoveg(QStringLiteral("AVKOD")).isEmpty()) {
        platform::ShowMessage(QStringLiteral("Nincs megadva a vevő ügyfél."));
        return;
    }
    // A missing period hook counts the same as a cancelled choice. A start date that is not valid
    // also ends the click.
    const std::optional<std::pair<QDate, QDate>> idoszak = idoszakValasztas ? idoszakValasztas() : std::nullopt;
    if (!idoszak || !idoszak->first.isValid()) return;
    for (dataset::TTzDbf* t : {TzDbfszallkifej, TzDbfszktet})
        if (!t->Active()) t->Open();
    // An invalid end date is replaced by today's date, so a period given with only a start runs up
    // to today.
    const QDate ig = idoszak->second.isValid() ? idoszak->second : QDate::currentDate();
    const QString hiba = Gyujtes(*lepesek_, {*TzDbfszallkifej, *TzDbfszktet}, idoszak->first, ig);
    FejbolMezokbe();
    if (!hiba.isEmpty()) {
        rt_.Hang(QStringLiteral("nincs"));
        platform::ShowMessage(hiba);
    }
}

}  // namespace sales
