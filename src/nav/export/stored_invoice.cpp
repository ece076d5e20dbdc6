/*
 * Loads one stored invoice from its .dbf header and item tables into the export model, and lists
 * the issued invoices of a period. LoadStoredInvoice finds the header by KOD and reads its fields,
 * the owner from the settings tables, and the lines through LineReader, which looks up the article
 * and VAT-code tables. For a storno it reads the whole header table into a Chain to find the base
 * invoice, the modification index and the first line reference. CustomerOf then completes the
 * customer from the cancelled invoice and the partner table. Tables are opened only when they
 * exist, and the engine's selected work area is restored, with its error cleared, before
 * returning.
 */
#include "nav/export/stored_invoice.h"

#include <cctype>
#include <map>
#include <memory>
#include <set>

#include "data/catalogue.h"
#include "data/catalogue_afakod.h"
#include "engine/latin2.h"
#include "stock/tabla.h"

namespace nav {
namespace {

// Trims the stored field before converting it from Latin-2 to UTF-8, so a padded blank field comes
// out empty.
std::string Utf8(const std::string& latin2) { return engine::latin2ToUtf8(engine::TrimStr(latin2)); }

// True for an empty string as well as for one made only of spaces, which is how padded character
// fields look when unfilled.
bool Blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// Turns the stored "YYYYMMDD" form into ISO form, e.g. "20260131" becomes "2026-01-31"; any other
// length, or a blank date, gives an empty string.
std::string IsoDate(const std::string& stored) {
    if (stored.size() != 8 || Blank(stored)) return {};
    return stored.substr(0, 4) + "-" + stored.substr(4, 2) + "-" + stored.substr(6, 2);
}

// "mszkifej.dbf" and "mszkifej" name the same table; a string of just ".dbf" is kept whole because
// its size must exceed 4.
std::string BaseName(std::string header) {
    if (header.size() > 4 && header.compare(header.size() - 4, 4, ".dbf") == 0) header.resize(header.size() - 4);
    return header;
}

// Only the advance header pairs with elolegtet.dbf; every other header name, an unknown one
// included, reads its items from mktet.dbf.
std::string ItemTable(const std::string& header) { return header == "elolegfej" ? "elolegtet.dbf" : "mktet.dbf"; }

// Changes ASCII letters only; the bytes of accented letters pass unchanged.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Counts digits wherever they stand, so separators do not matter: "12345678-2-42" gives 11, the
// count CustomerOf treats as a full domestic tax number.
int DigitCount(const std::string& s) {
    int n = 0;
    for (char c : s) n += (c >= '0' && c <= '9');
    return n;
}

// Opens a catalogue table only when its file is there: the export reads,
// it never creates a table.
std::unique_ptr<stock::Tabla> OpenIfThere(engine::Engine& e, const std::string& dir, const std::string& file,
                                          int order) {
    if (!data::findTable(file) || !engine::FileExist(dir + file)) return nullptr;
    auto t = std::make_unique<stock::Tabla>(e, dir, file, order);
    // A table object that exists but did not open is dropped too, so a caller has one null test
    // for every failure.
    if (!t->nyitva()) return nullptr;
    return t;
}

// Greece is listed as "EL" and "XI" is included; any other two letters, "GR" among them, fall to
// the third-state branch of CustomerOf.
bool IsEuPrefix(const std::string& p) {
    static const std::set<std::string> eu = {"AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "EL", "ES",
                                             "FI", "FR", "HR", "HU", "IE", "IT", "LT", "LU", "LV", "MT",
                                             "NL", "PL", "PT", "RO", "SE", "SI", "SK", "XI"};
    return eu.count(p) > 0;
}

// kod and storno stay in the stored encoding, right-trimmed, because they are compared with and
// looked up as KOD keys; the other text fields hold UTF-8.
struct Header {
    std::string kod, storno, name, postal, city, street, taxText, batchTax, partner;
    std::string issue, delivery, payDue, payment, currency;
    double rate = 0;
};

Header ReadHeader(stock::Tabla& h) {
    Header r;
    r.kod = engine::RTrimStr(h.Szoveg("KOD"));
    r.storno = engine::RTrimStr(h.Szoveg("STORNO"));
    const std::string n1 = Utf8(h.Szoveg("AVNEV")), n2 = Utf8(h.Szoveg("AVNEV1"));
    // The two name fields are joined with a space only when both are filled, e.g. "ABC" and "Kft."
    // give "ABC Kft.".
    r.name = n2.empty() ? n1 : n1.empty() ? n2 : n1 + " " + n2;
    r.postal = Utf8(h.Szoveg("AVIRSZAM"));
    r.city = Utf8(h.Szoveg("AVVAROS"));
    r.street = Utf8(h.Szoveg("AVCIM"));
    r.taxText = Utf8(h.Szoveg("AVADOSZAM"));
    r.batchTax = Utf8(h.Szoveg("ADOSZAM"));
    // Left untrimmed and unconverted because CustomerOf uses it as the search key of the partner
    // table.
    r.partner = h.Szoveg("AVKOD");
    r.issue = IsoDate(h.Datum("DATUM"));
    r.delivery = IsoDate(h.Datum("TELJ_DAT"));
    r.payDue = IsoDate(h.Datum("FIZ_HAT"));
    r.payment = Utf8(h.Szoveg("FIZMOD"));
    // Upper-casing lets a stored "Ft" match "FT" in LoadStoredInvoice.
    r.currency = Upper(Utf8(h.Szoveg("VALUTAKOD")));
    r.rate = h.Szam("ARFOLYAM");
    return r;
}

// The owner's data and the site letter that ends every printed number.
struct Owner {
    Supplier supplier;
    std::string suffix;
};

// Reads the first record of system.dbf for the supplier and of system1.dbf for the site letter; a
// missing or empty table leaves its part empty.
Owner ReadOwner(engine::Engine& e, const std::string& dir) {
    Owner o;
    if (auto s = OpenIfThere(e, dir, "system.dbf", 0)) {
        // GoTop and dEOF act on the engine's selected area, so the table must be selected first.
        s->Valaszt();
        if (e.GoTop() && !e.dEOF()) {
            const std::string n1 = Utf8(s->Szoveg("TULAJDONOS")), n2 = Utf8(s->Szoveg("TULAJDON1"));
            o.supplier.name = n2.empty() ? n1 : n1.empty() ? n2 : n1 + " " + n2;
            o.supplier.taxNumberText = Utf8(s->Szoveg("ADOSZAM"));
            // The supplier's country is always "HU"; only postcode, town and street come from the
            // settings.
            o.supplier.address = {"HU", Utf8(s->Szoveg("IRSZAM")), Utf8(s->Szoveg("VAROS")), Utf8(s->Szoveg("CIM"))};
            o.supplier.bankAccount = Utf8(s->Szoveg("BANK"));
        }
    }
    if (auto s1 = OpenIfThere(e, dir, "system1.dbf", 0)) {
        s1->Valaszt();
        if (e.GoTop() && !e.dEOF()) {
            const std::string site = s1->Szoveg("STRING3");
            // Only the first character of STRING3 counts, and only when it is not a space;
            // otherwise the suffix stays empty.
            if (!site.empty() && site[0] != ' ') o.suffix = Utf8(site.substr(0, 1));
        }
    }
    return o;
}

// E.g. "2026-00042" with suffix "A" gives "2026-00042/A"; with no suffix the KOD is printed as it
// stands.
std::string PrintedNumber(const std::string& kod, const std::string& suffix) {
    return suffix.empty() ? kod : kod + "/" + suffix;
}

// Every header of the table: KOD → the KOD it cancels, and whether it was
// issued (has its serial), in KOD order.
struct Chain {
    // KODs in the order the table was read.
    std::vector<std::string> order;
    // Each KOD mapped to the right-trimmed KOD in its STORNO field, empty when it cancels nothing.
    std::map<std::string, std::string> cancels;
    // KODs whose SZLSZAM is not blank.
    std::set<std::string> issued;

