// Tables of the stock steps: opening, typed field access, locked changes.
#include "stock/tabla.h"

#include <cctype>

#include "data/catalogue.h"
#include "engine/unfit_number.h"
#include "engine/latin2.h"

namespace stock {

// Wraps one table in its own work area for the stock steps. A Tabla opens or creates the file with
// an index order, reads and writes fields by name, and changes a record under a record lock with a
// fresh read, or appends under the append lock. ZarolasiKeret swaps in the posting's lock retry
// settings and puts the engine's own back on destruction. With a Proba attached, the same calls
// only try each change on a kept copy of the record and report the first value too wide for its
// field, without locking or writing.
ZarolasiKeret::ZarolasiKeret(engine::Engine& e, const ZarolasiRend& rend)
    : e_(e), retries_(e.settings.lockRetries), pause_(e.settings.lockPauseMs), failed_(e.settings.lockFailed) {
    e.settings.lockRetries = rend.ujraprobalas;
    e.settings.lockPauseMs = rend.szunetMs;
    e.settings.lockFailed = nullptr;
}

ZarolasiKeret::~ZarolasiKeret() {
    e_.settings.lockRetries = retries_;
    e_.settings.lockPauseMs = pause_;
    e_.settings.lockFailed = failed_;
}

namespace {

// Only a plain field name qualifies; an expression key such as KOD+CIKKSZAM fails, so no key check
// is made for that tag.
bool isFieldName(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

}  // namespace

Tabla::Tabla(engine::Engine& e, const std::string& dir, const std::string& file, int order) : e_(e) {
    const data::TableDecl& t = data::table(file);
    const std::string path = dir + t.file;
    path_ = path;
    // A missing file is first created empty from its catalogue declaration.
    if (!engine::FileExist(path) && !data::createEmptyTable(e, t, path)) return;
    if (!e.Select(0)) return;
    const int area = e.currentArea();
    // The alias carries the area number, so tables open at the same time get distinct aliases.
    if (!e.USE(path + " ALIAS STOCK" + std::to_string(area))) return;
    area_ = area;
    if (!t.tags.empty()) {
        const std::string mdx = engine::companionFile(path, ".mdx");
        // An existing .mdx is reused, otherwise built from the catalogue's tag specs; order counts
        // tags from 1 and must not exceed their number.
        bool ok = engine::FileExist(mdx) ? e.SetIndexTo(mdx) : (e.MakeIndex(data::tagSpecs(t), mdx) && e.SetIndexTo(mdx));
        if (ok) ok = e.Set_Order_To(order);
        if (ok && order > 0) {
            const std::string key = engine::UpperStr(t.tags[static_cast<size_t>(order - 1)].key);
            if (isFieldName(key)) keyField_ = key;
        }
        // On any index failure the table is closed and area_ stays 0, so the destructor skips it.
        if (!ok) {
            e.USE("");
            area_ = 0;
            return;
        }
    }
    // Deleted records are rejected by explicit checks in Keres and in the locked change.
    e.SetIgnoreDel(true);
}

Tabla::~Tabla() {
    if (area_ <= 0) return;
    const int saved = e_.currentArea();
    e_.Select(area_);
    e_.USE("");
    // The previous selection comes back unless it was this table's own area.
    if (saved != area_) e_.Select(saved);
}

void Tabla::Valaszt() { e_.Select(area_); }

// Caches each name's field number, a missing field as 0, so each name asks the engine once; every
// accessor treats 0 as no field: reads give empty, 0 or false, writes do nothing.
int Tabla::Mezo(const std::string& name) {
    auto it = fields_.find(name);
    if (it != fields_.end()) return it->second;
    Valaszt();
    int n = e_.FieldNo(name);
    if (n < 0) n = 0;
    fields_[name] = n;
    return n;
}

std::string Tabla::Szoveg(const std::string& name) {
    int n = Mezo(name);
    return n > 0 ? V().text(n) : std::string();
}

double Tabla::Szam(const std::string& name) {
    int n = Mezo(name);
    return n > 0 ? V().number(n) : 0.0;
}

bool Tabla::Logikai(const std::string& name) {
    int n = Mezo(name);
    return n > 0 && V().logical(n);
}

std::string Tabla::Datum(const std::string& name) {
    int n = Mezo(name);
    // A missing date field reads as 8 spaces, a blank stored date.
    return n > 0 ? engine::storedFromDateText(V().text(n), e_.settings.dateFormat) : std::string(8, ' ');
}

void Tabla::SetSzoveg(const std::string& name, const std::string& v) {
    if (int n = Mezo(name)) V().setText(n, v);
}

void Tabla::SetSzam(const std::string& name, double v) {
    if (int n = Mezo(name)) V().setNumber(n, v);
}

void Tabla::SetLogikai(const std::string& name, bool v) {
    if (int n = Mezo(name)) V().setLogical(n, v);
}

void Tabla::SetDatum(const std::string& name, const std::string& stored) {
    if (int n = Mezo(name)) V().setText(n, engine::dateTextFromStored(stored, e_.settings.dateFormat));
}

// Compares the record's key field with the wanted key, both right-trimmed; without a plain key
// field every record matches.
bool Tabla::KulcsEgyezik(const std::string& key) {
    if (keyField_.empty()) return true;
    std::string have = engine::RTrimStr(Szoveg(keyField_));
    return have == engine::RTrimStr(key);
}

bool Tabla::Keres(const std::string& key) {
    if (!nyitva()) return false;
    Valaszt();
    engine::Engine::ReportingOff quiet(e_);
    if (!e_.FindExact(key)) return false;
    return !V().deleted() && KulcsEgyezik(key);
}

std::string Tabla::NemFerEl() {
    engine::Workarea& wa = e_.area(area_);
    return engine::unfitNumberCheck(wa.values(), wa.fields, wa.fileName);
}

Valasz Tabla::ProbaRekord(uint32_t rec, const std::function<bool(Tabla&)>& check,
                          const std::function<void(Tabla&)>& change) {
    Valaszt();
    engine::Engine::ReportingOff quiet(e_);
    if (!e_.Go(rec) || !e_.GetDbfRecord(rec)) return Valasz::Hiba;
    e_.Scatter();
    if (V().deleted() || (check && !check(*this))) return Valasz::NincsIlyen;
    engine::Workarea& wa = e_.area(area_);
    // Each record's image is kept per file and record number, so a later trial change of the same
    // record starts from the earlier one.
    std::vector<uint8_t>& kept = proba_->rekordok[{path_, rec}];
    if (kept.size() == wa.valueSize) std::copy(kept.begin(), kept.end(), wa.valueData);
    change(*this);
    kept.assign(wa.valueData, wa.valueData + wa.valueSize);
    const std::string hiba = NemFerEl();
    if (hiba.empty()) return Valasz::Rendben;
    if (proba_->hiba.empty()) proba_->hiba = hiba;
    return Valasz::Hiba;
}

Valasz Tabla::ZaroltRekord(uint32_t rec, const std::function<bool(Tabla&)>& check,
                           const std::function<void(Tabla&)>& change) {
    if (proba_) return ProbaRekord(rec, check, change);
    Valaszt();
    // A record that cannot be reached or locked answers Zarolt.
    if (!e_.Go(rec) || !e_.RLock()) return Valasz::Zarolt;
    Valasz result = Valasz::Rendben;
    // The record as it is on disk now, under the lock.
    if (!e_.GetDbfRecord(rec)) {
        result = Valasz::Hiba;
    } else {
        e_.Scatter();
        if (V().deleted() || (check && !check(*this))) {
            result = Valasz::NincsIlyen;
        } else {
            change(*this);
            // A value too wide for its field is not written; the engine's
            // last error carries the message for the posting's report.
            const std::string hiba = NemFerEl();
            if (!hiba.empty()) {
                engine::Engine::ReportingOff quiet(e_);
                e_.fail(engine::kRangeCheck, engine::utf8ToLatin2(hiba));
                result = Valasz::Hiba;
            } else if (!e_.Replace()) {
                result = Valasz::Hiba;
            }
        }
    }
    // The lock is released on every path once it was taken.
    e_.UnlockRec(rec);
    return result;
}

Valasz Tabla::ZaroltModositas(const std::string& key, const std::function<void(Tabla&)>& change) {
    if (!Keres(key)) return Valasz::NincsIlyen;
    const uint32_t rec = e_.RecNo();
    // The key is checked again after the lock, since the record may have changed between the seek
    // and the lock.
    return ZaroltRekord(rec, [this, &key](Tabla&) { return KulcsEgyezik(key); }, change);
}

Valasz Tabla::HozzafuzHaNincs(const std::string& key, const std::function<void(Tabla&)>& fill) {
    // In a trial an existing record is Rendben and a would-be append NincsIlyen, matching the
    // locked path's answers.
    if (proba_) return Keres(key) ? Valasz::Rendben : Hozzafuz(fill) == Valasz::Rendben ? Valasz::NincsIlyen : Valasz::Hiba;
    Valaszt();
    if (!e_.ALock()) return Valasz::Zarolt;
    Valasz result = Valasz::Rendben;
    // A second look under the lock: another workstation may have appended it.
    if (!Keres(key)) {
        Valaszt();
        e_.ClearRecord();
        fill(*this);
        // NincsIlyen here means appended; Rendben means the record was already there.
        result = e_.Append() ? Valasz::NincsIlyen : Valasz::Hiba;
    }
    Valaszt();
    e_.Unlock();
    return result;
}

// Appends without looking first and answers Rendben on success.
Valasz Tabla::Hozzafuz(const std::function<void(Tabla&)>& fill) {
    Valaszt();
    if (proba_) {
        e_.ClearRecord();
        fill(*this);
        const std::string hiba = NemFerEl();
        if (hiba.empty()) return Valasz::Rendben;
        if (proba_->hiba.empty()) proba_->hiba = hiba;
        return Valasz::Hiba;
    }
    if (!e_.ALock()) return Valasz::Zarolt;
    e_.ClearRecord();
    fill(*this);
    const std::string hiba = NemFerEl();
    if (!hiba.empty()) {
        e_.Unlock();
        engine::Engine::ReportingOff quiet(e_);
        e_.fail(engine::kRangeCheck, engine::utf8ToLatin2(hiba));
        return Valasz::Hiba;
    }
    Valasz result = e_.Append() ? Valasz::Rendben : Valasz::Hiba;
    e_.Unlock();
    return result;
}

}  // namespace stock
