// A scratch data directory written the way the program stores documents
// (items appended last line first, so the KOD tag gives them in line
// order; a storno's header keeps only the fields the storno copies), for
// the tests of the invoice-data export over stored invoices.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/catalogue.h"
#include "engine/latin2.h"
#include "engine_fixture.h"
#include "nav/export/folder_export.h"
#include "nav/export/stored_invoice.h"
#include "nav/xml_schema.h"
#include "stock/tabla.h"
#include "xml_query.h"

namespace nav::testing {

namespace fs = std::filesystem;

// Schema used by Validate; when the file is absent, Validate returns early and only the value
// assertions run.
inline const fs::path kWrapper = fs::path(RAKTAR_SHARED_DIR) / "nav" / "xsd" / "wrapper.xsd";
// Absolute query paths from the document root, used with One and Query; kLine matches every
// invoice line in document order.
inline const std::string kLine = "/d:InvoiceData/d:invoiceMain/d:invoice/d:invoiceLines/d:line";
inline const std::string kHead = "/d:InvoiceData/d:invoiceMain/d:invoice/d:invoiceHead";
inline const std::string kSummary = "/d:InvoiceData/d:invoiceMain/d:invoice/d:invoiceSummary";

// Accented text goes through L2 because the tables store Latin-2. Plain ASCII codes, dates and
// numbers are written as they are.
inline std::string L2(const std::string& utf8) { return engine::utf8ToLatin2(utf8); }

// Opened in binary mode so the bytes come back exactly as stored, with no newline translation.
inline std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives false for an undeclared table as well as for a missing field, so a test can skip on either
// without dereferencing a null declaration.
inline bool CatalogueHas(const char* table, const char* field) {
    const data::TableDecl* t = data::findTable(table);
    return t && t->fieldNo(field) > 0;
}

// One stored item line. Invoice stores the line value as qty × price, and afanev stays empty
// unless a test sets it.
struct Item {
    std::string article, name, itj;
    double qty;
    std::string unit;
    double price, rate;
    std::string afanev = {};
};

// The partner and name defaults match the one customer record SetUp writes. The customer's tax
// number here has no hyphens, unlike the customer table. Dates are YYYYMMDD text passed to
// SetDatum.
struct Head {
    std::string kod, serial, storno;
    std::string name = "Beszerző Kft", postal = "7600", town = "Pécs", street = "Északi sugárút 123.";
    std::string tax = "99887764202", batchTax = {}, partner = "00001";
    std::string date = "20260302", delivery = "20260301", due = "20260310", payment = "Átutalás", currency = "Ft";
};

class StoredExport : public engine::testing::EngineTest {
protected:
    // Writes the owner record first, then the single customer whose KOD "00001" is the default
    // partner of Head.
    void SetUp() override {
        EngineTest::SetUp();
        Owner("12345676241");
        stock::Tabla p(e, dir(), "ugyfelek.dbf", 2);
        ASSERT_EQ(p.Hozzafuz([](stock::Tabla& t) {
            t.SetSzoveg("KOD", "00001");
            t.SetSzoveg("NEV1", L2("Beszerző Kft"));
            t.SetSzoveg("ADOSZAM", "99887764-2-02");
        }),
                  stock::Valasz::Rendben);
    }
    // The trailing slash matters because Owner builds a file path by plain string concatenation,
    // dir() + "system.dbf".
    std::string dir() const { return path("") + "/"; }

    void Owner(const std::string& tax) {
        // Hozzafuz appends, so the old table is removed first; this leaves exactly one owner
        // record and lets a test call Owner again to switch the owner's tax number.
        fs::remove(dir() + "system.dbf");
        stock::Tabla s(e, dir(), "system.dbf", 0);
        ASSERT_EQ(s.Hozzafuz([&](stock::Tabla& t) {
            t.SetSzoveg("TULAJDONOS", L2("Bemutató Kft"));
            t.SetSzoveg("ADOSZAM", tax);
            t.SetSzoveg("IRSZAM", "1111");
            t.SetSzoveg("VAROS", "Budapest");
            t.SetSzoveg("CIM", L2("Fő utca 1."));
            t.SetSzoveg("BANK", "12345678-12345678-12345678");
        }),
                  stock::Valasz::Rendben);
    }

