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

namespace tools {

struct TDemoBeallitas {
    QString konyvtar;         // the data directory (created as by init --local)
    int dokumentumok = 100;   // documents to issue
    unsigned mag = 1;         // seed of the random choices
    int munkahely = 0;        // > 0: its own local work directory ws-K/
    QString cikk;             // set: only new invoices, one line of this article each
    // Progress: documents done of all.
    std::function<void(int kesz, int osszes)> halado;
};

struct TDemoEredmeny {
    bool ujUzlet = false;  // the business was created by this run
    int partnerek = 0, cikkek = 0, focsoportok = 0, varosok = 0;
    int szamlak = 0, stornok = 0, modositasok = 0, sikertelen = 0;
    QString elsoKod, utolsoKod;
    double masodperc = 0;
    std::map<std::string, int> tovabbi;  // further documents by kind ("receipts", ...)
};

// Fills the directory (creating the business when it has none) and issues
// the documents. Throws std::runtime_error when the directory is not a
// database.
TDemoEredmeny Demo(const TDemoBeallitas& b);

}  // namespace tools
