// The business steps the register windows share, apart from the windows so
// that tests call them directly (codes come from data/numbering.h): the filter
// expression built from typed text, the typed search with its bounds, the
// duplicate-code walk and appending under the append lock.
#pragma once

#include <QString>

#include "data/numbering.h"
#include "dataset/tz_dbf.h"

namespace data {

// Upper case as the index keys have it (Latin-2 table of the engine).
QString NagyBetus(const QString& text);

// The filter of a register: At(<text>,<field>)# 0 with the upper-cased
// text as a safe literal, so quotes in it are searched for like any other
// character. Empty text gives an empty expression (no filter). The field
// part is an expression such as "upper(nev1)". A text so long that the
// expression would exceed the expression language's 256 characters gives
// an empty expression as well; the windows limit their filter fields well
// below that.
QString SzuroKifejezes(const QString& szoveg, const QString& mezo);

// A bound of the typed search: a fixed number of characters, or (hossz 0)
// the length of the named field's value in the current record as read,
// trailing blanks removed.
struct TKorlat {
    int hossz = 0;
    const char* mezo = nullptr;
    int Hossz(platform::TDataSet& t) const;
};

// How a register searches while the user types.
struct TKeresesiSzabaly {
    int kodTag = 2, nevTag = 1;  // the tags holding the code and the name
    TKorlat kodKorlat, nevKorlat;
    bool nagybetu = true;       // typed characters are upper-cased
    bool visszatorles = false;  // Backspace removes the last character
};

// The search text after a typed character (upper-cased by the rule, or
// shortened by Backspace where the rule says so); an empty result for a
// key that adds nothing. Enter and Esc never reach here.
QString GepeltSzoveg(const TKeresesiSzabaly& s, const QString& eddig, QChar betu);

// The typed search: selects the code tag and, when the text is not longer
// than the code bound, finds the first code beginning with it; failing
// that, selects the name tag and tries the name the same way. Answers
// whether a record was found (the table is then on it, in the tag that
// found it). The caller restores its order and, on failure, clears the
// text and plays "nincs".
bool GepeltKereses(dataset::TTzCDataSet& t, const TKeresesiSzabaly& s, const QString& szoveg);

// After a record with the code was posted: whether another visible record
// has the same code (compared upper-cased, without trailing blanks). Walks
// the records from the first key beginning with the code on the code tag
// and goes back to the posted record afterwards; the order stays on the
// code tag.
bool MasikAzonosKod(dataset::TTzCDataSet& t, int kodTag, const QString& kodMezo);

// Appends a blank record under the append lock: takes the lock, trying
// again `probak` times `szunetMs` apart while another workstation holds it,
// appends, releases the append lock and locks the new record, which becomes
// the current one. False when the lock could not be had (nothing appended).
bool UjRekordAppendZarral(dataset::TTzCDataSet& t, int probak, int szunetMs);

}  // namespace data
