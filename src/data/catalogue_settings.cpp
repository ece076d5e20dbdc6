// The settings tables: one record each (every reader takes the first), plus
// the sound events. All are central; system.dbf also has a local copy whose
// NET_UTVONA tells a workstation where the central database is.
//
// system_plus.dbf is declared central only. The settings dialog edits a copy
// in the local directory while start-up reads the central one; in network
// mode the dialog's component creates its local copy itself when it opens.
#include "data/catalogue_pieces.h"

namespace data::decl {
namespace {

// JELSZO is the settings password's salted hash (data/jelszo.h): declared
// 128 wide instead of 8; older files are read by field name.
TableDecl mainSettings() {
    Fields f = Fields{
        C("AKTEV", 4),       C("AKTHO", 2),      C("TULAJDONOS", 50), C("ADOSZAM", 11),     C("CIM", 40),
        C("BANK", 40),       C("SZAMLASZAM", 5), C("VAROS", 20),      C("IRSZAM", 4),       C("BDENEV", 20),
        C("BDEUTVONAL", 40), C("ALAIRAS", 40),   L("KELLLOGO"),       L("KELLSOUND"),       L("KELLJELSZO"),
        L("KELLKESES"),      M("SZ_SZOVEG"),     M("K_SZOVEG"),       C("JELSZO", 128),       L("KELLSZOVEG"),
        C("TULAJDON1", 50),  L("LEPORELLO"),     N("PELDANYSZ", 2),   C("NET_UTVONA", 100), C("LOK_UTVONA", 100)};
    // The number counters, five digits each.
    for (const char* counter : {"VEVOREND", "SZALLREND", "BESZERZES", "ELADAS", "AJANLAT", "SZALLITO", "ELOLEG_SZ"})
        f.push_back(C(counter, 5));
    f = f + numbered("TARTALEK", 1, 3, 1, C("", 5)) +
        Fields{C("EU_ADOSZAM", 11), L("KELL_HANG"), L("GRAF_SZAML"), L("OKTATOMOD")} +
        numbered("BANK", 1, 3, 1, C("", 40)) + Fields{C("IBANK", 40), C("IBANKNEV", 40)};
    return table("system.dbf", Location::CentralAndLocal, f);
}

TableDecl invoiceSettings() {
    return table("system1.dbf", Location::Central,
                 numbered("SZORZO", 1, 3, 1, N("", 20, 4)) + numbered("SZAM", 1, 3, 1, N("", 20, 4)) +
                     numbered("STRING", 1, 3, 1, C("", 40)));
}

// The print fonts are SZOVEG1 and SZOVEG2. The third text field is named
// SZEVEG3 and there is no eighth one: the names stay as they have always been
// declared, since a table is read by field name.
TableDecl printSettings() {
    Fields texts{C("SZOVEG1", 80), C("SZOVEG2", 80), C("SZEVEG3", 80), C("SZOVEG4", 80), C("SZOVEG5", 80),
                 C("SZOVEG6", 80), C("SZOVEG7", 80), C("SZOVEG9", 80), C("SZOVEG10", 80)};
    return table("system_plus.dbf", Location::Central,
                 Fields{C("V_BEVKAR", 1), L("KELLVONALK")} + numbered("LOGIKA", 1, 20, 1, L("")) +
                     numbered("SZAM", 1, 10, 1, N("", 12, 2)) + numbered("EGESZ", 1, 10, 1, N("", 6)) + texts +
                     numbered("MEMO", 1, 10, 1, C("", 10)));
}

TableDecl sounds() {
    return table("hang.dbf", Location::Central, {C("KOD", 8), C("NEV", 40), C("HANGFILE", 60), N("HANGERO", 8)},
                 {tag("KOD", "kod"), tag("NEV", "nev")});
}

}  // namespace

std::vector<TableDecl> settingsTables() { return {mainSettings(), invoiceSettings(), printSettings(), sounds()}; }

}  // namespace data::decl
