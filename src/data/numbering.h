// The numbering step: the only code that issues a register code, a document
// number or a serial.
//
// Two workstations must never issue the same number, so every number is
// computed and written under a lock:
//
// - Codes of a table (partner codes, article numbers, document numbers) are
//   issued under the table's append lock. Inside the lock the table is read
//   again (the last record in code order, as other workstations left it),
//   the first candidate is computed from it, candidates that exist already
//   are stepped over (exact key on the code tag), and the caller appends and
//   posts the new record while the lock is still held. The dataset's posted
//   append releases the lock; the step releases it in every other case.
// - Serial counters kept in a field of a settings record are read, raised
//   and written back under that record's lock.
#pragma once

#include <QString>
#include <functional>

#include "dataset/tz_dbf.h"

namespace data {

// How long to keep trying for a lock another workstation holds: the
// attempts after the first and the pause between them.
struct TZarProba {
    int probak = 50;
    int szunetMs = 100;
};

// Runs kiserlet until it answers true, at most 1 + probak times, szunetMs
// apart. Answers the last result.
bool ZarKiserlet(const std::function<bool()>& kiserlet, TZarProba proba);

// n in decimal, padded on the left with "0" to five digits (wider numbers
// stay as they are).
QString OtJegyu(int n);

// The code after the last one: the last code as an integer plus one, five
// digits with leading zeros; "00001" when the table is empty (ures). A last
// code that is not a number raises the conversion error
// "'<code>' is not a valid integer value".
QString KovetkezoKod(const QString& utolsoKod, bool ures);

// The append lock of a table component, taken (with retries) on
// construction and released on destruction unless a posted append has
// released it already. While it is held the component may append; the
// dataset's Post of the appended record keeps the lock until its write is
// done and then releases it.
class TAppendZar {
public:
    explicit TAppendZar(dataset::TTzCDataSet& t, TZarProba proba = {});
    ~TAppendZar();
    TAppendZar(const TAppendZar&) = delete;
    TAppendZar& operator=(const TAppendZar&) = delete;

    // Whether the lock was taken.
    bool Van() const { return van_; }
    // Whether the table's workarea holds the append lock now.
    bool Tartja() const;

private:
    dataset::TTzCDataSet& t_;
    bool van_ = false;
};

// How the codes of a table follow each other.
struct TKodSzabaly {
    // The tag that orders the table by code; candidates are looked up on it
    // with an exact key.
    int kodTag = 1;
    // The first candidate. Called inside the lock with the table on the
    // last record in code order (ures: the table is empty).
    std::function<QString(dataset::TTzCDataSet& t, bool ures)> elso;
    // The candidate after one that exists; an empty answer ends the search.
    std::function<QString(const QString& kod)> kovetkezo;
};

// The partner codes: the last code plus one in five digits.
TKodSzabaly UgyfelKodSzabaly(int kodTag);

// The document number after utolso: the year (first four characters of
// aktev), "-" and the previous sequence plus one, five digits with leading
// zeros. The previous sequence is the number formed by the characters of
// utolso from the sixth on (0 when there are none or they are not a
// number); it continues past 09999 instead of starting again, and across a
// change of year. Empty after 99999: the number has five digits for it.
QString KovetkezoBizonylatszam(const QString& utolso, const QString& aktev);

// Document numbers by KovetkezoBizonylatszam from the last header's KOD.
// aktev is asked inside the lock, so a year changed meanwhile at another
// workstation is used; the rule runs out after 99999.
TKodSzabaly BizonylatSzamSzabaly(std::function<QString()> aktev, int kodTag);
TKodSzabaly BizonylatSzamSzabaly(const QString& aktev, int kodTag);

// The free code under the rule, for a caller that holds the table's append
// lock (TAppendZar): orders the table by the code tag, reads its last
// record, and steps over every candidate that exists. Empty when the rule
// ran out of candidates. The table is left in code order.
QString SzabadKod(dataset::TTzCDataSet& t, const TKodSzabaly& szabaly);

// The answer of UjKod.
struct TKiadottKod {
    bool zarolva = false;  // the append lock could be had
    QString kod;           // the issued code; empty when none was issued
};

// The whole step: takes the append lock, finds the free code and calls
// felvitel(kod), which appends and posts the record carrying it; the lock
// is released when felvitel returns or throws. felvitel is not called when
// the lock was refused or the rule ran out of codes (a code wider than the
// KOD field counts as run out: cut, it could be one that exists). Exceptions of the rule
// and of felvitel pass through.
TKiadottKod UjKod(dataset::TTzCDataSet& t, const TKodSzabaly& szabaly,
                  const std::function<void(const QString& kod)>& felvitel, TZarProba proba = {});

// A serial counter in a field of the table's current record (the settings
// record of system.dbf): locks the record (with retries), reads it again,
// raises the counter (empty: "00001", otherwise the number plus one in five
// digits), writes it back and posts it, which releases the lock. Answers
// the new value; empty when the record lock could not be had (nothing
// written). The dataset must not be editing. A counter that is not a
// number raises the conversion error of KovetkezoKod.
QString SorozatSzam(dataset::TTzCDataSet& t, const QString& mezo, TZarProba proba = {});

}  // namespace data
