// The sound events of hang.dbf: the records a new database starts with and
// the command line that plays one event.
//
// The player is started through the shell ("play FILE &"); the file name
// comes from the table, so it is quoted as one shell word.
#pragma once

#include <QString>

#include <vector>

namespace dataset {
class TTzDbf;
}

namespace app {

struct THangEsemeny {
    const char* kod;      // KOD, the event code the windows play
    const char* nev;      // NEV, what the event is (UTF-8)
    const char* hangfile; // HANGFILE, under ./wav/
};

// One record per event code: udv, start, vege, bezar, nincs, kerdes, enter.
const std::vector<THangEsemeny>& AlapHangok();

// Appends to an open hang.dbf the default records whose event code it does
// not hold yet (all of them to an empty table).
void HangokFeltoltese(dataset::TTzDbf& hangTabla);

// The command that plays the event code of an open hang.dbf: "play
// './wav/FILE' &"; empty when the code is not in the table or its file
// name is blank.
QString HangParancs(dataset::TTzDbf& hangTabla, const QString& kod);

}  // namespace app
