// Document tables. Every document kind has a header table (one record per
// document), an item table and a work copy of the items in the local
// directory; bizfej_work.dbf holds the one header being edited. Headers and
// items of two families share base layouts that are declared once below:
// the sales family (invoices, advance invoices, receipts, delivery notes,
// offers, customer and supplier orders, product sheets) and the purchase and
// production family (goods receipts, assembly, disassembly).
//
// Fields of today's VAT law come last: every header gains the bases of the
// 27 and 18 % rates, invoice and advance-invoice headers their own exchange
// rate, and the item tables of the sales kinds (with their work copies) the
// exemption code of a 0 % line. Older files only lack these trailing fields.
//
// Every header has tag KOD on kod, every item table KOD on kod and CIKKSZAM
// on cikkszam; work copies have no tags.
#include "data/catalogue_pieces.h"

namespace data::decl {
namespace {

constexpr Location kCentral = Location::Central;
constexpr Location kLocal = Location::Local;

// --- header pieces -----------------------------------------------------------

// Fields 1-7 of every header.
Fields headerOpening(int partnerCodeWidth) {
    return {C("KOD", 10),    C("NEV", 1),      C("AVKOD", partnerCodeWidth), C("UIKOD", 3),
            L("EGYEDIVEVO"), C("BIZSZAM", 10), F("AFA_ERTEK", 12, 2)};
}

// Terms, dates, state and partner name and address: the same 21 fields in
// both families (sales 9-29, purchase 12-32).
Fields headerTermsAndPartner() {
    return {N("KEDVEZMENY", 2),  N("POTL_FT", 12, 2), L("POTL_NKELL"), D("POTL_DATUM"),  D("DATUM"),
            D("TELJ_DAT"),       D("FIZ_HAT"),        C("FIZMOD", 10), C("RENDMOD", 10), C("DRENDNEV", 10),
            C("DCSEKKSZAM", 15), C("SZLSZAM", 10),    L("F_KOD"),      L("SZURO"),       D("TELJESITVE"),
            C("LEZARVA", 1),     C("STORNO", 10),     C("AVNEV", 30),  C("AVNEV1", 30),  C("AVCIM", 25),
            C("AVIRSZAM", 4)};
}

// VAT bases of the later rates and categories.
Fields laterVatBases() { return {F("AFAALAP15", 12, 2), F("AFAALAPAKK", 12, 2), F("AFAALAPAKM", 12, 2)}; }

// Bases of today's 27 and 18 % rates, appended after every header's own
// fields so that files of the older layout only gain fields at the end.
Fields todaysVatBases() { return {N("AFAALAP27", 12, 2), N("AFAALAP18", 12, 2)}; }

// An invoice's own exchange rate: forints for one unit of VALUTAKOD (0 for
// forint invoices).
Fields invoiceRate() { return {N("ARFOLYAM", 12, 4)}; }

// The exemption or out-of-scope code of a 0 % sales line (afakod.dbf),
// blank on a line with a rate.
Fields exemptionCode() { return {C("AFAKOD", 8)}; }

// The 41 base fields of a sales-family header.
Fields salesHeader(int partnerCodeWidth = 5) {
    return headerOpening(partnerCodeWidth) + Fields{F("SZAMLFT", 12, 2)} + headerTermsAndPartner() +
           Fields{M("MEGJEGYZES"),       N("NY_PELDANY", 3), C("SZAMLATIPU", 1),   C("AVVAROS", 30),
                  C("AVADOSZAM", 11),    F("LAPTETEL", 6),   F("AFAALAP0", 12, 2), F("AFAALAP12", 12, 2),
                  F("AFAALAP25", 12, 2), C("ADOSZAM", 13),   L("ALLO_SZAML"),      L("GRAF_SZAML")};
}

// Offers, customer and supplier orders, product sheets: 45 fields.
Fields orderHeader(int partnerCodeWidth = 5) {
    return salesHeader(partnerCodeWidth) + laterVatBases() + Fields{F("AFAALAP5", 12, 2)};
}

// Receipts: 48 fields. Invoices continue this layout.
Fields receiptHeader() {
    return salesHeader() + laterVatBases() +
           Fields{L("KETSOROS"), F("AFAALAP5", 12, 2), C("SGKOD", 5), C("VALUTAKOD", 3)};
}

Fields invoiceHeader() {
    return receiptHeader() + Fields{L("SURU"), F("AFAALAP20", 12, 2)} + numbered("SZALLITO", 1, 8, 1, C("", 10));
}

Fields deliveryNoteHeader() {
    return salesHeader() + laterVatBases() +
           Fields{L("KETSOROS"), F("AFAALAP5", 12, 2), C("VALUTAKOD", 3), C("SZAMLASZAM", 10), F("AFAALAP20", 12, 2)};
}

// The 40 base fields of a purchase or production header.
Fields purchaseHeader(int partnerCodeWidth) {
    return headerOpening(partnerCodeWidth) +
           Fields{N("AFAALAP25", 12, 2), N("AFAALAP12", 12, 2), N("AFAALAP0", 12, 2), F("SZAMLFT", 12, 2)} +
           headerTermsAndPartner() + Fields{C("SZAMLATIPU", 1), C("AVVAROS", 20)} + laterVatBases() +
           Fields{L("KETSOROS"), F("AFAALAP5", 12, 2), C("VALUTAKOD", 3)};
}

// --- item pieces ---------------------------------------------------------------

// Fields 1-13 of every item table: the article line with its prices.
Fields itemLine() {
    return {C("KOD", 10),         C("NEV", 50),     C("ITJ", 15),    C("RAKKOD", 3),      C("AVKOD", 5),
            C("GYARTO", 2),       C("SZALLITO", 3), C("SORSZAM", 5), N("KESZLET", 20, 4), N("BESZAR", 20, 4),
            N("EGYSEGAR", 20, 4), C("VEVOKOD", 3),  N("AFA", 20, 4)};
}

// Date, unit, article number, value and mark that close both item bases.
Fields itemClosing(int valueDecimals) {
    return {D("DATUM"), C("MEGYSEG", 5), C("CIKKSZAM", 11), N("ERTEK", 20, valueDecimals), L("SZURO")};
}

// The 26 base fields of a sales-family item.
Fields salesItem() {
    return itemLine() + Fields{C("DOLGOZO1", 3), N("SZAZALEK1", 20, 4), C("DOLGOZO2", 3), N("SZAZALEK2", 20, 4),
                               C("DOLGOZO3", 3), N("SZAZALEK3", 20, 4), L("EGYEDIVEVO")} +
           itemClosing(2) + Fields{N("AFAERTEK", 20, 2)};
}

// The receipt and invoice work copies keep values to four decimals.
Fields salesItemWork() { return with(with(salesItem(), N("ERTEK", 20, 4)), N("AFAERTEK", 20, 4)); }

// The 18 base fields of a purchase or production item.
Fields purchaseItem(int partnerCodeWidth = 5) {
    return with(itemLine(), C("AVKOD", partnerCodeWidth)) + itemClosing(4);
}

// Shared extras of the item tables.
Fields factoryCodeAndDate() { return {C("GYARIKOD", 20), D("TELJ_DAT")}; }
Fields orderLineExtras() { return {C("AJTET", 3), C("VALUTAKOD", 3)}; }
Fields receiptLineExtras() { return {C("TETMUTATO", 13), C("AFANEV", 3), C("VALUTAKOD", 3)}; }
Fields remarkLines() { return {C("MEGJEGYZ1", 80), C("MEGJEGYZ2", 80)}; }

// Invoice items carry the warranty, discount and list price of each line;
// their work copy has no item pointer or currency, and its list price is N
// (not F) and comes before the consignment flag.
Fields invoiceItem() {
    return salesItem() + receiptLineExtras() + factoryCodeAndDate() + remarkLines() +
           Fields{C("GYARISZAM", 40),    L("KESZLETBOL"), L("K_GARJEGY"),       C("GARHONAP", 3),
                  N("KEDVEZMENY", 5, 2), L("BIZOMANYOS"), F("TEGYSEGAR", 12, 2)};
}
Fields invoiceItemWork() {
    return salesItemWork() + Fields{C("AFANEV", 3)} + factoryCodeAndDate() + remarkLines() +
           Fields{C("GYARISZAM", 40),    L("KESZLETBOL"),       L("K_GARJEGY"), C("GARHONAP", 3),
                  N("KEDVEZMENY", 5, 2), N("TEGYSEGAR", 12, 2), L("BIZOMANYOS")};
}

// Delivery-note items: the same extras as invoice items, in other orders.
Fields deliveryNoteItem() {
    return salesItem() + Fields{C("VALUTAKOD", 3)} + factoryCodeAndDate() + remarkLines() +
           Fields{C("GYARISZAM", 40),    C("GARHONAP", 3), L("K_GARJEGY"),  F("KEDVEZMENY", 5, 2),
                  F("TEGYSEGAR", 12, 2), C("AFANEV", 3),   L("KESZLETBOL"), L("BIZOMANYOS")};
}
Fields deliveryNoteItemWork() {
    return salesItem() + factoryCodeAndDate() + Fields{N("TEGYSEGAR", 12, 2), N("KEDVEZMENY", 5, 2)} + remarkLines() +
           Fields{C("GYARISZAM", 40), C("GARHONAP", 3), L("K_GARJEGY"),
                  L("KESZLETBOL"),    L("BIZOMANYOS"),  C("AFANEV", 3)};
}

// A purchase or production item as posted: VAT, currency, factory code,
// fulfilment date and quantity sold.
Fields postedPurchaseItem(int partnerCodeWidth) {
    return purchaseItem(partnerCodeWidth) + Fields{N("AFAERTEK", 12, 2), C("VALUTAKOD", 3)} + factoryCodeAndDate() +
           Fields{N("ELADOTT_ME", 12, 2)};
}

// Goods-receipt items add warranty and serial number to a posted item.
Fields goodsReceiptItem() {
    return postedPurchaseItem(5) + remarkLines() +
           Fields{C("GARHONAP", 3), C("GYARISZAM", 40), L("K_GARJEGY"), L("KESZLETBOL")};
}
Fields goodsReceiptItemWork() {
    return purchaseItem() + factoryCodeAndDate() + remarkLines() +
           Fields{C("GARHONAP", 3), L("K_GARJEGY"), C("GYARISZAM", 40), L("KESZLETBOL")};
}

// --- tables ----------------------------------------------------------------------

TableDecl header(const std::string& file, Fields f) {
    return table(file, kCentral, std::move(f) + todaysVatBases(), {tag("KOD", "kod")});
}
TableDecl items(const std::string& file, Fields f) {
    return table(file, kCentral, std::move(f), {tag("KOD", "kod"), tag("CIKKSZAM", "cikkszam")});
}
TableDecl workCopy(const std::string& file, Fields f) { return table(file, kLocal, std::move(f)); }

struct Documents {
    std::vector<TableDecl> tables;
    std::vector<DocumentKind> kinds;

