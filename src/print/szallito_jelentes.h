// The delivery note's printed layouts, portrait and landscape, and the
// kinds that print like a delivery note in their own words (offers and
// customer orders name their document differently and have other VAT rows).
//
// Compared with the invoice layouts: the title is the same in the preview
// and on paper; the framed row names the note's date and number and prints
// the number without the settings' suffix; every money caption carries the
// fixed "(Ft)"; the first column is headed "VTSZ"; the VAT column shows the
// rate as a number and every item prints all its values; the summary has no
// storno line and writes "azaz  " + words + "  00/100 Ft".
//
// A kind calls it through its print hook:
//
//   print::TSzallitoElrendezes e;        // the delivery note's words
//   e.cimAllo = e.cimFekvo = "AJÁNLAT";  // ... a kind's own ones
//   print::SzallitoNyomtatasBekotese(fajta, &runtime, e);
//
// or, without a list window, builds the report itself:
//
//   print::TSzamlaForras f;  f.fej = header data;  f.tetelek = item data;  f.rt = &rt;
//   print::SzallitoJelentes(f, e)->SaveToPdf("note.pdf");
#pragma once

#include "print/szamla_forras.h"
#include "report/report.h"

#include <memory>
#include <vector>

namespace print {

// What a kind printed with these layouts prints in its own words; the
// defaults are the delivery note's.
struct TSzallitoElrendezes {
    QString cimAllo = QStringLiteral("SZÁLLíTÓLEVÉL");
    QString cimFekvo = QStringLiteral("SZÁLLITÓLEVÉL");
    // Framed row: the caption over DATUM and the one over the number.
    QString keltAllo = QStringLiteral("Szállító kelte");
    QString keltFekvo = QStringLiteral("Szállító kelte:");
    QString szamAllo = QStringLiteral("Szállítólevélszám");
    QString szamFekvo = QStringLiteral("Sorszám:");
    // The first total: nev + " végösszege ÁFA nélkül:(Ft)" (landscape
    // " végösszege ÁFA nélkül (Ft)").
    QString nevAllo = QStringLiteral("Szállító");
    QString nevFekvo = QStringLiteral("Bizonylat");
    // Rows of the VAT breakdown.
    std::vector<TAfaSor> afaSorok = {{" 0%", "AFAALAP0", 0, false},   {" 5%", "AFAALAP5", 5, true},
                                     {"12%", "AFAALAP12", 12, true}, {"15%", "AFAALAP15", 15, true},
                                     {"18%", "AFAALAP18", 18, true}, {"20%", "AFAALAP20", 20, true},
                                     {"25%", "AFAALAP25", 25, true}, {"27%", "AFAALAP27", 27, true}};
    bool peldanyFeliratok = true;  // the copy label and the copies line
};

// The words of the kinds that print like a delivery note.
const TSzallitoElrendezes& AjanlatElrendezes();
const TSzallitoElrendezes& VevoRendelesElrendezes();

// The portrait (allo) or landscape layout of the document whose header is
// forras.fej's current record, its items walked from forras.tetelek.
std::unique_ptr<report::TXReport> SzallitoJelentes(bool allo, const TSzamlaForras& forras,
                                                   const TSzallitoElrendezes& e = {});
// The layout the header asks for: portrait when ALLO_SZAML is set.
std::unique_ptr<report::TXReport> SzallitoJelentes(const TSzamlaForras& forras,
                                                   const TSzallitoElrendezes& e = {});

// "azaz  " + the gross total in words + "  00/100 Ft"; empty when the
// amount cannot be written in words.
QString SzallitoAzazSor(double netto, double afa);

}  // namespace print
