// The posting hook: what a document kind does to stock when one of its
// documents is stored, and how that is undone before a modification. The
// framework never changes stock itself; a kind's description hands it the
// posting it needs (the sales kinds plug in the stock posting service).
#pragma once

#include <QDate>
#include <QStringList>

#include "documents/tetel_sor.h"

namespace documents {

// The header values a posting needs.
struct TKonyvelesiFej {
    QString kod, avkod, avnev;
    QDate datum, teljDat;
    // The header's quantity and net total (KESZLET, SZAMLFT): a product
    // made or taken apart and its cost.
    double keszlet = 0, szamlft = 0;
};

// Outcome of a posting: the lines that could not be posted (a refused lock),
// each as "article number: reason". Empty means everything was posted.
struct TKonyvelesEredmeny {
    QStringList nemKonyvelt;
    bool Rendben() const { return nemKonyvelt.isEmpty(); }
};

class TKonyveles {
public:
    virtual ~TKonyveles() = default;
    // Posts the lines of a document being stored (quantities as stored: a
    // storno document has negative ones).
    virtual TKonyvelesEredmeny Konyveles(const TKonyvelesiFej& fej, const TTetelek& sorok) = 0;
    // Undoes the posting of the stored lines of a document.
    virtual TKonyvelesEredmeny Visszavetel(const TKonyvelesiFej& fej, const TTetelek& tarolt) = 0;
    // Tries, without writing anything, the reversal of the stored lines
    // (when regi is given) and then the posting of the new ones. Answers
    // the message of the first value that would not fit its field (an
    // article's stock value grown too large, ...), empty when all fit.
    virtual QString Proba(const TKonyvelesiFej* regi, const TTetelek& tarolt, const TKonyvelesiFej* uj,
                          const TTetelek& sorok) {
        (void)regi, (void)tarolt, (void)uj, (void)sorok;
        return {};
    }
};

}  // namespace documents
