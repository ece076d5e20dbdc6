#include "print/bizonylat_nyomtatas.h"

#include "print/nyomtatas.h"

namespace print {

void NyomtatasBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt, TJelentesMod mod) {
    const bool evSzabaly = fajta.evSzabaly2003;
    fajta.nyomtatas = [rt, evSzabaly, mod](documents::TNyomtatasGomb gomb, platform::TDataSource& fej,
                                      platform::TDataSource& tetelek) {
        TBizonylatNyomtatas ny;
        ny.fej = &fej;
        ny.tetelek = &tetelek;
        ny.rt = rt;
        ny.mod = mod;
        if (!evSzabaly) ny.regiEvUzenet.clear();
        switch (gomb) {
        case documents::TNyomtatasGomb::Elonezet: Elonezet(ny); break;
        case documents::TNyomtatasGomb::Egy: Nyomtat(ny); break;
        case documents::TNyomtatasGomb::Peldanyok: PeldanyokNyomtatasa(ny); break;
        case documents::TNyomtatasGomb::Szallitolevel: SzallitoElonezet(ny); break;
        case documents::TNyomtatasGomb::Garanciajegy: GaranciajegyElonezet(ny); break;
        }
    };
}

}  // namespace print
