/*
 * Fills the list openers with closures that call the print functions. Each closure binds the
 * runtime, the data module and the stock windows by reference, and the price column or document
 * kind by value. A TListaAblakok owned by owner keeps the range dialog alive for the price-list
 * closures. The article master's creator is wrapped so that each creation also sets the window's
 * print button.
 */
#include "app/list_windows.h"

#include <QObject>

#include <memory>

#include "app/stock_windows.h"
#include "data/runtime.h"
#include "print/Ubefafa.h"
#include "print/listak.h"
#include "stock/Ucikkszamtolig.h"
#include "stock/Ufforaktar.h"

namespace app {

namespace {

// These are the price columns of the five stock lists, indexed like openers.keszletLista; for
// example, index 3 lists at eladar.
const char* const kArlistak[5] = {"egysegar", "beszar", "maxbeszar", "eladar", "utbeszar"};

// Holds the resident range dialog for the program's lifetime.
class TListaAblakok : public QObject {
public:
    explicit TListaAblakok(QObject* owner) : QObject(owner) {
        cikkszamtolig.reset(platform::CreateForm<stock::Tcikkszamtolig>());
    }
    std::unique_ptr<stock::Tcikkszamtolig> cikkszamtolig;
};

}  // namespace

void installListWindows(TWindowOpeners& openers, data::Tadat& adat, data::TRuntime& rt, TStockWindows& stock,
                        QObject* owner) {
    auto* w = new TListaAblakok(owner);
    TStockWindows* s = &stock;
    openers.afaEladasok = [&rt] { print::AfaKimutatas(rt, false); };
    openers.afaVasarlasok = [&rt] { print::AfaKimutatas(rt, true); };
    for (int i = 0; i < 5; ++i) {
        const QString arlista = QString::fromLatin1(kArlistak[i]);
        // arlista is captured by value, because the loop's local string ends with each iteration.
        openers.keszletLista[i] = [s, &rt, arlista] { print::KeszletLista(s->Foraktar(), rt, arlista); };
    }
    openers.anyagtorzsLista = [s, &rt] { print::AnyagtorzsLista(s->Foraktar(), rt); };
    const print::TBizonylatLista listak[4] = {print::TBizonylatLista::Szamlak, print::TBizonylatLista::Bevetelezesek,
                                              print::TBizonylatLista::Ajanlatok,
                                              print::TBizonylatLista::Szallitolevelek};
    for (int i = 0; i < 4; ++i)
        openers.bizonylatListak[i] = [&adat, &rt, l = listak[i]] { print::BizonylatLista(adat, rt, l); };
    auto tartomany = [w](QString& tol, QString& ig) { return w->cikkszamtolig->Kerdez(tol, ig); };
    openers.arjegyzek = [&adat, &rt, tartomany] { print::ArLista(adat, rt, print::TArMod::Arjegyzek, tartomany); };
    openers.kifutottAnyagok = [&adat, &rt, tartomany] {
        print::ArLista(adat, rt, print::TArMod::Kifutott, tartomany);
    };
    openers.termekToplista = [&adat, &rt] { print::Toplista(adat, rt, false); };
    openers.vevoToplista = [&adat, &rt] { print::Toplista(adat, rt, true); };

    // The article master's own print button lists the window as it stands.
    TWindowOpeners::Open letrehoz = openers.createForaktar;
    openers.createForaktar = [letrehoz, s, &rt] {
        if (letrehoz) letrehoz();
        stock::Tfforaktar& ablak = s->Foraktar();
        ablak.nyomtatas = [&ablak, &rt] { print::CikkListaJelentes(ablak, rt)->Preview(); };
    };
}

}  // namespace app
