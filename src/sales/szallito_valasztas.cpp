/*
 * Shows the delivery-note list as a modal picker; when a note number comes back, it pairs that
 * number with the note's lines that can be taken over, read from the list's item table.
 */
#include "sales/szallito_valasztas.h"

#include "sales/Uszallitok.h"
#include "sales/szallito_fajta.h"

namespace sales {

std::optional<documents::TAtvettBizonylat> SzallitolevelValasztas(data::Tadat& adat, data::TRuntime& runtime) {
    Tszallitok lista(SzallitoFajta(), adat, runtime);
    // An empty code passed in starts the picker without a preset; no value back means the list was
    // left without a choice.
    const std::optional<QString> kod = lista.Valasztas(QString());
    if (!kod) return std::nullopt;
    return documents::TAtvettBizonylat{*kod, documents::AtvehetoSorok(lista.Tet, *kod)};
}

}  // namespace sales
