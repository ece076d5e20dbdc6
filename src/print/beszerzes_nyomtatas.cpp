/*
 * Installs a print hook into a purchase kind. Each button press builds a fresh TBizonylatNyomtatas
 * from the captured settings, close flag and report builder. It then previews or prints one copy.
 * The order closes on printing, the receipt does not.
 */
#include "print/beszerzes_nyomtatas.h"

#include "print/beszerzes_jelentes.h"
#include "print/nyomtatas.h"

namespace print {

void JelentesBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt, bool zar,
                      std::unique_ptr<report::TXReport> (*jelentes)(const TSzamlaForras&)) {
    fajta.nyomtatas = [rt, zar, jelentes](documents::TNyomtatasGomb gomb, platform::TDataSource& fej,
                                          platform::TDataSource& tetelek) {
        TBizonylatNyomtatas ny;
        ny.fej = &fej;
        ny.tetelek = &tetelek;
        ny.rt = rt;
        // The year-rule message is cleared, so these kinds never show it.
        ny.regiEvUzenet.clear();
        ny.nyomtatasZar = zar;
        ny.jelentes = jelentes;
        // Any button other than preview and single print does nothing.
        if (gomb == documents::TNyomtatasGomb::Elonezet) {
            Elonezet(ny);
        } else if (gomb == documents::TNyomtatasGomb::Egy) {
            Nyomtat(ny);
        }
    };
}

void BevetelNyomtatasBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt) {
    JelentesBekotese(fajta, rt, false, &BevetelJelentes);
}

void RendelesNyomtatasBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt) {
    JelentesBekotese(fajta, rt, true, &RendelesJelentes);
}

}  // namespace print