    // Stops at the first KOD that cancels nothing or is not in the map: if C cancels B and B
    // cancels A, Root("C") is "A". The 100-step guard ends a cyclic chain and returns wherever it
    // stopped.
    std::string Root(std::string kod) const {
        for (int guard = 0; guard < 100; ++guard) {
            auto it = cancels.find(kod);
            if (it == cancels.end() || it->second.empty()) return kod;
            kod = it->second;
        }
        return kod;
    }
};

// Walks the whole header table from its top, moving the record pointer of h; a caller must
// reposition h before reading a record again.
Chain ReadChain(engine::Engine& e, stock::Tabla& h) {
    Chain c;
    h.Valaszt();
    for (bool ok = e.GoTop(); ok && !e.dEOF(); ok = e.SKIP(1)) {
        const std::string kod = engine::RTrimStr(h.Szoveg("KOD"));
        c.order.push_back(kod);
        c.cancels[kod] = engine::RTrimStr(h.Szoveg("STORNO"));
        // SZLSZAM alone decides whether a KOD counts as issued for the modification index.
        if (!Blank(h.Szoveg("SZLSZAM"))) c.issued.insert(kod);
    }
    return c;
}

class LineReader {
public:
    // Both lookup tables are opened once per reader and may be null: then the nature keeps its
    // default and register lookups give way to the built-in codes.
    LineReader(engine::Engine& e, const std::string& dir, bool advanceKind)
        : e_(e), dir_(dir), advanceKind_(advanceKind),
          articles_(OpenIfThere(e, dir, "cikktorzs.dbf", 1)), codes_(OpenIfThere(e, dir, "afakod.dbf", 1)) {}

