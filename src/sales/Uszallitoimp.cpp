#include "sales/Uszallitoimp.h"

#include <QHBoxLayout>

#include "data/Uadat.h"
#include "data/runtime.h"
#include "sales/szallito_fajta.h"
#include "sales/szallito_forrasok.h"

namespace sales {

Tszallitoimp::Tszallitoimp(data::TRuntime& runtime, QWidget* owner)
    : documents::TBizonylatTetelek(SzallitoFajta(), runtime, owner) {
    auto tabla = [this](const char* nev, const char* fajl) {
        auto* t = new dataset::TTzDbf(this);
        t->SetName(QLatin1String(nev));
        t->ShowProgress = false;
        data::BindToCatalogue(*t, fajl, rt_);
        return t;
    };
    TzDbfajtet = tabla("TzDbfajtet", "ajtet.dbf");
    TzDbfkbtet = tabla("TzDbfkbtet", "kbtet.dbf");
    auto gomb = [this](const char* nev, const QString& felirat, std::function<void()> f) {
        auto* b = new platform::TBitBtn(this, QLatin1String(nev), felirat);
        b->OnClick = [f](QObject*) { platform::SafeCall(f); };
        GombSor()->addWidget(b);
        return b;
    };
    BitBtnAjanlat = gomb("BitBtnAjanlat", QStringLiteral("&Ajánlatból"), [this] { AjanlatClick(); });
    BitBtnBevetel = gomb("BitBtnBevetel", QStringLiteral("&Bevételezésből"), [this] { BevetelClick(); });
}

void Tszallitoimp::AjanlatClick() {
    if (!ajanlatValasztas || !lepesek_) return;
    const std::optional<QString> kod = ajanlatValasztas();
    if (!kod) return;
    if (!TzDbfajtet->Active()) TzDbfajtet->Open();
    Atvetel([&] { return AjanlatbolAtvetel(*lepesek_, *TzDbfajtet, *kod); });
}

void Tszallitoimp::BevetelClick() {
    if (!bevetelValasztas || !lepesek_) return;
    const std::optional<QString> kod = bevetelValasztas();
    if (!kod) return;
    if (!TzDbfkbtet->Active()) TzDbfkbtet->Open();
    Atvetel([&] {
        return BevetelbolAtvetel(*lepesek_, *TzDbfkbtet, *kod, [this](const QString& cikk) -> std::optional<double> {
            if (!valasztok.cikkKereses) return std::nullopt;
            const std::optional<documents::TCikk> c = valasztok.cikkKereses(cikk);
            if (!c) return std::nullopt;
            return c->eladar[0];
        });
    });
}

}  // namespace sales
