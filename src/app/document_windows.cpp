/*
 * Connects the main window's document openers to their list windows. Each opener builds a document
 * kind from its booking settings, hooks printing into it, and constructs the list window on the
 * stack. It then installs the shared pickers from DocumentPickers plus any kind-specific ones and
 * shows the window modally, so the window is destroyed when the lambda returns. The lambdas hold
 * adat and runtime by reference, so both must outlive the openers.
 */
#include "app/document_windows.h"

#include "app/production_windows.h"
#include "app/register_windows.h"
#include "app/szallito_windows.h"
#include "data/Uadat.h"
#include "data/Uvalutak.h"
#include "print/beszerzes_nyomtatas.h"
#include "print/bizonylat_nyomtatas.h"
#include "print/egyszeru_nyomtatas.h"
#include "purchase/Ubevetelek.h"
#include "purchase/Ubevetelimp.h"
#include "purchase/Uszallitorendelesek.h"
#include "purchase/Uszallitorendelesekimp.h"
#include "purchase/bevetel_fajta.h"
#include "sales/Uajanlatok.h"
#include "sales/Ueladasimp.h"
#include "sales/Ueladasok_eloleg.h"
#include "sales/Unyugtaseladas.h"
#include "sales/Uvevoi_rendelesek.h"
#include "sales/ajanlat_fajta.h"
#include "sales/eloleg_fajta.h"
#include "sales/nyugta_fajta.h"
#include "sales/vevorendeles_fajta.h"
#include "sales/Ueladasok.h"
#include "sales/szamla_fajta.h"
#include "sales/szallito_valasztas.h"
#include "sales/szamla_konyveles.h"
#include "sales/valasztok.h"
#include "stock/Ualraktar.h"
#include "stock/Ufforaktar.h"
#include "stock/bizonylat_konyveles.h"

