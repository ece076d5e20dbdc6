// Master data and stock tables: articles, main groups, partners, employees,
// towns, counties, currencies, tariff numbers, calendar, sub-warehouse stock,
// the stock card and its rebuild table. All live in the central directory.
#include "data/catalogue_pieces.h"

namespace data::decl {
namespace {

constexpr Location kCentral = Location::Central;

// Price rounding switches and price decimals, per price level; articles take
// the defaults of their main group.
Fields priceRounding() { return Fields{L("ARK_KISKER"), L("ARK_NAGYKE")} + numbered("ARK_AR", 1, 4, 1, L("")); }
Fields priceDecimals() { return Fields{C("TIZ_KISKER", 1), C("TIZ_NAGYK", 1)} + numbered("TIZ_AR", 1, 4, 1, C("", 1)); }

TableDecl articles() {
    Fields f{
        C("KOD", 11),           C("NEV", 50),         L("SZURO"),           M("INFORMACIO"),     C("AFA", 2),
        N("KESZLET", 12, 2),    N("BESZAR", 12, 2),   N("ELADAR", 12, 2),   C("ITJSZTJ", 12),    C("MEGYSEG", 5),
        N("OKESZLET", 12, 2),   N("SZAM", 6),         N("ERTEK", 12, 2),    N("OERTEK", 12, 2),  N("EGYSEGAR", 12, 2),
        N("MAXBESZAR", 12, 2),  N("UTBESZAR", 12, 2), L("BIZOMANYOS"),      C("VONALKOD", 15),   F("MINKESZLET", 12, 2),
        F("MAXKESZLET", 12, 2), C("AFANEV", 3),       N("RENDELVE", 12, 2), N("LEKOTVE", 12, 2), N("TMP_KESZL", 12, 2),
        C("SZALLITO", 5),       N("BEVETEL", 12, 2),  N("KIADAS", 12, 2),   C("GYARIKOD", 15),   C("VALUTAKOD", 3),
        N("ARFOLYAM", 12, 2),   N("SZAM1", 12, 2),    N("SZAM2", 12, 2),    C("MEGJEGYZES", 40)};
    f = f + numbered("ELADAR", 1, 4, 1, N("", 12, 2)) + numbered("ARSZORZO", 1, 4, 1, N("", 5, 2)) +
        numbered("BESZARBOL", 1, 4, 1, L("")) + numbered("GYARIKOD", 1, 2, 1, C("", 20)) +
        Fields{N("BEERTEK", 12, 2), N("KIERTEK", 12, 2), N("TIZEDES", 1), L("LEVONANDO"),
               N("GAR_HONAP", 2),   L("KEDV_LEHET"),     D("SZAV_LEJAR"), L("K_GARJEGY")} +
        numbered("GYARIKOD", 3, 5, 1, C("", 20)) +
        Fields{C("KEP", 40),     C("MEGJEGYZ1", 80), C("MEGJEGYZ2", 80),    L("KESZLETBOL"),
               C("KEDV_KAT", 2), C("GARHONAP", 3),   N("ARSZKISKER", 5, 2), N("ARSZNAGYKE", 5, 2)} +
        priceRounding() + priceDecimals() +
        // Today's VAT law: the exemption code of a 0 % article (afakod.dbf)
        // and whether it is a service (.T.) or a product (.F.).
        Fields{C("AFAKOD", 8), L("SZOLGALTAS")};
    return table("cikktorzs.dbf", kCentral, f, {tag("KOD", "KOD"), tag("NEV", "UPPER(NEV)"), tag("SZAM", "SZAM")});
}

TableDecl mainGroups() {
    Fields f = Fields{C("KOD", 3),           C("NEV", 40),        M("INFORMACIO"), L("SZURO"),
                      N("FKOD", 7),          N("ARSZORZO", 5, 2), L("KEREKITES"),  N("TIZEDES", 1),
                      N("ARSZKISKER", 5, 2), N("ARSZNAGYK", 5, 2)} +
               numbered("ARSZ", 1, 4, 1, N("", 5, 2)) + priceDecimals() + priceRounding() +
               Fields{C("GARHONAP", 3), L("K_GARJEGY"),  L("KESZLETBOL"),
                      C("ITJSZTJ", 20), L("BIZOMANYOS"), C("ARKATEGORI", 2)};
    return table("focsoportok.dbf", kCentral, f, {tag("KOD", "kod"), tag("NEV", "upper(nev)")});
}

TableDecl partners() {
    Fields f = Fields{C("KOD", 5),         C("NEV1", 50),          C("NEV2", 50),
                      C("IRSZAM", 4),      N("TAVOLSAG", 3),       C("VAROS", 20),
                      C("CIM", 50),        C("PENZ_INTEZ", 15),    C("SZAMLASZAM", 30),
                      C("TELEFON", 15),    C("TELEFAX", 15),       N("F_KOD", 3),
                      L("SZURO"),          M("INFORMACIO"),        C("FIZMOD", 10),
                      N("ATUT_HAT", 2),    C("KEDVEZMENY", 2),     F("SZAM", 12),
                      C("ADOSZAM", 13),    C("VALUTAKOD", 3),      N("VALLALT_F", 12, 2),
                      N("TENYL_F", 12, 2), N("VASARLAS_F", 12, 2), N("TARTOZAS_F", 12, 2),
                      C("MINTA_SZ", 12),   F("SZ_OSSZEG", 12, 2),  D("SZAMLAZAND"),
                      C("AKT_SSZ", 12),    M("DATUMSOR"),          C("VIGSZAM", 12),
                      C("SGKOD", 5),       N("VASAROLT", 12, 2),   N("ELADOTT", 12, 2),
                      C("ARVARIANS", 1)} +
               numbered("KEDV", 1, 25, 2, N("", 5, 2)) +
               Fields{N("F_TARTOZAS", 12, 2), N("T_TARTOZAS", 12, 2), C("ARKATEGORI", 20), N("TARTOZAS", 12, 2),
                      L("VANVOZUZE")};
    return table("ugyfelek.dbf", kCentral, f, {tag("NEV1", "UPPER(NEV1)"), tag("KOD", "KOD"), tag("SZAM", "szam")});
}

// JELSZO holds a salted password hash (data/jelszo.h), not the password:
// declared 128 wide instead of the 12 of older files, which are read by
// field name and keep working.
constexpr int kJelszoHossz = 128;

TableDecl employees() {
    Fields f{C("KOD", 3),        C("NEV", 40),       N("FKOD", 6),       L("SZURO"),          M("INFORMACIO"),
             N("KVE_SZ", 5, 2),  N("KVNE_SZ", 5, 2), N("KVRE_SZ", 5, 2), N("KVRNE_SZ", 5, 2), N("NVE_SZ", 5, 2),
             N("NVNE_SZ", 5, 2), L("BELEPETT"),      L("KILEPETT"),      C("STATUSZ", 1),     N("A_SZAZALEK", 6, 2),
             C("B_SZAZALEK", 6), C("CIM", 40),       C("TELEFON", 20),   C("BANK", 15),       C("SZAMLASZAM", 30),
             C("JEGYZET", 40),   F("SZAM", 12, 2),   C("JELSZO", kJelszoHossz), L("FONOK"),      C("EMLEKEZTET", 40)};
    return table("uzletkotok.dbf", kCentral, f, {tag("NEV", "UPPER(NEV)"), tag("KOD", "UPPER(KOD)")});
}

// The small registers: code, name and a few carried fields.
std::vector<TableDecl> registers() {
    return {
        table("varosok.dbf", kCentral,
              {C("KOD", 4), C("NEV", 25), C("SKOD", 3), N("TAVOLSAG", 4), N("F_KOD", 3), M("INFORMACIO"), L("SZURO")},
              {tag("NEV", "upper(NEV)"), tag("KOD", "KOD")}),
        table("megyek.dbf", kCentral, {C("KOD", 2), C("NEV", 40), N("FKOD", 6), L("SZURO"), M("INFORMACIO")},
              {tag("NEV", "upper(NEV)"), tag("KOD", "upper(KOD)")}),
        table("valutak.dbf", kCentral,
              {C("KOD", 3), C("NEV", 40), N("FKOD", 6), L("SZURO"), M("INFORMACIO"), N("ARFOLYAMEV", 12, 2),
               N("ARFOLYAMNA", 12, 2), N("SZAM", 12, 2)},
              {tag("NEV", "upper(NEV)"), tag("KOD", "upper(KOD)")}),
        table("itjsztj.dbf", kCentral, {C("KOD", 16), C("NEV", 40), M("INFORMACIO"), L("SZURO"), N("FKOD", 7)},
              {tag("KOD", "kod"), tag("NEV", "upper(nev)")}),
        table("naptar1.dbf", kCentral, {C("KOD", 5), C("NEV", 25), M("INFORMACIO"), L("SZURO")},
              {tag("NEV", "upper(nev)"), tag("KOD", "KOD")}),
        // VAT exemption and out-of-scope codes of 0 % lines: TIPUS "M" exempt,
        // "K" outside the scope of VAT; INDOK the legal reason printed on the
        // line. Filled with the codes in use when the table is created.
        table("afakod.dbf", kCentral, {C("KOD", 8), C("TIPUS", 1), C("INDOK", 200)}, {tag("KOD", "KOD")}),
    };
}

TableDecl subWarehouseStock() {
    Fields f{C("AVKOD", 5),      C("CIKKSZAM", 11),  N("KESZLET", 12, 2), C("AVCIKKSZAM", 16),   N("EGYSEGAR", 12, 2),
             C("VOZUZESZAM", 5), C("NEV", 40),       L("SZURO"),          L("BIZOMANYOS"),       N("KEDVEZMENY", 5, 2),
             C("KEDVNEV", 20),   C("MEGJEGYZ1", 80), C("MEGJEGYZ2", 80),  N("TEGYSEGAR", 12, 2), C("GARHONAP", 3),
             L("K_GARJEGY"),     L("KESZLETBOL"),    C("GYARISZAM", 40),  C("AFANEV", 3),        C("AVCKGYRSZ", 46)};
    return table("keszlet.dbf", kCentral, f,
                 {tag("NEV", "NEV"), tag("AVKOD", "AVKOD"), tag("CIKKSZAM", "CIKKSZAM"),
                  tag("AVCIKKSZAM", "AVCIKKSZAM"), tag("AVCKGYRSZ", "AVCKGYRSZ")});
}

// The second tag is named CIKSZAM, with one K. The name stays as it has
// always been declared: the tag list of an existing index file is compared
// with the declared one, and a different name would rebuild it.
TableDecl stockCard() {
    Fields f{D("DATUM"),         C("KOD", 10),         C("AVKOD", 5),        N("KESZLET", 12, 2), N("ELADAR", 12, 4),
             N("BESZAR", 12, 4), N("EGYSEGAR", 12, 4), C("CIKKSZAM", 11),    C("MOZGNEM", 1),     L("SZURO"),
             C("AVNEV", 50),     N("SSZ", 6),          N("EGYENLEG", 12, 2), C("IDOKOD", 6)};
    return table("forg100.dbf", kCentral, f, {tag("KOD", "kod"), tag("CIKSZAM", "cikkszam"), tag("IDOKOD", "idokod")});
}

TableDecl stockCardRebuild() {
    Fields f{C("CIKKSZAM", 11), C("VOZUZESZAM", 5), C("MUNKASZAM", 5),    N("KESZLET", 12, 2), N("EGYSEGAR", 14, 4),
             C("ALLOMANY", 15), C("IDOKOD", 11),    N("MUTATO", 6),       D("DATUM"),          C("AVKOD", 11),
             N("ERTEK", 12, 2), C("BIZSZAM", 10),   C("KOD", 10),         N("BESZAR", 12, 2),  N("ELADAR", 12, 2),
             C("AVNEV", 20),    N("GERTEK", 12, 2), N("GKESZLET", 12, 2), C("SZAMLASZAM", 6)};
    return exclusive(table("dr_tet.dbf", kCentral, f,
                           {tag("IDOKOD", "IDOKOD"), tag("CIKKIDOKOD", "cikkszam+idokod"),
                            tag("SZAMLASZAM", "SZAMLASZAM"), tag("SZAMCIKIDO", "szamlaszam+cikkszam+idokod")}));
}

}  // namespace

std::vector<TableDecl> masterTables() {
    std::vector<TableDecl> out{articles(), mainGroups(), partners(), employees()};
    for (TableDecl& t : registers()) out.push_back(std::move(t));
    out.push_back(subWarehouseStock());
    out.push_back(stockCard());
    out.push_back(stockCardRebuild());
    return out;
}

}  // namespace data::decl