    // Keres positions on the first item with the KOD and the loop runs while the KOD field still
    // matches, so items of one KOD must be adjacent in the table's order. An unknown KOD gives an
    // empty list.
    std::vector<InvoiceLine> Read(stock::Tabla& items, const std::string& kod, std::vector<std::string>* problems) {
        std::vector<InvoiceLine> out;
        if (!items.Keres(kod)) return out;
        items.Valaszt();
        for (; !e_.dEOF() && engine::RTrimStr(items.Szoveg("KOD")) == kod; e_.SKIP(1)) {
            const double qty = items.Szam("KESZLET");
            if (qty == 0) continue;  // text lines carry no amount
            out.push_back(Line(items, qty, problems));
            // Line may search the article table, which can change the selected area, so the items
            // table is selected again before SKIP moves on.
            items.Valaszt();
        }
        return out;
    }

private:
    InvoiceLine Line(stock::Tabla& it, double qty, std::vector<std::string>* problems) {
        InvoiceLine l;
        l.description = Utf8(it.Szoveg("NEV"));
        l.articleNumber = Utf8(it.Szoveg("CIKKSZAM"));
        l.vtsz = Utf8(it.Szoveg("ITJ"));
        l.quantity = qty;
        l.unit = Utf8(it.Szoveg("MEGYSEG"));
        l.unitPrice = it.Szam("EGYSEGAR");
        const std::string itj = engine::LowerStr(engine::TrimStr(it.Szoveg("ITJ")));
        // ITJ is compared trimmed and lowercased in Latin-2, so padding and case do not matter.
        l.advance = advanceKind_ || itj == engine::utf8ToLatin2("előleg");
        // The nature is set only when the article number is filled and found in cikktorzs.dbf;
        // otherwise the line keeps the InvoiceLine default.
        if (!l.articleNumber.empty() && articles_ && articles_->Keres(engine::RTrimStr(it.Szoveg("CIKKSZAM"))))
            l.nature = articles_->Logikai("SZOLGALTAS") ? LineNature::Service : LineNature::Product;
        const double rate = it.Szam("AFA");
        // A non-zero AFA is taken as the percentage and the VAT code fields are not read at all.
        if (rate != 0) {
            l.vat.percent = rate;
            return l;
        }
        std::string code = Upper(Utf8(it.Szoveg("AFAKOD")));
        if (code.empty()) {
            // With no AFAKOD the older AFANEV text is mapped by data::MaiAfaKod; an empty result
            // means no code.
            code = data::MaiAfaKod(Upper(Utf8(it.Szoveg("AFANEV"))));
        }
        if (code.empty()) return l;  // a 0 % line without a code: the checks name it
        l.vat.code = code;
        l.vat.kind = VatKind::Exempt;
        // The register is asked before the built-in table; when neither knows the code, the line
        // keeps the code as Exempt and a problem text names the line.
        if (!FromRegister(code, &l.vat) && !BuiltInVatCode(code, &l.vat.kind, &l.vat.reason))
            problems->push_back("A(z) „" + l.description + "” tétel ÁFA kódja (" + code + ") nem szerepel az ÁFA kódok között.");
        return l;
    }

    // The code is converted to Latin-2 and padded (or cut) to 8 characters before the search, e.g.
    // "TAM" followed by five spaces.
    bool FromRegister(const std::string& code, LineVat* v) {
        if (!codes_) return false;
        std::string key = engine::utf8ToLatin2(code);
        key.resize(8, ' ');
        if (!codes_->Keres(key)) return false;
        const std::string kind = Upper(Utf8(codes_->Szoveg("TIPUS")));
        v->reason = Utf8(codes_->Szoveg("INDOK"));
        // Only "K" in TIPUS means out of scope; any other or blank type reads as exempt.
        v->kind = kind == "K" ? VatKind::OutOfScope : VatKind::Exempt;
        if (v->reason.empty()) {
            VatKind ignored;
            // A register row with no reason borrows the built-in text, while its kind stays the
            // register's, which is why the built-in kind is discarded.
            BuiltInVatCode(code, &ignored, &v->reason);
        }
        return true;
    }

