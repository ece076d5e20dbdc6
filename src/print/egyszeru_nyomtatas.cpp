/*
 * Installs a hook for kinds that print a single report of their own. Each press builds a fresh
 * TBizonylatNyomtatas carrying the captured settings, close flag and report builder, then previews
 * or prints one copy. Every other button does nothing. The three ready-made hooks differ only in
 * the report and in whether printing closes the document.
 */
#include "print/egyszeru_nyomtatas.h"

#include "print/nyomtatas.h"
#include "print/nyugta_jelentes.h"
#include "print/szallito_jelentes.h"

namespace print {

void JelentesNyomtatasBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt, bool zar,
                               TJelentesKeszito jelentes) {
    fajta.nyomtatas = [rt, zar, jelentes](documents::TNyomtatasGomb gomb, platform::TDataSource& fej,
                                          platform::TDataSource& tetelek) {
        TBizonylatNyomtatas ny;
        ny.fej = &fej;
        ny.tetelek = &tetelek;
        ny.rt = rt;
        // The year-rule message is always cleared here.
        ny.regiEvUzenet.clear();
        ny.nyomtatasZar = zar;
        ny.jelentes = jelentes;
        if (gomb == documents::TNyomtatasGomb::Elonezet) Elonezet(ny);
        else if (gomb == documents::TNyomtatasGomb::Egy) Nyomtat(ny);
    };
}

void NyugtaNyomtatasBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt) {
    // A printed receipt is closed.
    JelentesNyomtatasBekotese(fajta, rt, true, &NyugtaJelentes);
}

void AjanlatNyomtatasBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt) {
    // AjanlatElrendezes is called on every print, not once at install time.
    JelentesNyomtatasBekotese(fajta, rt, true, [](const TSzamlaForras& f) { return SzallitoJelentes(f, AjanlatElrendezes()); });
}

void VevoRendelesNyomtatasBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt) {
    // `zar` is false: a printed customer order stays open.
    JelentesNyomtatasBekotese(fajta, rt, false,
                              [](const TSzamlaForras& f) { return SzallitoJelentes(f, VevoRendelesElrendezes()); });
}

}  // namespace print
