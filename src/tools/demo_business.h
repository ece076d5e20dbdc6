// The demonstration business of `raktar-db demo`: a small Hungarian
// wholesaler (towns, main groups, partners, articles with prices, VAT rates
// and opening stock) and then documents issued through the same business
// steps the windows call: numbering, work table, item entry, totals,
// posting, modification and storno. Never raw appends for documents, so
// the sample is also a test of those steps.
#pragma once

#include <QString>

#include <functional>
#include <map>
#include <string>

#include "tools/demo_szallitolevelek.h"

namespace tools {

struct TDemoBeallitas {
    QString konyvtar;         // the data directory (created as by init --local)
    int dokumentumok = 100;   // documents to issue
    unsigned mag = 1;         // seed of the random choices
    int munkahely = 0;        // > 0: its own local work directory ws-K/
    QString cikk;             // set: every invoice has one line, of this article
    // Progress: documents done of all.
    std::function<void(int kesz, int osszes)> halado;
};

struct TDemoEredmeny {
    bool ujUzlet = false;  // the business was created by this run
    int partnerek = 0, cikkek = 0, focsoportok = 0, varosok = 0;
    int dolgozok = 0;  // default employees added to an empty employee table
    int szamlak = 0, stornok = 0, modositasok = 0, sikertelen = 0;
    int gyartasiLapok = 0, gyartasok = 0, bontasok = 0;  // product sheets, assemblies, disassemblies
    int bevetelek = 0, rendelesek = 0;  // goods receipts and supplier orders
    QString elsoKod, utolsoKod;
    TSzallitoDemoEredmeny szallito;  // the delivery-note day
    double masodperc = 0;
    std::map<std::string, int> tovabbi;  // further documents by kind ("cash_receipts", ...)
};

// Fills the directory (creating the business when it has none) and issues
// the documents. Throws std::runtime_error when the directory is not a
// database.
TDemoEredmeny Demo(const TDemoBeallitas& b);

}  // namespace tools
