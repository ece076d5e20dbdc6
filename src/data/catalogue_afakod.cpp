// The default VAT exemption and out-of-scope codes and their texts.
#include "data/catalogue_afakod.h"

#include "data/catalogue.h"
#include "engine/latin2.h"

namespace data {

// The list is built on the first call and kept for the rest of the run, so the returned reference
// stays valid. AfaKodokFeltoltese appends the codes in this order.
const std::vector<TAfaKod>& AlapAfaKodok() {
    static const std::vector<TAfaKod> kodok{
        {"AAM", 'M', "Alanyi adómentes (Áfa tv. 187. §)"},
        {"TAM", 'M', "Tárgyi adómentes: a tevékenység közérdekű vagy egyéb sajátos jellegére tekintettel "
                     "adómentes (Áfa tv. 85-87. §)"},
        {"KBAET", 'M', "Adómentes Közösségen belüli termékértékesítés (Áfa tv. 89. §)"},
        {"KBAUK", 'M', "Adómentes Közösségen belüli új közlekedési eszköz értékesítés (Áfa tv. 89. § (2))"},
        {"EAM", 'M', "Adómentes termékértékesítés a Közösség területén kívülre, termékexport harmadik "
                     "országba (Áfa tv. 98-109. §)"},
        {"NAM", 'M', "Egyéb nemzetközi ügyletekhez kapcsolódó adómentesség (Áfa tv. 110-118. §)"},
        {"ATK", 'K', "Az áfa tárgyi hatályán kívüli ügylet (Áfa tv. 2-3. §)"},
        {"EUFAD37", 'K', "Az Áfa tv. 37. § (1) bekezdése alapján másik tagállamban teljesített, fordítottan "
                         "adózó szolgáltatásnyújtás"},
        {"EUFADE", 'K', "Másik tagállamban teljesített, nem az Áfa tv. 37. §-a alá tartozó, fordítottan "
                        "adózó ügylet"},
        {"EUE", 'K', "Másik tagállamban teljesített, nem fordítottan adózó ügylet"},
        {"HO", 'K', "Harmadik országban teljesített ügylet"},
    };
    return kodok;
}

// Every space is dropped and ASCII letters are upper-cased before the comparison, so " akk" or "a
// k k" gives "ATK". Other bytes are kept unchanged.
std::string MaiAfaKod(std::string_view regiKulcs) {
    std::string kulcs;
    for (char c : regiKulcs)
        if (c != ' ') kulcs += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (kulcs == "AKK") return "ATK";
    if (kulcs == "TAM") return "TAM";
    return {};
}

bool AfaKodokFeltoltese(engine::Engine& e, const std::string& path) {
    if (!e.Select(0)) return false;
    if (!e.USE(path + " EXCLUSIVE ALIAS AFAKOD" + std::to_string(e.currentArea()))) return false;
    // The production index is kept up to date by the appends.
    bool ok = !e.productionIndexFlag() || e.SetIndexTo();
    // RecCount includes deleted records, so a register that holds only deleted records is not
    // refilled.
    if (ok && e.RecCount() == 0) {
        const int kod = e.FieldNo("KOD"), tipus = e.FieldNo("TIPUS"), indok = e.FieldNo("INDOK");
        // All three fields must exist. If one is missing, fail records the error and the loop
        // below stops before its first append.
        ok = kod > 0 && tipus > 0 && indok > 0;
        if (!ok) e.fail(engine::err::InvalidOperation, "afakod.dbf: KOD, TIPUS or INDOK missing [AfaKodok]");
        for (const TAfaKod& k : AlapAfaKodok()) {
            if (!ok) break;
            e.ClearRecord();
            engine::FieldValues v = e.values();
            v.setText(kod, k.kod);
            v.setText(tipus, std::string(1, k.tipus));
            // The texts are UTF-8 in AlapAfaKodok, but the table stores Latin-2.
            v.setText(indok, engine::utf8ToLatin2(k.indok));
            ok = e.Append();
        }
    }
    // The error code and detail are taken before USE("") closes the table, because closing may
    // replace the last error. fail puts the taken error back after the close. On success the taken
    // values are not used.
    engine::Engine::ReportingOff quiet(e);
    const uint16_t code = e.errorCode();
    const std::string detail = e.errorDetail();
    e.USE("");
    if (!ok) e.fail(code, detail);
    return ok;
}

std::vector<TAfaKodSor> AfaKodokOlvasasa(engine::Engine& e, const std::string& dir) {
    std::vector<TAfaKodSor> out;
    const std::string path = dir + "afakod.dbf";
    if (!engine::FileExist(path)) return out;
    engine::Engine::ReportingOff quiet(e);
    // The caller's workarea is saved here and selected again on both exits that follow a
    // successful Select(0).
    const int elozo = e.currentArea();
    if (!e.Select(0)) return out;
    // This setting applies only to the next USE, so the register is opened read-only.
    e.setNextOpenReadOnly(true);
    if (!e.USE(path + " ALIAS AFAKODOK" + std::to_string(e.currentArea()))) {
        e.Select(elozo);
        return out;
    }
    const int kod = e.FieldNo("KOD"), tipus = e.FieldNo("TIPUS"), indok = e.FieldNo("INDOK");
    if (kod > 0 && tipus > 0 && indok > 0) {
        // Records are read in physical order, and reading stops at the first Go that fails.
        // Deleted records and records with a blank KOD are skipped. A blank TIPUS becomes ' '.
        for (uint32_t k = 1; k <= e.RecCount(); ++k) {
            if (!e.Go(k)) break;
            const engine::FieldValues v = e.values();
            if (v.deleted()) continue;
            TAfaKodSor s;
            s.kod = engine::TrimStr(v.text(kod));
            const std::string t = engine::TrimStr(v.text(tipus));
            s.tipus = t.empty() ? ' ' : t[0];
            s.indok = engine::TrimStr(v.text(indok));
            if (!s.kod.empty()) out.push_back(std::move(s));
        }
    }
    e.USE("");
    e.Select(elozo);
    // Errors from this read are cleared, so a missing field or a failed Go leaves no last error
    // for the caller.
    e.clearError();
    return out;
}

bool AfaKodTablaLetrehozasa(engine::Engine& e, const std::string& dir) {
    const TableDecl& t = table("afakod.dbf");
    const std::string path = dir + t.file;
    // An existing file counts as success and is neither checked nor refilled. The defaults are
    // appended only when createEmptyTable succeeds.
    if (engine::FileExist(path)) return true;
    return createEmptyTable(e, t, path) && AfaKodokFeltoltese(e, path);
}

}  // namespace data
