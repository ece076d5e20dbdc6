// Creating an empty table from its declaration.
#include "data/catalogue.h"

namespace data {

bool createEmptyTable(engine::Engine& e, const TableDecl& t, const std::string& path) {
    if (!e.CreateDbf(path, fieldSpecs(t))) return false;
    if (t.tags.empty()) return true;
    // The index is built on the empty table opened exclusively (nobody else
    // knows the file yet), under an alias no table of the program uses.
    if (!e.Select(0)) return false;
    if (!e.USE(path + " EXCLUSIVE ALIAS NEWTABLE" + std::to_string(e.currentArea()))) return false;
    bool ok = e.MakeIndex(tagSpecs(t));
    if (ok) {
        e.setProductionIndexFlag(true);
        ok = e.USE("");  // writes the header with byte 28 set
    } else {
        // Close quietly and keep the index error as the last error.
        engine::Engine::ReportingOff quiet(e);
        const uint16_t code = e.errorCode();
        const std::string detail = e.errorDetail();
        e.USE("");
        e.fail(code, detail);
    }
    return ok;
}

}  // namespace data
