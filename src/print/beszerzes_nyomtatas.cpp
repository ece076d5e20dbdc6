#include "print/beszerzes_nyomtatas.h"

#include "print/beszerzes_jelentes.h"
#include "print/egyszeru_nyomtatas.h"

namespace print {

void BevetelNyomtatasBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt) {
    JelentesNyomtatasBekotese(fajta, rt, false, &BevetelJelentes);
}

void RendelesNyomtatasBekotese(documents::TBizonylatFajta& fajta, const data::TRuntime* rt) {
    JelentesNyomtatasBekotese(fajta, rt, true, &RendelesJelentes);
}

}  // namespace print