    // header is a table name without extension. The header record is written in its own scope, so
    // that Tabla is destroyed before the item table is opened.
    void Invoice(const char* header, const Head& h, const std::vector<Item>& items) {
        {
            stock::Tabla t(e, dir(), std::string(header) + ".dbf", 1);
            ASSERT_EQ(t.Hozzafuz([&](stock::Tabla& r) {
                r.SetSzoveg("KOD", h.kod);
                r.SetSzoveg("SZLSZAM", h.serial);
                r.SetSzoveg("STORNO", h.storno);
                r.SetSzoveg("AVKOD", h.partner);
                r.SetSzoveg("AVNEV", L2(h.name));
                r.SetSzoveg("AVIRSZAM", h.postal);
                r.SetSzoveg("AVVAROS", L2(h.town));
                r.SetSzoveg("AVCIM", L2(h.street));
                r.SetSzoveg("AVADOSZAM", h.tax);
                r.SetSzoveg("ADOSZAM", h.batchTax);
                r.SetDatum("DATUM", h.date);
                r.SetDatum("TELJ_DAT", h.delivery);
                r.SetDatum("FIZ_HAT", h.due);
                r.SetSzoveg("FIZMOD", L2(h.payment));
                r.SetSzoveg("VALUTAKOD", h.currency);
            }),
                      stock::Valasz::Rendben);
        }
        // Only elolegfej keeps its items in elolegtet.dbf; every other header table shares
        // mktet.dbf.
        const std::string itemTable = std::string(header) == "elolegfej" ? "elolegtet.dbf" : "mktet.dbf";
        stock::Tabla t(e, dir(), itemTable, 1);
        // For items {A, text, B} the records are appended B, text, A; the export is expected to
        // restore A, text, B.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {  // last line first, as the program writes
            ASSERT_EQ(t.Hozzafuz([&](stock::Tabla& r) {
                r.SetSzoveg("KOD", h.kod);
                r.SetSzoveg("CIKKSZAM", it->article);
                r.SetSzoveg("NEV", L2(it->name));
                r.SetSzoveg("ITJ", L2(it->itj));
                r.SetSzam("KESZLET", it->qty);
                r.SetSzoveg("MEGYSEG", L2(it->unit));
                r.SetSzam("EGYSEGAR", it->price);
                // The product is stored unrounded. For example, 3 × 1111.05 gives 3333.15, the 27
                // % base that the worked example in the invoice-data tests expects.
                r.SetSzam("ERTEK", it->qty * it->price);
                r.SetSzam("AFA", it->rate);
                r.SetSzoveg("AFANEV", it->afanev);
            }),
                      stock::Valasz::Rendben);
        }
    }

    // The two-line invoice every storno test starts from, with a text line
    // between its lines that carries no amount.
    void TwoLineInvoice() {
        // An empty storno field marks an ordinary invoice. The middle item has zero quantity,
        // price and rate, and no article number.
        Invoice("mszkifej", {"2026-00001", "2026-00001", ""},
                {{"ABC00000001", "Szék", "9401", 3, "db", 1111.05, 27},
                 {"", "_szállítás a raktárból", "", 0, "", 0, 0},
                 {"ABC00000002", "Asztal", "9403", 2, "db", 500, 18}});
    }
    // kod serves as both the record key and the invoice number, and `of` is stored in STORNO to
    // name the invoice being cancelled.
    void Storno(const std::string& kod, const std::string& of) {
        Head h{kod, kod, of};
        h.town = "";  // a storno copies neither town nor tax number
        h.tax = "";
        // The storno has only the two priced lines, with quantities negated; the text line is not
        // copied.
        Invoice("mszkifej", h,
                {{"ABC00000001", "Szék", "9401", -3, "db", 1111.05, 27},
                 {"ABC00000002", "Asztal", "9403", -2, "db", 500, 18}});
    }

    // The document is keyed by header table and kod. On failure the first problem is reported, but
    // the XML is still validated and returned so the later value checks show what differs.
    std::string Xml(const char* header, const std::string& kod) {
        const InvoiceDocument d = BuildInvoiceDocument(e, dir(), {header, kod});
        EXPECT_TRUE(d.ok) << kod << ": " << (d.problems.empty() ? "" : d.problems.front());
        Validate(d.xml, kod);
        return d.xml;
    }
    void Validate(const std::string& xml, const std::string& what) {
        if (!fs::exists(kWrapper)) return;
        // Static, so the schema is loaded once per test process and shared by every test.
        static const XmlSchema schema(kWrapper.string());
        const auto errors = schema.Validate(xml);
        // gtest evaluates the streamed message only when the check fails, so errors.front() is
        // reached only when there is at least one error.
        EXPECT_TRUE(errors.empty()) << what << ": " << errors.front();
    }
};

}  // namespace nav::testing
