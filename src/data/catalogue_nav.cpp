// The tables of the online invoice reporting to the tax authority.
//
// navbeall.dbf: the reporting settings, one record. The central copy holds
// what every workstation shares: reporting on or off, the service address,
// the technical user's login and the first issue date to report. The copy
// in a workstation's local directory holds that workstation's sealed
// credentials: the password's SHA-512 hash, the signature key and the
// exchange key, each encrypted under a key kept outside the data
// directories (nav/online/secret_box.h). With one workstation both copies
// are the same file and record.
//
// navallapot.dbf: the reporting state of every invoice the program has taken
// up for reporting, one record per invoice (its header table and KOD). The
// states and how they change are described in nav/online/report_state.h.
#include "data/catalogue_pieces.h"

namespace data::decl {

std::vector<TableDecl> navTables() {
    TableDecl settings = table("navbeall.dbf", Location::CentralAndLocal,
                               {L("BEKAPCS"), C("CIM", 100), C("LOGIN", 15), D("KEZDET"), C("JELSZO", 254),
                                C("ALAIRKULCS", 254), C("CSEREKULCS", 254)});
    TableDecl state = table("navallapot.dbf", Location::Central,
                            {C("TABLA", 12), C("KOD", 10), C("SZAMLASZAM", 50), C("MUVELET", 6), C("ALLAPOT", 10),
                             L("FIGYELMEZ"), C("KERESAZON", 30), C("KULDVE", 24), C("TRANZAKCIO", 30), N("SORSZAM", 3),
                             M("UZENET"), C("HIBA", 254), C("MODOSITVA", 24)},
                            {tag("KULCS", "TABLA+KOD")});
    return {settings, state};
}

}  // namespace data::decl
