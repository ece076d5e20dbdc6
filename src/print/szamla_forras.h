// What one run of an invoice layout reads: the document's header record and
// its items, the run-time settings, and the state the printing operation
// sets (report mode and preview flag).
//
// The layouts read header and item fields by name and take nothing else
// from the tables, so every document kind whose header and items carry the
// invoice's field names prints through them; a field a kind lacks prints
// as empty or 0.
#pragma once

#include "data/runtime.h"
#include "print/szamla_ertekek.h"
#include "report/report_data.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace print {

enum class TJelentesMod {
    Szamla,    // "SZAMLA": an invoice
    Szallito,  // "SZALLITO": the same layout as a delivery note
};

struct TSzamlaForras {
    report::TXRDataPtr fej;      // the header; its current record is the document
    report::TXRDataPtr tetelek;  // the document's items, in printed order
    const data::TRuntime* rt = nullptr;
    TJelentesMod mod = TJelentesMod::Szamla;
    bool elonezet = false;       // shown in the preview, not sent to the printer
    QString logoFajl = QStringLiteral("logo.png");
    // What the summary calls the document ("<nev> végösszege ÁFA nélkül")
    // and whether the gross total is written in words ("azaz").
    QString bizonylatNev = QStringLiteral("Számla");
    bool azazSor = true;
    // What a kind prints differently: its title to the printer, from the
    // header (empty: "SZÁMLA"), and the rows of its VAT breakdown (empty:
    // the invoice's).
    std::function<QString(const report::TXRData& fej)> cim;
    std::vector<TAfaSor> afaSorok;
    // A kind whose money captions carry one fixed currency whatever its
    // header says ("Ft" on delivery notes); empty: the header's VALUTAKOD.
    QString deviza;
};

// A field of the current record: text without trailing blanks, number (0
// when empty or missing), date.
inline QString Szoveg(const report::TXRData& d, const char* mezo) {
    QString s = d.Value(QString::fromLatin1(mezo)).toString();
    while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    return s;
}
inline double Szam(const report::TXRData& d, const char* mezo) {
    return d.Value(QString::fromLatin1(mezo)).toDouble();
}
inline bool Logikai(const report::TXRData& d, const char* mezo) {
    return d.Value(QString::fromLatin1(mezo)).toBool();
}

}  // namespace print
