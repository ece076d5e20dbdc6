// A table of the catalogue opened for the stock steps, in a free workarea
// of the engine, shared, under its own alias, with its production index.
//
// The stock steps never go through the windows' dataset components: they
// open the tables they change for the length of one operation, so a window
// that has the same table open is not disturbed (it rereads its records).
// A missing table file is created empty from the catalogue first.
//
// The locked change of one record (ZaroltModositas) is the only way the
// stock steps write a shared record: exact seek on the controlling tag,
// record lock with the bounded retries of the lock policy, re-read of the
// record from the file, the caller's change applied to the fresh values,
// write, unlock. Nothing read before the lock is written back.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"

namespace stock {

// How long a refused lock is retried before the step gives up.
struct ZarolasiRend {
    int ujraprobalas = 100;  // further attempts
    int szunetMs = 10;       // pause between attempts
};

// Puts the lock policy into the engine's settings for its lifetime.
class ZarolasiKeret {
public:
    ZarolasiKeret(engine::Engine& e, const ZarolasiRend& rend);
    ~ZarolasiKeret();
    ZarolasiKeret(const ZarolasiKeret&) = delete;
    ZarolasiKeret& operator=(const ZarolasiKeret&) = delete;

private:
    engine::Engine& e_;
    int retries_, pause_;
    std::function<bool()> failed_;
};

enum class Valasz { Rendben, NincsIlyen, Zarolt, Hiba };

// A change tried without writing anything: the values each changed record
// would have (so that further changes of the same record in the trial build
// on them) and the message of the first number that would not fit its
// field. One trial may span several tables and several postings (the
// reversal of a stored document and the posting of its new form).
struct Proba {
    std::map<std::pair<std::string, uint32_t>, std::vector<uint8_t>> rekordok;
    std::string hiba;  // UTF-8; empty while every value fits
};

class Tabla {
public:
    // dir ends in "/"; file is a catalogue name such as "cikktorzs.dbf";
    // order selects the controlling tag (0: natural order).
    Tabla(engine::Engine& e, const std::string& dir, const std::string& file, int order);
    ~Tabla();
    Tabla(const Tabla&) = delete;
    Tabla& operator=(const Tabla&) = delete;

    bool nyitva() const { return area_ > 0; }
    engine::Engine& E() { return e_; }
    // Makes the table's workarea current.
    void Valaszt();
    // Field number by name (0 when the table has no such field).
    int Mezo(const std::string& name);
    engine::FieldValues V() { return e_.area(area_).values(); }

    // Typed access to the current record's values by field name; a field
    // the table lacks reads as empty and is not written.
    std::string Szoveg(const std::string& name);
    double Szam(const std::string& name);
    bool Logikai(const std::string& name);
    std::string Datum(const std::string& name);  // stored "YYYYMMDD"
    void SetSzoveg(const std::string& name, const std::string& v);
    void SetSzam(const std::string& name, double v);
    void SetLogikai(const std::string& name, bool v);
    void SetDatum(const std::string& name, const std::string& stored);
    void Hozzaad(const std::string& name, double delta) { SetSzam(name, Szam(name) + delta); }

    // Exact key on the controlling tag, passing over deleted records; true
    // when a record with exactly that key is current.
    bool Keres(const std::string& key);
    // The locked change of the record with exactly this key.
    Valasz ZaroltModositas(const std::string& key, const std::function<void(Tabla&)>& change);
    // The locked change of the current record (number rec).
    Valasz ZaroltRekord(uint32_t rec, const std::function<bool(Tabla&)>& check,
                        const std::function<void(Tabla&)>& change);
    // Under the append lock: looks for the key again and, when it is still
    // missing, appends a record filled by fill. Zarolt when the append
    // lock was refused, NincsIlyen when the record was appended (it was
    // missing), Rendben when another workstation had appended it meanwhile.
    Valasz HozzafuzHaNincs(const std::string& key, const std::function<void(Tabla&)>& fill);
    // Appends a record filled by fill under the append lock.
    Valasz Hozzafuz(const std::function<void(Tabla&)>& fill);

    // From now on the changes and appends above only try: no lock is
    // taken and nothing is written; a changed record's values are kept in
    // the trial, and a number that does not fit is noted there and answers
    // Hiba. Null ends the trial mode.
    void ProbaMod(Proba* p) { proba_ = p; }
    bool Probal() const { return proba_ != nullptr; }

private:
    bool KulcsEgyezik(const std::string& key);
    // The message of the first number of the current values that does not
    // fit its field (UTF-8), empty when all fit.
    std::string NemFerEl();
    Valasz ProbaRekord(uint32_t rec, const std::function<bool(Tabla&)>& check,
                       const std::function<void(Tabla&)>& change);

    engine::Engine& e_;
    int area_ = 0;
    std::map<std::string, int> fields_;
    std::string keyField_;  // the controlling tag's key when it is one field
    std::string path_;
    Proba* proba_ = nullptr;
};

}  // namespace stock