namespace app {

// Every picker answers nullopt when nothing is chosen or its window is absent, so item forms treat
// a cancel and a missing register alike.
documents::TValasztok DocumentPickers(data::Tadat& adat) {
    documents::TValasztok v;
    v.vevoKereses = [&adat](const QString& kod) { return sales::VevoKereses(adat, kod); };
    v.cikkKereses = [&adat](const QString& kod) { return sales::CikkKereses(adat, kod); };
    // Uses the resident article master. No resident window, or a cancelled Valasztas, gives
    // nullopt; otherwise the article is read from the table's current record.
    v.cikkValasztas = [](const QString& kod) -> std::optional<documents::TCikk> {
        stock::Tfforaktar* p = stock::Tfforaktar::Rezidens();
        if (!p || !p->Valasztas(kod)) return std::nullopt;
        return sales::CikkRekordbol(*p->Tabla);
    };
    // The code passed in is ignored. The customer register dialog is opened, and its chosen code
    // is looked up again through adat.
    v.vevoValasztas = [&adat](const QString&) -> std::optional<documents::TVevo> {
        TRegisterWindows* w = TRegisterWindows::instance();
        if (!w) return std::nullopt;
        QString nev;
        const QString kod = w->UgyfelValasztas(nev);
        // "XXX" is the register's answer for no choice.
        if (kod == QLatin1String("XXX")) return std::nullopt;
        return sales::VevoKereses(adat, kod);
    };
    v.dolgozoValasztas = [](const QString& uikod) -> std::optional<QString> {
        TRegisterWindows* w = TRegisterWindows::instance();
        if (!w) return std::nullopt;
        const QString kod = w->DolgozoValasztas(uikod);
        if (kod == QLatin1String("XXX")) return std::nullopt;
        // Blanks around the chosen employee code are removed before it is returned.
        return kod.trimmed();
    };
    return v;
}

void installDocumentWindows(TWindowOpeners& openers, data::Tadat& adat, data::TRuntime& runtime) {
    openers.szamlazas = [&adat, &runtime] {
        // The invoice kind is derived from the invoice booking settings read through runtime.
        documents::TBizonylatFajta fajta = sales::SzamlaFajta(sales::SzamlaKonyveles(runtime));
        print::NyomtatasBekotese(fajta, &runtime);
        sales::Teladasok lista(fajta, adat, runtime);
        lista.Tetelek().valasztok = DocumentPickers(adat);
        // The piece sold, with its serial number, from the main warehouse.
        lista.Tetelek().valasztok.raktarSorValasztas = [&runtime](const QString& cikkszam) {
            return stock::FoRaktarSorValasztas(runtime, cikkszam);
        };
        // Delivery-note takeover is hooked into the same item form.
        SzallitoAtvetelBekotese(lista.Tetelek(), adat, runtime);
        // The receipt picker sits on the item form here and for supplier orders, but on the list
        // window for advance invoices, offers and customer orders.
        lista.Tetelek().bevetelValasztas = [&adat, &runtime] { return purchase::BevetelValasztas(adat, runtime); };
        lista.ShowModal();
    };
    openers.bevetelezes = [&adat, &runtime] {
        // Each kind takes its booking settings from its own stock::Fajta; here that is Bevetel.
        documents::TBizonylatFajta fajta = purchase::BevetelFajta(stock::BizonylatKonyveles(stock::Fajta::Bevetel, runtime));
        print::BevetelNyomtatasBekotese(fajta, &runtime);
        purchase::TBevetelek lista(fajta, adat, runtime);
        lista.Tetelek().valasztok = DocumentPickers(adat);
        // Opens the currency register modally. "XXX" in its letters box means nothing was chosen;
        // otherwise the trimmed code and the exchange rate of the current row are returned.
        lista.Tetelek().valutaValasztas = [&adat, &runtime]() -> std::optional<purchase::TValuta> {
            std::unique_ptr<data::Tfvalutak> v(platform::CreateForm<data::Tfvalutak>(adat, runtime));
            v->ShowModal();
            if (v->betuk->Text() == QLatin1String("XXX")) return std::nullopt;
            return purchase::TValuta{v->Tabla->FieldByName(QStringLiteral("KOD"))->AsString().trimmed(),
                                     v->Tabla->FieldByName(QStringLiteral("ARFOLYAMEV"))->AsFloat()};
        };
        lista.ShowModal();
    };
    openers.szallitoRendelesek = [&adat, &runtime] {
        documents::TBizonylatFajta fajta =
            purchase::SzallitoRendelesFajta(stock::BizonylatKonyveles(stock::Fajta::SzallitoRendeles, runtime));
        print::RendelesNyomtatasBekotese(fajta, &runtime);
        purchase::Tszallitorendelesek lista(fajta, adat, runtime);
        lista.Tetelek().valasztok = DocumentPickers(adat);
        lista.Tetelek().bevetelValasztas = [&adat, &runtime] { return purchase::BevetelValasztas(adat, runtime); };
        lista.Tetelek().szallitoValasztas = [&adat, &runtime] { return sales::SzallitolevelValasztas(adat, runtime); };
        lista.ShowModal();
    };
    // Delivery notes and serial invoicing open through their own functions; serial invoicing needs
    // only runtime.
    openers.szallitolevelek = [&adat, &runtime] { SzallitolevelekMegnyitasa(adat, runtime); };
    openers.sorozatSzamlazas = [&runtime] { SorozatSzamlazas(runtime); };
    // Production openers are filled by their own installer with the same adat and runtime.
    installProductionWindows(openers, adat, runtime);
    openers.nyugtasEladas = [&adat, &runtime] {
        documents::TBizonylatFajta fajta = sales::NyugtaFajta(stock::BizonylatKonyveles(stock::Fajta::Nyugta, runtime));
        print::NyugtaNyomtatasBekotese(fajta, &runtime);
        sales::Tnyugtaseladas lista(fajta, adat, runtime);
        lista.Tetelek().valasztok = DocumentPickers(adat);
        lista.ShowModal();
    };
    openers.elolegSzamla = [&adat, &runtime] {
        // The advance invoice is the only kind here built without booking settings.
        documents::TBizonylatFajta fajta = sales::ElolegFajta();
        print::ElolegNyomtatasBekotese(fajta, &runtime);
        sales::Teladasok_eloleg lista(fajta, adat, runtime);
        lista.Tetelek().valasztok = DocumentPickers(adat);
        lista.bevetelValasztas = [&adat, &runtime] { return purchase::BevetelValasztas(adat, runtime); };
        lista.ShowModal();
    };
    openers.ajanlatok = [&adat, &runtime] {
        documents::TBizonylatFajta fajta = sales::AjanlatFajta(stock::BizonylatKonyveles(stock::Fajta::Ajanlat, runtime));
        print::AjanlatNyomtatasBekotese(fajta, &runtime);
        sales::Tajanlatok lista(fajta, adat, runtime);
        lista.Tetelek().valasztok = DocumentPickers(adat);
        lista.bevetelValasztas = [&adat, &runtime] { return purchase::BevetelValasztas(adat, runtime); };
        lista.ShowModal();
    };
    openers.vevoRendelesek = [&adat, &runtime] {
        documents::TBizonylatFajta fajta =
            sales::VevoRendelesFajta(stock::BizonylatKonyveles(stock::Fajta::VevoRendeles, runtime));
        print::VevoRendelesNyomtatasBekotese(fajta, &runtime);
        sales::Tvevorendelesek lista(fajta, adat, runtime);
        lista.Tetelek().valasztok = DocumentPickers(adat);
        lista.bevetelValasztas = [&adat, &runtime] { return purchase::BevetelValasztas(adat, runtime); };
        lista.ShowModal();
    };
}

}  // namespace app