    void add(TableDecl h, TableDecl i, TableDecl w) {
        kinds.push_back({h.file, i.file, w.file});
        tables.push_back(std::move(h));
        tables.push_back(std::move(i));
        tables.push_back(std::move(w));
    }
    // A kind whose item form edits another kind's work copy.
    void add(TableDecl h, TableDecl i, const std::string& sharedWorkCopy) {
        kinds.push_back({h.file, i.file, sharedWorkCopy});
        tables.push_back(std::move(h));
        tables.push_back(std::move(i));
    }
};

// The customer-order tables and the receipt items are read with their
// deleted records; the customer-order item form edits the offers' work copy.
void salesKinds(Documents& d) {
    const Fields code = exemptionCode();
    d.add(header("mszkifej.dbf", invoiceHeader() + invoiceRate()), items("mktet.dbf", invoiceItem() + code),
          workCopy("mktetwork.dbf", invoiceItemWork() + code));
    d.add(header("elolegfej.dbf", salesHeader() + invoiceRate()),
          items("elolegtet.dbf", salesItem() + factoryCodeAndDate() + code),
          workCopy("elolegtetwork.dbf", salesItem() + factoryCodeAndDate() + code));
    d.add(header("nyugtafej.dbf", receiptHeader()),
          showingDeleted(items("nyugtatet.dbf", salesItem() + receiptLineExtras() + code)),
          workCopy("nyugtatetwork.dbf", salesItemWork() + Fields{C("AFANEV", 3)} + code));
    d.add(header("szallkifej.dbf", deliveryNoteHeader()), items("szktet.dbf", deliveryNoteItem() + code),
          workCopy("szktetwork.dbf", deliveryNoteItemWork() + code));
    d.add(header("ajanlatfej.dbf", orderHeader()),
          items("ajtet.dbf", salesItem() + orderLineExtras() + factoryCodeAndDate() + code),
          workCopy("ajtetwork.dbf", salesItem() + factoryCodeAndDate() + code));
    d.add(showingDeleted(header("vevorendfej.dbf", orderHeader())),
          showingDeleted(items("vevorendtet.dbf", salesItem() + orderLineExtras() + code)), "ajtetwork.dbf");
    d.add(header("szallitorendfej.dbf", orderHeader()), items("szallitorendtet.dbf", salesItem() + orderLineExtras()),
          workCopy("szallitorendtetwork.dbf", salesItem()));
    d.add(header("gyartmanyfej.dbf", orderHeader(11)), items("gyartmanytet.dbf", salesItem() + orderLineExtras()),
          workCopy("gyartmanytetwork.dbf", with(salesItem(), C("AVKOD", 11)) + factoryCodeAndDate()));
}

// The purchase and production work copies are opened exclusively.
void purchaseKinds(Documents& d) {
    d.add(header("kulbefej.dbf",
                 purchaseHeader(5) + Fields{F("AFAALAP20", 12, 2), F("AFAALAP_A", 12, 2), F("AFAALAP_B", 12, 2),
                                            F("ARFOLYAM", 12, 2), M("MEGJEGYZES")}),
          items("kbtet.dbf", goodsReceiptItem()), exclusive(workCopy("kbtetwork.dbf", goodsReceiptItemWork())));
    // Assembly and disassembly documents have the same layouts.
    for (std::string stem : {"gyartas", "bontas"}) {
        d.add(header(stem + "fej.dbf", purchaseHeader(11) + Fields{N("KESZLET", 12, 2)}),
              items(stem + "tet.dbf", postedPurchaseItem(11)),
              exclusive(workCopy(stem + "tetwork.dbf", purchaseItem(11) + factoryCodeAndDate())));
    }
}

Documents build() {
    Documents d;
    salesKinds(d);
    purchaseKinds(d);
    // The header being edited is kept with its deleted records; it has the
    // advance-invoice header's layout.
    d.tables.push_back(showingDeleted(
        exclusive(table("bizfej_work.dbf", kLocal, salesHeader() + invoiceRate() + todaysVatBases()))));
    return d;
}

}  // namespace

std::vector<TableDecl> documentTables() { return build().tables; }
std::vector<DocumentKind> documentKindList() { return build().kinds; }

}  // namespace data::decl
