/*
 * Implements the take-overs that copy a source document's lines into the edited sales document.
 * Each picker is a source list created as a local in its own block, so the window is destroyed
 * before any lines are read. The chosen number selects the copyable lines from the data module's
 * item table. Betoltes writes those lines into the work rows and refreshes the totals, and only
 * after a successful load does Jeloles stamp the edited header with its source.
 * SzamlaAtvetelekBekotese attaches the advance-invoice and offer take-overs to the invoice item
 * form.
 */
#include "sales/atvetelek.h"

#include "data/Uadat.h"
#include "documents/atvetel.h"
#include "documents/munkatabla.h"
#include "platform/dialogs.h"
#include "sales/Uajanlatok.h"
#include "sales/Ueladasimp.h"
#include "sales/Ueladasok.h"
#include "sales/Ueladasok_eloleg.h"
#include "sales/Uszallitok.h"
#include "sales/ajanlat_fajta.h"
#include "sales/eloleg_fajta.h"
#include "sales/szallito_fajta.h"

namespace sales {
namespace {

// A non-empty message from MunkaSorokbaAtvetel means no line was taken; the message is shown, the
// totals are not refreshed, and false keeps the caller from marking the source.
bool Betoltes(documents::TBizonylatTetelek& urlap, documents::TBizonylatLepesek& l, const documents::TTetelek& sorok) {
    const QString uzenet = documents::MunkaSorokbaAtvetel(l, sorok);
    if (!uzenet.isEmpty()) {
        platform::ShowMessage(uzenet);
        return false;
    }
    urlap.MennyiClick();
    return true;
}

// The edited document names its source: DRENDNEV = source number + utotag
// (cut to the field), NEV = the source's letter.
void Jeloles(documents::TBizonylatLepesek& l, const QString& kod, const QString& utotag, const QString& betu) {
    // Example: number 12345 with " ajánlat" makes 13 characters, which are cut to "12345 aján".
    l.Beallit(QStringLiteral("DRENDNEV"), (kod + utotag).left(10));
    l.Beallit(QStringLiteral("NEV"), betu);
}

}  // namespace

std::optional<documents::TAtvettBizonylat> AjanlatValasztas(data::Tadat& adat, data::TRuntime& rt,
                                                           const QString& avkod) {
    std::optional<QString> kod;
    {
        // The picker lives only inside this block, so it is closed before the offer's lines are
        // read from adat.Tajtet.
        Tajanlatok lista(AjanlatFajta(), adat, rt);
        kod = lista.Valasztas(avkod);
    }
    if (!kod) return std::nullopt;
    return documents::TAtvettBizonylat{*kod, documents::AtvehetoSorok(*adat.Tajtet, *kod)};
}

void AjanlatbolAtvetel(documents::TBizonylatTetelek& urlap, documents::TBizonylatLepesek& l, data::Tadat& adat,
                       data::TRuntime& rt, TAjanlatAtvetel mod) {
    // With vevoSzerint the header's AVKOD is passed; an empty AVKOD lists every offer.
    const std::optional<documents::TAtvettBizonylat> b =
        AjanlatValasztas(adat, rt, mod.vevoSzerint ? l.Szoveg(QStringLiteral("AVKOD")) : QString());
    // A cancelled picker or a refused load returns before marking, so DRENDNEV and NEV stay as
    // they were.
    if (!b || !Betoltes(urlap, l, b->tetelek)) return;
    if (mod.jeloles) Jeloles(l, b->kod, QStringLiteral(" ajánlat"), QStringLiteral("A"));
}

void SzallitobolAtvetel(documents::TBizonylatTetelek& urlap, documents::TBizonylatLepesek& l, data::Tadat& adat,
                        data::TRuntime& rt, TAjanlatAtvetel mod) {
    std::optional<QString> kod;
    {
        Tszallitok lista(SzallitoFajta(), adat, rt);
        kod = lista.Valasztas(mod.vevoSzerint ? l.Szoveg(QStringLiteral("AVKOD")) : QString());
    }
    // The delivery note's lines are read from adat.Tszktet by the chosen number.
    if (!kod || !Betoltes(urlap, l, documents::AtvehetoSorok(*adat.Tszktet, *kod))) return;
    if (mod.jeloles) Jeloles(l, *kod, QStringLiteral(" szállító"), QStringLiteral("S"));
}

void BevetelezesbolAtvetel(documents::TBizonylatTetelek& urlap, documents::TBizonylatLepesek& l,
                           const std::optional<documents::TAtvettBizonylat>& bevetel, bool jeloles) {
    if (!bevetel) return;
    // The goods receipt was already picked by the caller; its lines go through BevetelbolAtvetel
    // with the form's article search instead of through Betoltes.
    const QString hiba = documents::BevetelbolAtvetel(l, bevetel->tetelek, urlap.valasztok.cikkKereses);
    if (!hiba.isEmpty()) {
        platform::ShowMessage(hiba);
        return;
    }
    urlap.MennyiClick();
    if (jeloles) Jeloles(l, bevetel->kod, QStringLiteral(" vásárlás"), QStringLiteral("B"));
}

void ElolegbolAtvetel(documents::TBizonylatTetelek& urlap, documents::TBizonylatLepesek& l, data::Tadat& adat,
                      data::TRuntime& rt) {
    std::optional<QString> kod;
    {
        Teladasok_eloleg lista(ElolegFajta(), adat, rt);
        kod = lista.Valasztas();
    }
    // ElolegLevonassal adds the deduction rows to the advance invoice's lines; this take-over
    // never marks the edited header.
    if (kod) Betoltes(urlap, l, documents::ElolegLevonassal(documents::AtvehetoSorok(*adat.Telolegtet, *kod)));
}

void SzamlaAtvetelekBekotese(Teladasok& lista, data::Tadat& adat, data::TRuntime& rt) {
    Teladasimp& f = lista.Tetelek();
    // The handlers keep a pointer to the list and references to adat and rt, so all three must
    // outlive the item form's buttons.
    Teladasok* l = &lista;
    f.BitBtnEloleg->OnClick = [l, &adat, &rt](QObject*) {
        platform::SafeCall([&] { ElolegbolAtvetel(l->Tetelek(), l->Lepesek(), adat, rt); });
    };
    f.BitBtnAjanlat->OnClick = [l, &adat, &rt](QObject*) {
        // {} gives the defaults: only the customer's offers are offered, and the source is marked.
        platform::SafeCall([&] { AjanlatbolAtvetel(l->Tetelek(), l->Lepesek(), adat, rt, {}); });
    };
}

}  // namespace sales
