// Tszallitok: the list of delivery notes ("Szálllító levelek"), the
// framework's list over szallkifej.dbf and szktet.dbf with the note's tabs
// ("Bizonylatok" with the remark, "Pénzügy orientált megjelenítés.", "ÁFA
// összesítés."), the layout buttons "Álló" and "Fekvő", and the list as a
// picker of one customer's notes (the invoice's "&Szállítóból").
//
// Printing: the kind's print hook (print::NyomtatasBekotese with the
// delivery-note mode) prints "?", one copy and "x pld"; the invoice's
// "Szállítólevél" and "Gar.jegy" buttons are not on this list.
#pragma once

#include <optional>

#include "documents/bizonylat_lista.h"
#include "platform/db_controls.h"

namespace sales {

class Tszallitoimp;

class Tszallitok : public documents::TBizonylatLista {
    Q_OBJECT

public:
    // fajta: the delivery-note description (sales::SzallitoFajta with its
    // posting and printing).
    Tszallitok(const documents::TBizonylatFajta& fajta, data::Tadat& adat, data::TRuntime& runtime,
               QWidget* owner = nullptr);
    ~Tszallitok() override;

    Tszallitoimp& Tetelek();
    platform::TDBGrid *DBGrid3, *DBGrid4;
    platform::TDBMemo* DBMemo1;
    platform::TBitBtn *BitBtnAllo, *BitBtnFekvo;

    // "Álló" / "Fekvő": the layout of the highlighted open note.
    void Elrendezes(bool allo);
    // Shown as a picker of the notes of customer avkod (all notes when
    // empty), with "Új", "Javít" and storno disabled: the chosen note's
    // number, nothing when left with "Mégse".
    std::optional<QString> Valasztas(const QString& avkod);

private:
    void Oszlopok();
};

}  // namespace sales
