#include "app/document_windows.h"

#include "app/register_windows.h"
#include "data/Uadat.h"
#include "print/bizonylat_nyomtatas.h"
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
#include "sales/szamla_konyveles.h"
#include "sales/valasztok.h"
#include "stock/Ufforaktar.h"

namespace app {

documents::TValasztok DocumentPickers(data::Tadat& adat) {
    documents::TValasztok v;
    v.vevoKereses = [&adat](const QString& kod) { return sales::VevoKereses(adat, kod); };
    v.cikkKereses = [&adat](const QString& kod) { return sales::CikkKereses(adat, kod); };
    v.cikkValasztas = [](const QString& kod) -> std::optional<documents::TCikk> {
        stock::Tfforaktar* p = stock::Tfforaktar::Rezidens();
        if (!p || !p->Valasztas(kod)) return std::nullopt;
        return sales::CikkRekordbol(*p->Tabla);
    };
    v.vevoValasztas = [&adat](const QString&) -> std::optional<documents::TVevo> {
        TRegisterWindows* w = TRegisterWindows::instance();
        if (!w) return std::nullopt;
        QString nev;
        const QString kod = w->UgyfelValasztas(nev);
        if (kod == QLatin1String("XXX")) return std::nullopt;
        return sales::VevoKereses(adat, kod);
    };
    return v;
}

void installDocumentWindows(TWindowOpeners& openers, data::Tadat& adat, data::TRuntime& runtime) {
    openers.szamlazas = [&adat, &runtime] {
        documents::TBizonylatFajta fajta = sales::SzamlaFajta(sales::SzamlaKonyveles(runtime));
        print::NyomtatasBekotese(fajta, &runtime);
        sales::Teladasok lista(fajta, adat, runtime);
        lista.Tetelek().valasztok = DocumentPickers(adat);
        lista.ShowModal();
    };
    openers.nyugtasEladas = [&adat, &runtime] {
        sales::Tnyugtaseladas lista(sales::NyugtaFajta(sales::KeszletKonyveles(runtime, stock::Fajta::Nyugta)), adat,
                                    runtime);
        lista.Tetelek().valasztok = DocumentPickers(adat);
        lista.ShowModal();
    };
    openers.elolegSzamla = [&adat, &runtime] {
        documents::TBizonylatFajta fajta = sales::ElolegFajta();
        print::ElolegNyomtatasBekotese(fajta, &runtime);
        sales::Teladasok_eloleg lista(fajta, adat, runtime);
        lista.Tetelek().valasztok = DocumentPickers(adat);
        lista.ShowModal();
    };
    openers.ajanlatok = [&adat, &runtime] {
        sales::Tajanlatok lista(sales::AjanlatFajta(sales::KeszletKonyveles(runtime, stock::Fajta::Ajanlat)), adat,
                                runtime);
        lista.Tetelek().valasztok = DocumentPickers(adat);
        lista.ShowModal();
    };
    openers.vevoRendelesek = [&adat, &runtime] {
        sales::Tvevorendelesek lista(
            sales::VevoRendelesFajta(sales::KeszletKonyveles(runtime, stock::Fajta::VevoRendeles)), adat, runtime);
        lista.Tetelek().valasztok = DocumentPickers(adat);
        lista.ShowModal();
    };
}

}  // namespace app
