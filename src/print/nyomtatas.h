// The print operations of a document list window: preview, direct print of
// one copy or of all copies, the delivery-note preview and the warranty
// cards. The window hands over its header and item data sources (the
// header on the document to print, the items scoped to it) and what its
// kind does differently; everything else is common to every kind.
//
//   print::TBizonylatNyomtatas ny;
//   ny.fej = DataSource1;       // the header table's source
//   ny.tetelek = DataSource2;   // the items of the highlighted document
//   SpeedButton3Click: print::Elonezet(ny);
//   BitBtn4Click:      print::Nyomtat(ny);
//   BitBtn8Click:      print::PeldanyokNyomtatasa(ny);
//   BitBtn9Click:      print::SzallitoElonezet(ny);
//   BitBtn13Click:     print::GaranciajegyElonezet(ny);
//
// Printing to the printer counts a copy (NY_PELDANY + 1) and closes the
// document (LEZARVA = "L") only when the printout was made; a preview
// counts nothing. The preview window saves the pages as PDF.
#pragma once

#include "print/szamla_forras.h"
#include "print/szamla_jelentes.h"

#include <functional>

namespace platform {
class TDataSource;
}

namespace print {

struct TBizonylatNyomtatas {
    platform::TDataSource* fej = nullptr;
    platform::TDataSource* tetelek = nullptr;
    const data::TRuntime* rt = nullptr;  // nullptr: the program's run-time settings
    // Documents numbered in 2003 or earlier are not printed: the preview
    // says so with this text (empty: every year prints).
    QString regiEvUzenet =
        QStringLiteral("Ez a verzió, csak a 2003-at követő években kiállított számlákat nyomtatja.");
    // A copy printed to the printer closes the document.
    bool nyomtatasZar = true;
    // What "?" and the printer print: an invoice, or a delivery note (the
    // delivery-note list prints its notes as such).
    TJelentesMod mod = TJelentesMod::Szamla;
    QString logoFajl = QStringLiteral("logo.png");
    // The kind's own layout (empty: the invoice layouts).
    std::function<std::unique_ptr<report::TXReport>(const TSzamlaForras&)> jelentes;
    // The kind's title and VAT rows (print/szamla_forras.h).
    std::function<QString(const report::TXRData& fej)> cim;
    std::vector<TAfaSor> afaSorok;
};

// What the advance invoice prints differently: the title
// "   ELŐLEGSZÁMLA    " ("STORNÓ ELŐLEGSZÁMLA" when SZAMLFT is not above 0)
// and the VAT rows " 5%", "15%" and "25%" over AFAALAP0, AFAALAP12 and
// AFAALAP25.
void ElolegJellemzok(TBizonylatNyomtatas& ny);

// The report a run would print, for a layout or the one the header chooses.
std::unique_ptr<report::TXReport> Jelentes(const TBizonylatNyomtatas& ny, TJelentesMod mod, bool elonezet);

// "?": the invoice in the preview window, titled "Nyomtatási kép", with the
// copy labels of the next copy. Nothing is counted.
void Elonezet(const TBizonylatNyomtatas& ny);
// One copy to the default printer, titled "SZÁMLA". Without a printer, or
// when the workstation prints documents to PDF, the same pages go into a
// PDF file named after the document number in the PDF folder, and the user
// is told where. True when the copy was made: then NY_PELDANY is one more
// and the document closed. When neither worked the user is told and
// nothing changes.
bool Nyomtat(const TBizonylatNyomtatas& ny);
// "x pld számla": as many copies as the settings ask for, each labelled as
// the next copy; stops at the first failure. Answers the copies printed.
int PeldanyokNyomtatasa(const TBizonylatNyomtatas& ny);
// "Szállítólevél": the document as a delivery note, in the preview.
void SzallitoElonezet(const TBizonylatNyomtatas& ny);
// "Gar.jegy": the warranty cards of the items that have one due, in the
// preview.
void GaranciajegyElonezet(const TBizonylatNyomtatas& ny);

}  // namespace print
