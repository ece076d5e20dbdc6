// What the main window can open, filled in by the parts of the program that
// own the windows. The main window calls an entry when its menu item, key or
// button is used; an entry left empty says in the status line that the
// function is not available yet. Tests install only what they drive.
#pragma once

#include <QString>

#include <functional>

namespace app {

struct TWindowOpeners {
    using Open = std::function<void()>;

    // Resident windows created behind the splash at start-up, in this order
    // (each may be empty): article entry form, article master, main groups
    // and the customer quick form, customers, towns, tariff numbers, calendar.
    Open createCikkimp, createForaktar, createCikkfocsoportok, createUgyfelek, createVarosok, createVtsz,
        createNaptar;

    // Master data.
    Open ugyfelek, beszallitok, cikkfocsoportok, foraktar, naptar, varosok, vtsz, dolgozok, megyek, valutak;
    Open afakodok;  // VAT exemption codes
    Open alraktarak, alraktarKeszlet, alraktarEgyCikk;
    // Documents and stock.
    Open szallitoRendelesek, bevetelezes, nyugtasEladas, vevoRendelesek, szamlazas, szallitolevelek, ajanlatok,
        elolegSzamla, anyagkarton, sorozatSzamlazas, gyartasiLapok, gyartas, bontas;
    // Lists.
    Open afaEladasok, afaVasarlasok, keszletLista[5], anyagtorzsLista, bizonylatListak[4], arjegyzek,
        kifutottAnyagok, termekToplista, vevoToplista;
    // Technical functions.
    Open adathelyesseg, foraktarEllenorzes, torzsadatTorles, bizonylatTorles, evzaras, tomorites, indexeles;
    // Settings, sign-in, backup.
    Open regisztracio;   // the settings dialog; the main window re-initialises afterwards
    Open belepes;        // sign-in on activation while nobody is signed in
    Open dolgozoValtas;  // "Dolgozó váltás"
    Open mentes, visszatoltes, gyorsMentes;

    // A customer chosen in the register shown as a picker: its KOD, or
    // "XXX" when none (used by the date-range dialog's partner button).
    std::function<QString(QString& nameOut)> ugyfelValasztas;

    static TWindowOpeners& instance();
};

}  // namespace app
