/*
 * Installs a print hook that copies a prepared TBizonylatNyomtatas template on each press. The
 * hook points the copy at the window's header and item sources and hands it to the operation of
 * the pressed button. The three public functions differ only in how they fill the template.
 */
#include "print/bizonylat_nyomtatas.h"

#include "print/nyomtatas.h"

namespace print {

namespace {

void Bekotes(documents::TBizonylatFajta& fajta, const TBizonylatNyomtatas& minta) {
    // The year-rule flag is read once, when the hook is installed; changing it on the kind later
    // has no effect on this hook.
    const bool evSzabaly = fajta.evSzabaly2003;
    fajta.nyomtatas = [minta, evSzabaly](documents::TNyomtatasGomb gomb, platform::TDataSource& fej,
                                         platform::TDataSource& tetelek) {
        // A fresh copy per press, so nothing set during one print carries into the next.
        TBizonylatNyomtatas ny = minta;
        ny.fej = &fej;
        ny.tetelek = &tetelek;
        // Kinds without the year rule never show the old-year message.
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

}  // namespace

void NyomtatasBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt, TJelentesMod mod) {
    TBizonylatNyomtatas ny;
    ny.rt = rt;
    ny.mod = mod;
    Bekotes(fajta, ny);
}

void ElolegNyomtatasBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt) {
    TBizonylatNyomtatas ny;
    ny.rt = rt;
    // ElolegJellemzok fills in the advance invoice's own settings before the template is captured.
    ElolegJellemzok(ny);
    Bekotes(fajta, ny);
}

void SzallitoNyomtatasBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt,
                               const TSzallitoElrendezes& e) {
    TBizonylatNyomtatas ny;
    ny.rt = rt;
    ny.mod = TJelentesMod::Szallito;
    // The layout `e` is captured by value, so it outlives the caller's object.
    ny.jelentes = [e](const TSzamlaForras& f) { return SzallitoJelentes(f, e); };
    Bekotes(fajta, ny);
}

}  // namespace print
