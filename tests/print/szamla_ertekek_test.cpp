/*
 * Checks the helpers the invoice layouts rely on: the label of an item's VAT column, which
 * breakdown rows are visible, the printed number with its site suffix, the copy labels, and the
 * "azaz" line that spells the gross total. Each test drives one helper with a table of inputs and
 * exact expected strings. The visibility test turns the returned row indices into their trimmed
 * labels, so a whole selection compares as one string.
 */
#include "print/szamla_ertekek.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <map>

namespace print {
namespace {

// A nonzero rate names itself even when a class name is given. At 0 % the class name AKK or TAM is
// shown and plain 0 % prints "0". A rate outside the known set, such as 7, prints nothing.
TEST(AfaOszlop, NamesTheRateOrTheClass) {
    const struct {
        double afa;
        const char* afanev;
        const char* oszlop;
    } esetek[] = {{25, "", "25"}, {20, "", "20"}, {12, "", "12"}, {5, "", "5"},     {15, "", "15"},
                  {0, "AKK", "AKK"}, {0, "TAM", "TAM"}, {0, "", "0"}, {18, "", "18"}, {27, "", "27"},
                  {7, "", ""}, {25, "TAM", "25"}};
    for (const auto& e : esetek)
        EXPECT_EQ(AfaOszlop(e.afa, QString::fromLatin1(e.afanev)), QString::fromLatin1(e.oszlop))
            << e.afa << " " << e.afanev;
}

// The breakdown's eight places: an older document shows the older rows as
// it always did; one with an 18 or 27 % base shows every row with a base and
// fills the rest with today's rates first.
TEST(LathatoAfaSorok, EveryRateUsedAndOlderDocumentsUnchanged) {
    // Copies the breakdown's row table so that the indices returned by LathatoAfaSorok can be
    // looked up.
    const std::vector<TAfaSor> sorok(AfaSorok().begin(), AfaSorok().end());
    // Turns returned indices into trimmed labels joined by single spaces.
    auto cimkek = [&](const std::vector<size_t>& indexek) {
        QStringList out;
        for (size_t i : indexek) out << QString::fromLatin1(sorok[i].cimke).trimmed();
        return out.join(QLatin1Char(' '));
    };
    // Builds the base value for each row in table order; a row whose base field is missing from
    // the map gets 0, because the map's operator[] inserts a zero.
    auto alapok = [&](std::map<QString, double> m) {
        std::vector<double> out;
        for (const TAfaSor& s : sorok) out.push_back(m[QString::fromLatin1(s.alapMezo)]);
        return out;
    };
    const struct {
        const char* eset;
        std::map<QString, double> alapok;
        const char* latszik;
    } esetek[] = {
        {"empty", {}, "0% AKK TAM 5% 12% 15% 20% 25%"},
        {"older, 25 and 5 %", {{"AFAALAP25", 100}, {"AFAALAP5", 10}}, "0% AKK TAM 5% 12% 15% 20% 25%"},
        {"27 and 18 %", {{"AFAALAP27", 100}, {"AFAALAP18", 10}}, "0% AKK TAM 5% 12% 15% 18% 27%"},
        {"27 % and an older 25 %", {{"AFAALAP27", 100}, {"AFAALAP25", 1}}, "0% AKK TAM 5% 12% 18% 25% 27%"},
        {"a storno: negative bases count",
         {{"AFAALAP27", -100}, {"AFAALAP20", -5}, {"AFAALAP15", -5}, {"AFAALAP12", -5}, {"AFAALAPAKK", -5},
          {"AFAALAPAKM", -5}},
         "0% AKK TAM 5% 12% 15% 20% 27%"},
        {"nine rows used: all shown, the last below the box",
         {{"AFAALAP0", 1}, {"AFAALAPAKK", 1}, {"AFAALAPAKM", 1}, {"AFAALAP5", 1}, {"AFAALAP12", 1},
          {"AFAALAP15", 1}, {"AFAALAP18", 1}, {"AFAALAP20", 1}, {"AFAALAP27", 1}},
         "0% AKK TAM 5% 12% 15% 18% 20% 27%"},
    };
    // Each case asks for eight visible places.
    for (const auto& e : esetek)
        EXPECT_EQ(cimkek(LathatoAfaSorok(sorok, alapok(e.alapok), 8)), QString::fromLatin1(e.latszik)) << e.eset;
    // A kind with fewer rows than places: the older ones, and today's only
    // when used.
    const std::vector<TAfaSor> szallito = {{" 0%", "AFAALAP0", 0, false}, {"18%", "AFAALAP18", 18, true},
                                           {"25%", "AFAALAP25", 25, true}, {"27%", "AFAALAP27", 27, true}};
    // With only the 25 % base used, the row flagged false (0 %) and the used 25 % row show, while
    // the unused 18 and 27 % rows are hidden.
    EXPECT_EQ(LathatoAfaSorok(szallito, {0, 0, 5, 0}, 8), (std::vector<size_t>{0, 2}));
    // A used 27 % base shows all four rows, and all four fit the eight places.
    EXPECT_EQ(LathatoAfaSorok(szallito, {0, 0, 0, 5}, 8), (std::vector<size_t>{0, 1, 2, 3}));
}

// The suffix contributes only its first character, after a slash; an empty or blank suffix leaves
// the number unchanged.
TEST(NyomtatottSzam, AddsTheFirstCharacterOfTheSuffix) {
    EXPECT_EQ(NyomtatottSzam("2004-00012", "B"), "2004-00012/B");
    EXPECT_EQ(NyomtatottSzam("2004-00012", "Budapest"), "2004-00012/B");
    EXPECT_EQ(NyomtatottSzam("2004-00012", ""), "2004-00012");
    EXPECT_EQ(NyomtatottSzam("2004-00012", " "), "2004-00012");
}

TEST(PeldanyFeliratok, LabelEachCopyOnSingleSheets) {
    // c = 3: three originals, then certified copies.
    const char* egylapos[] = {" Eredeti példány.", "2 példány.", "3 példány.", "1 hiteles másolat.",
                              "2 hiteles másolat."};
    // For copy index n with c = 3 copies, n 0 is the original and n 1 and 2 are numbered copies.
    // From n 3 on, the certified copies count from 1, as n − c + 1.
    for (int n = 0; n < 5; ++n) {
        const TPeldanyFeliratok f = PeldanyFeliratok(n, 3, true);
        EXPECT_EQ(f.felirat, QString::fromUtf8(egylapos[n])) << n;
        EXPECT_EQ(f.keszult, "Készült 3 példányban.");
        // When the third argument is false the label is empty, but the "Készült" line still states
        // the copy count.
        const TPeldanyFeliratok leporello = PeldanyFeliratok(n, 3, false);
        EXPECT_EQ(leporello.felirat, "") << n;
        EXPECT_EQ(leporello.keszult, "Készült 3 példányban.");
    }
    // One copy: the second one printed is already a certified copy.
    EXPECT_EQ(PeldanyFeliratok(0, 1, true).felirat, " Eredeti példány.");
    // With c = 1, index 1 already gives certified copy 1 − 1 + 1 = 1.
    EXPECT_EQ(PeldanyFeliratok(1, 1, true).felirat, "1 hiteles másolat.");
    // Index 3 is below c = 4, so it is still a numbered copy, the fourth.
    EXPECT_EQ(PeldanyFeliratok(3, 4, true).felirat, "4 példány.");
}

TEST(AzazSor, WritesTheGrossTotal) {
    // Forints print the words of the rounded gross total, 1 000 + 250 = 1 250, with a fixed
    // "00/100" and the currency in parentheses.
    EXPECT_EQ(AzazSor(1000, 250, "Ft"), "azaz  EGYEZER KETTŐSZÁZÖTVEN  00/100 (Ft)");
    EXPECT_EQ(AzazSor(-1000, -250, "Ft"), "azaz  MINUSZEGYEZER KETTŐSZÁZÖTVEN  00/100 (Ft)");
    // Forints are rounded, ties to even: 999.5 is 1000.
    EXPECT_EQ(AzazSor(999.5, 0, "Ft"), "azaz  EGYEZER   00/100 (Ft)");
    // Zero has empty words, which leaves only the separators.
    EXPECT_EQ(AzazSor(0, 0, "Ft"), "azaz    00/100 (Ft)");
}

TEST(AzazSor, ForeignCurrencyPrintsItsHundredths) {
    // In a foreign currency, 100.5 + 25.13 = 125.63 splits into words for 125 and 63 hundredths.
    EXPECT_EQ(AzazSor(100.5, 25.13, "EUR"), "azaz  EGYSZÁZHUSZONÖT  63/100 (EUR)");
    // 99.995 rounds to 100.00 at the hundredths, so the words are for 100 and the hundredths are
    // 00.
    EXPECT_EQ(AzazSor(99.995, 0, "EUR"), "azaz  EGYSZÁZ  00/100 (EUR)");
    // A negative total below one unit spells only "MINUSZ" and keeps its 30 hundredths.
    EXPECT_EQ(AzazSor(-0.3, 0, "USD"), "azaz  MINUSZ  30/100 (USD)");
    EXPECT_EQ(AzazSor(-12.75, 0, "USD"), "azaz  MINUSZTIZENKETTŐ  75/100 (USD)");
}

TEST(AzazSor, LeftOutBeyondTheWords) {
    // Totals from one billion up, NaN and infinity all leave the line empty.
    EXPECT_EQ(AzazSor(2e9, 0, "Ft"), "");
    // The net and VAT are added first, and the sum of −2e9 is beyond the words.
    EXPECT_EQ(AzazSor(-1e9, -1e9, "EUR"), "");
    EXPECT_EQ(AzazSor(std::nan(""), 0, "Ft"), "");
    EXPECT_EQ(AzazSor(INFINITY, 0, "EUR"), "");
}

}  // namespace
}  // namespace print
