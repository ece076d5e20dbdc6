// The defaults of a new installation: the first settings password and the
// default employees with their passwords. They are settings, not code: the
// file resources/alapbeallitas.ini is built into the program, and a file of
// the same name in the working directory replaces it. Format, one entry a
// line ('#' starts a comment line):
//
//     beallitasi_jelszo = tavaszig
//     dolgozo = 001 ; 1.dolgozó ; 1 ; igen      code ; name ; password ; boss
//
// Blanks around the values are dropped, so a password can neither begin nor
// end with a blank nor contain ';'.
#pragma once

#include <QString>
#include <vector>

namespace dataset {
class TTzDbf;
}

namespace data {

class Tadat;

struct TAlapDolgozo {
    QString kod, nev, jelszo;
    bool fonok = false;
};

struct TAlapBeallitas {
    QString beallitasiJelszo;
    std::vector<TAlapDolgozo> dolgozok;

    // From the working directory's alapbeallitas.ini, else the built-in one.
    static TAlapBeallitas Betolt();
    // Reads the text of such a file; unknown keys and broken lines are
    // skipped.
    static TAlapBeallitas Olvas(const QString& text);
};

// The information message of the sign-in: one line per default employee
// with its rank and password, then "( Alapértelmezett beállítás. )".
QString BelepesiTajekoztato(const TAlapBeallitas& alap);

// Puts the default employees into uzletkotok.dbf of the central directory
// (through the data module's component) while that table holds no employee
// of the business's own: each default whose code is missing is appended
// under the table's append lock after a second look, so two programs
// starting at once add it once and a start cut off half-way is completed
// by the next. Passwords are stored as hashes. Answers the number of
// employees added. The first-run setup of a new data directory calls it.
int AlapDolgozokFelvetele(Tadat& adat, const TAlapBeallitas& alap);
// The same into an employee table the caller bound (the demonstration data
// of raktar-db); an open table stays open, a closed one is closed again.
int AlapDolgozokFelvetele(dataset::TTzDbf& uzletkotok, const TAlapBeallitas& alap);

// The settings password of a new installation, as the hash that goes into
// JELSZO of system.dbf.
QString ElsoBeallitasiJelszo(const TAlapBeallitas& alap);

}  // namespace data