    engine::Engine& e_;
    std::string dir_;
    // Set for advance invoices, where every line carries the advance mark.
    bool advanceKind_;
    std::unique_ptr<stock::Tabla> articles_, codes_;
};

// cancelled is the base invoice's header for a storno, and null otherwise.
Customer CustomerOf(engine::Engine& e, const std::string& dir, const Header& h, const Header* cancelled) {
    Customer c;
    Header x = h;
    if (cancelled) {
        // A storno keeps the name, street and postcode only; the rest is
        // the base invoice's.
        if (x.name.empty()) x.name = cancelled->name;
        if (x.postal.empty()) x.postal = cancelled->postal;
        if (x.city.empty()) x.city = cancelled->city;
        if (x.street.empty()) x.street = cancelled->street;
        // Fewer than 11 digits means the storno's tax text is not a full domestic number, so the
        // base invoice's text replaces it when that one is filled.
        if (DigitCount(x.taxText) < 11 && !cancelled->taxText.empty()) x.taxText = cancelled->taxText;
        if (x.batchTax.empty()) x.batchTax = cancelled->batchTax;
    }
    std::string tax = x.taxText;
    // Two leading letters mark a prefixed number such as "DE123456789"; the unsigned cast keeps
    // std::isalpha defined for bytes above 0x7F.
    auto hasLetters = [](const std::string& s) {
        return s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && std::isalpha(static_cast<unsigned char>(s[1]));
    };
    // The fallbacks run in order: the header's AVADOSZAM, then its batch ADOSZAM, then the
    // partner's ADOSZAM in ugyfelek.dbf; each is tried only while the current text has neither a
    // prefix nor 11 digits.
    if (!hasLetters(tax) && DigitCount(tax) < 11 && !x.batchTax.empty()) tax = x.batchTax;
    if (!hasLetters(tax) && DigitCount(tax) < 11 && !Blank(x.partner)) {
        if (auto p = OpenIfThere(e, dir, "ugyfelek.dbf", 2)) {
            if (p->Keres(x.partner)) {
                const std::string own = Utf8(p->Szoveg("ADOSZAM"));
                if (!own.empty()) tax = own;
            }
        }
    }
    c.name = x.name;
    c.address = {"HU", x.postal, x.city, x.street};
    // With no tax number the customer is a private person only when the name and every address
    // part are empty; any of them makes it domestic with an empty number.
    if (tax.empty()) {
        c.kind = x.name.empty() && x.postal.empty() && x.city.empty() && x.street.empty() ? CustomerKind::PrivatePerson
                                                                                        : CustomerKind::Domestic;
        return c;
    }
    const std::string upper = Upper(tax);
    if (hasLetters(upper)) {
        const std::string prefix = upper.substr(0, 2);
        std::string compact;
        // Spaces, hyphens and dots are dropped: "hu 1234-5678" becomes "HU12345678".
        for (char ch : upper)
            if (ch != ' ' && ch != '-' && ch != '.') compact += ch;
        if (prefix == "HU") {
            c.kind = CustomerKind::Domestic;  // a Hungarian EU number: the domestic one is needed
            // The prefix is cut off, leaving "12345678" in the example above.
            c.taxNumberText = compact.substr(2);
        } else if (IsEuPrefix(prefix)) {
            c.kind = CustomerKind::Community;
            c.taxNumberText = compact;
        } else {
            c.kind = CustomerKind::ThirdState;
            c.taxNumberText = tax;
            // The prefix replaces "HU" as the address country; the number is kept as typed.
            c.address.countryCode = prefix;
        }
        return c;
    }
    // Text without a letter prefix, even an incomplete number, is treated as domestic.
    c.kind = CustomerKind::Domestic;
    c.taxNumberText = tax;
    return c;
}

}  // namespace

// A linear search that matches only exactly; 'K' entries read as out of scope, and kind and reason
// are written only on a match.
bool BuiltInVatCode(const std::string& code, VatKind* kind, std::string* reason) {
    for (const data::TAfaKod& k : data::AlapAfaKodok())
        if (code == k.kod) {
            *kind = k.tipus == 'K' ? VatKind::OutOfScope : VatKind::Exempt;
            *reason = k.indok;
            return true;
        }
    return false;
}

std::vector<std::string> IssuedInvoices(engine::Engine& e, const std::string& dir, const std::string& header,
                                        const std::string& from, const std::string& to) {
    std::vector<std::string> out;
    // The caller's selected area is saved because opening and scanning the table changes it; it is
    // restored and the error cleared even when the table is missing.
    engine::Engine::ReportingOff quiet(e);
    const int saved = e.currentArea();
    if (auto h = OpenIfThere(e, dir, BaseName(header) + ".dbf", 1)) {
        h->Valaszt();
        for (bool ok = e.GoTop(); ok && !e.dEOF(); ok = e.SKIP(1)) {
            if (Blank(h->Szoveg("SZLSZAM"))) continue;
            const std::string date = h->Datum("DATUM");
            // Dates stay in stored "YYYYMMDD" form, where string order is date order: with from
            // "20260101" and to "20260131", "20260215" is skipped. A blank date is skipped
            // whenever a bound is set.
            if (!from.empty() && (Blank(date) || date < from)) continue;
            if (!to.empty() && (Blank(date) || date > to)) continue;
            // KODs are returned right-trimmed, in the form LoadStoredInvoice trims its argument
            // to.
            out.push_back(engine::RTrimStr(h->Szoveg("KOD")));
        }
    }
    e.Select(saved);
    e.clearError();
    return out;
}

StoredInvoice LoadStoredInvoice(engine::Engine& e, const std::string& dir, const std::string& headerName,
                                const std::string& kodIn) {
    StoredInvoice out;
    const std::string header = BaseName(headerName);
    const std::string kod = engine::RTrimStr(kodIn);
    engine::Engine::ReportingOff quiet(e);
    const int saved = e.currentArea();
    // The destructor runs on every return, the early not-found one included, reselecting the
    // caller's area and clearing any engine error left by the lookups.
    struct Restore {
        engine::Engine& e;
        int area;
        ~Restore() {
            e.Select(area);
            e.clearError();
        }
    } restore{e, saved};

    auto h = OpenIfThere(e, dir, header + ".dbf", 1);
    // The item table is opened even when the header is missing; a missing item table leaves the
    // invoice without lines.
    auto items = OpenIfThere(e, dir, ItemTable(header), 1);
    if (!h || !h->Keres(kod)) {
        out.problems.push_back("A(z) " + kod + " számla nem található.");
        return out;
    }
    // ReadHeader must run while the found record is current, before ReadChain moves the pointer of
    // h.
    out.found = true;
    const Header head = ReadHeader(*h);
    const Owner owner = ReadOwner(e, dir);
    LineReader lines(e, dir, header == "elolegfej");

    Invoice& inv = out.invoice;
    inv.invoiceNumber = PrintedNumber(head.kod, owner.suffix);
    inv.issueDate = head.issue;
    inv.deliveryDate = head.delivery;
    inv.paymentDate = head.payDue;
    inv.payment = PaymentMethodOf(head.payment);
    // VALUTAKOD was upper-cased, so "Ft", "FT", "HUF" and a blank field all give HUF at rate 1;
    // any other code takes ARFOLYAM as stored.
    if (head.currency.empty() || head.currency == "FT" || head.currency == "HUF") {
        inv.currency = "HUF";
        inv.exchangeRate = 1;
    } else {
        inv.currency = head.currency;
        inv.exchangeRate = head.rate;
    }
    inv.supplier = owner.supplier;
    if (items) inv.lines = lines.Read(*items, kod, &out.problems);

    std::unique_ptr<Header> cancelled;
    if (!head.storno.empty()) {
        out.operation = "STORNO";
        const Chain chain = ReadChain(e, *h);
        const std::string root = chain.Root(head.storno);
        // If the base KOD is not in the table, cancelled stays null and the customer is built from
        // the storno header alone.
        if (h->Keres(root)) cancelled = std::make_unique<Header>(ReadHeader(*h));
        // Line numbers used so far in the chain: the base invoice's, then
        // every earlier change's.
        int used = 0, index = 1;
        // Worked case: base A with 3 lines, then B (issued, cancels A, 2 lines), then this storno
        // C: index ends at 2 and used at 5, so C's lines reference from 6. Unissued changes,
        // changes of another base and KODs after this one do not count.
        if (items) used = static_cast<int>(lines.Read(*items, root, &out.problems).size());
        for (const std::string& k : chain.order) {
            if (k == kod) break;
            if (k == root || !chain.issued.count(k) || chain.Root(k) != root) continue;
            ++index;
            if (items) used += static_cast<int>(lines.Read(*items, k, &out.problems).size());
        }
        inv.reference = InvoiceReference{PrintedNumber(root, owner.suffix), index, used + 1};
        // A root missing from the map means the STORNO chain ends in a KOD that has no header.
        if (!chain.cancels.count(root))
            out.problems.push_back("A(z) " + inv.invoiceNumber + " számla egy nem található számlát (" + root +
                                   ") stornóz.");
    }
    inv.customer = CustomerOf(e, dir, head, cancelled.get());
    return out;
}

}  // namespace nav
