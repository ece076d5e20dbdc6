/*
 * Wires the delivery-note list into the main window and into the invoice form. Fajta builds the
 * document kind from the posting rules for delivery notes and attaches printing to it. Each list
 * created here gets a fresh kind, whether it is opened directly or as the invoice form's picker.
 * The lists live on the stack and are destroyed when ShowModal or Valasztas returns.
 */
#include "app/szallito_windows.h"

#include "app/Udatumtolig.h"
#include "app/document_windows.h"
#include "documents/bizonylat_tetelek.h"
#include "print/bizonylat_nyomtatas.h"
#include "purchase/Ubevetelek.h"
#include "sales/Ueladasimp.h"
#include "sales/Uszallitoimp.h"
#include "sales/Uszallitok.h"
#include "sales/atvetelek.h"
#include "stock/Ualraktar.h"
#include "stock/bizonylat_konyveles.h"
#include "sales/lebego_szamlak.h"
#include "sales/szallito_fajta.h"

namespace app {
namespace {

documents::TBizonylatFajta Fajta(data::TRuntime& runtime) {
    documents::TBizonylatFajta fajta = sales::SzallitoFajta(stock::BizonylatKonyveles(stock::Fajta::Szallito, runtime));
    print::SzallitoNyomtatasBekotese(fajta, &runtime);
    return fajta;
}

}  // namespace

void SzallitolevelekMegnyitasa(data::Tadat& adat, data::TRuntime& runtime) {
    sales::Tszallitok lista(Fajta(runtime), adat, runtime);
    lista.Tetelek().valasztok = DocumentPickers(adat);
    // These lambdas capture runtime and adat by reference, which holds only because the list they
    // are stored in cannot outlive this call.
    lista.Tetelek().valasztok.raktarSorValasztas = [&runtime](const QString& cikkszam) {
        return stock::FoRaktarSorValasztas(runtime, cikkszam);
    };
    lista.Tetelek().ajanlatValasztas = [&adat, &runtime] { return sales::AjanlatValasztas(adat, runtime); };
    lista.Tetelek().bevetelValasztas = [&adat, &runtime] { return purchase::BevetelValasztas(adat, runtime); };
    lista.ShowModal();
}

void SzallitoAtvetelBekotese(sales::Teladasimp& f, data::Tadat& adat, data::TRuntime& runtime) {
    f.szallitoValasztas = [&adat, &runtime](const QString& avkod) {
        sales::Tszallitok lista(Fajta(runtime), adat, runtime);
        return lista.Valasztas(avkod);
    };
    f.idoszakValasztas = []() -> std::optional<std::pair<QDate, QDate>> {
        Tdatumtolig d;
        QString tol, ig;
        // Cancelling the dialog gives no range at all; a date that does not match yyyy.MM.dd
        // becomes an invalid QDate.
        if (!d.Kerdez(tol, ig, nullptr)) return std::nullopt;
        const QString minta = QStringLiteral("yyyy.MM.dd");
        return std::pair{QDate::fromString(tol.trimmed(), minta), QDate::fromString(ig.trimmed(), minta)};
    };
}

void SorozatSzamlazas(data::TRuntime& runtime) { sales::LebegoSzamlakElkeszitese(runtime); }

}  // namespace app
