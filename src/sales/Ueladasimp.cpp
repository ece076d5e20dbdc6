/*
 * Extends the generic item form with five take-over buttons that by default only show the
 * NemElerheto message. The Bevételezésből button is then rewired to BevetelClick, which takes a
 * chosen goods receipt's lines through documents::BevetelbolAtvetel and marks the header with the
 * source.
 */
#include "sales/Ueladasimp.h"

#include <QHBoxLayout>

#include "sales/szamla_fajta.h"

namespace sales {

QString Teladasimp::NemElerheto() {
    return QStringLiteral("Ez az átvétel ebben a változatban még nem érhető el.");
}

Teladasimp::Teladasimp(data::TRuntime& runtime, QWidget* owner)
    : documents::TBizonylatTetelek(SzamlaFajta(), runtime, owner) {
    // Every button made here starts with the not-available handler; it gets other behaviour only
    // when OnClick is replaced afterwards.
    auto gomb = [this](const char* nev, const QString& felirat, const QString& sugo) {
        auto* b = new platform::TBitBtn(this, QLatin1String(nev), felirat);
        if (!sugo.isEmpty()) b->setToolTip(sugo);
        b->OnClick = [](QObject*) { platform::ShowMessage(NemElerheto()); };
        GombSor()->addWidget(b);
        return b;
    };
    BitBtnAjanlat = gomb("BitBtnAjanlat", QStringLiteral("&Ajánlatból"),
                         QStringLiteral("Eladási tételek beemelése régebbi ajánlatból"));
    BitBtnBevetel = gomb("BitBtnBevetel", QStringLiteral("&Bevételezésből"),
                         QStringLiteral("Eladási tételek beemelése régebbi bevetelezésből"));
    BitBtnSzallito = gomb("BitBtnSzallito", QStringLiteral("&Szállítóból"),
                          QStringLiteral("Eladási tételek beemelése régebbi szállitólevélből"));
    BitBtnBevetel->OnClick = [this](QObject*) { platform::SafeCall([this] { BevetelClick(); }); };
    BitBtnEloleg = gomb("BitBtnEloleg", QStringLiteral("Előleg számlából"), {});
    BitBtnGyujtes = gomb("BitBtnGyujtes", QStringLiteral("Gyüjtés"), QStringLiteral("Szállitólevelek ősszesitése számlán. "));
    // Runs only after all five buttons exist.
    SzallitoAtvetelek();
}

void Teladasimp::BevetelClick() {
    // With no picker set the take-over is not available; with no steps object or a cancelled pick
    // the method ends silently.
    if (!bevetelValasztas) {
        platform::ShowMessage(NemElerheto());
        return;
    }
    if (!lepesek_) return;
    const std::optional<documents::TAtvettBizonylat> b = bevetelValasztas();
    if (!b) return;
    MezokbolFejbe();
    const QString hiba = documents::BevetelbolAtvetel(*lepesek_, b->tetelek, valasztok.cikkKereses);
    // On error the source marks are not set and FejbolMezokbe is not run.
    if (!hiba.isEmpty()) {
        platform::ShowMessage(hiba);
        return;
    }
    // The mark is cut to 10 characters: code "B0001" gives "B0001 vásá".
    lepesek_->Beallit(QStringLiteral("DRENDNEV"), (b->kod + QStringLiteral(" vásárlás")).left(10));
    lepesek_->Beallit(QStringLiteral("NEV"), QStringLiteral("B"));
    FejbolMezokbe();
    TzDbfwork->First();
}

}  // namespace sales
