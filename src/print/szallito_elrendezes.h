// The delivery-note layouts, portrait and landscape, and the documents that
// print like a delivery note (offers, customer orders). They are the
// invoice's standard layouts with these differences: the document's own
// title in the preview and on paper alike, its own captions over the date
// and the number in the framed row (the number is KOD, without the suffix
// of the settings), money in forints ("(Ft)") whatever the header's
// currency, the first column headed "VTSZ", the values of every item
// printed and the VAT column as the rate, the document's VAT rows and
// totals caption, no storno line, and the amount in words as
// "azaz  " + words + "  00/100 Ft".
//
// A kind describes itself with a TSzallitoLap and prints through
// SzallitoJelentes, e.g. as the `jelentes` of a TBizonylatNyomtatas:
//
//   ny.jelentes = [](const TSzamlaForras& f) { return SzallitoJelentes(AjanlatLap(), f); };
#pragma once

#include "print/szamla_forras.h"
#include "report/report.h"

#include <memory>
#include <vector>

namespace print {

struct TSzallitoLap {
    struct TFeliratok {
        QString cim;       // the title
        QString kelte;     // over DATUM in the framed row
        QString szam;      // over the number in the framed row
        QString nev;       // "<nev> végösszege ÁFA nélkül"
    };
    TFeliratok allo, fekvo;
    std::vector<TAfaSor> afaSorok;
    bool peldanyFeliratok = true;  // the copy label and the copies line
};

const TSzallitoLap& SzallitoLevelLap();
const TSzallitoLap& AjanlatLap();
const TSzallitoLap& VevoRendelesLap();

// Portrait when the header's ALLO_SZAML is set, landscape otherwise.
std::unique_ptr<report::TXReport> SzallitoJelentes(const TSzallitoLap& lap, TSzamlaForras forras);

// Before every run, after the report's own refresh: the "azaz" memo of an
// invoice layout reads "azaz  " + the words of the gross total rounded to
// forints + zaro (hidden when the amount has no words).
void ForintAzaz(report::TXReport& r, report::TXRDataPtr fej, const QString& zaro);

}  // namespace print
