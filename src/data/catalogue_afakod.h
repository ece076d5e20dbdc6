// The register of VAT exemption and out-of-scope codes (afakod.dbf).
//
// A 0 % line names why it carries no VAT: an exemption (TIPUS "M") or a
// supply outside the scope of the VAT act (TIPUS "K"). The register is
// filled with the codes below when it is created (raktar-db init, the first
// start, the upgrade of an older data directory); the owner may edit the
// texts and add codes afterwards. Plain C++: the texts are UTF-8 here and
// Latin-2 in the table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace data {

struct TAfaKod {
    const char* kod;
    char tipus;         // 'M' exempt, 'K' outside the scope
    const char* indok;  // the legal reason, UTF-8
};

// AAM TAM KBAET KBAUK EAM NAM (exempt), ATK EUFAD37 EUFADE EUE HO (out of
// scope), in this order.
const std::vector<TAfaKod>& AlapAfaKodok();

// The code a line of the older rate letters stands for today: "AKK" (not
// subject to VAT) is ATK, "TAM" stays TAM; any other text gives "".
std::string MaiAfaKod(std::string_view regiKulcs);

// Appends the default codes to the table at path when it holds no record
// (deleted ones included: an emptied register the owner keeps stays empty
// only until it is packed). Opens it exclusively in a free workarea and
// closes it again. False with the engine's last error set on failure.
bool AfaKodokFeltoltese(engine::Engine& e, const std::string& path);

// A code of the register as stored (texts in Latin-2, trimmed).
struct TAfaKodSor {
    std::string kod;
    char tipus = ' ';
    std::string indok;
};

// The active codes of dir's afakod.dbf (dir ending in "/"), in record
// order; empty when the table is missing or cannot be read. Opens the table
// shared and read-only in a free workarea and closes it again.
std::vector<TAfaKodSor> AfaKodokOlvasasa(engine::Engine& e, const std::string& dir);

// Creates afakod.dbf in dir (ending in "/") with its index and the default
// codes when the file is missing. True when it exists afterwards.
bool AfaKodTablaLetrehozasa(engine::Engine& e, const std::string& dir);

}  // namespace data
