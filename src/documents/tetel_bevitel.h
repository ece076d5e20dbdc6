// The item-entry rules of the item forms: price category, discounts, a
// gross price typed as a negative number, the article number's short form,
// and filling a line from a chosen article. Plain values in, plain values
// out; the item form applies them to the current work row.
#pragma once

#include <QString>

#include <map>
#include <optional>

#include "documents/tetel_sor.h"

namespace documents {

// What a line takes from an article of the article master.
struct TCikk {
    QString kod, nev, itjsztj, megyseg, afanev, garhonap, gyarikod, megjegyz1, megjegyz2, kedvKat;
    QString afakod;  // the exemption code of a 0 % article
    double afa = 0;
    double eladar[5] = {0, 0, 0, 0, 0};  // ELADAR, ELADAR1 .. ELADAR4
    double utbeszar = 0, beszar = 0;  // last and standing purchase price
    bool keszletbol = false, kGarjegy = false, bizomanyos = false;
};

// What item entry takes from the document's customer.
struct TVevo {
    QString kod, nev1, nev2, cim, irszam, varos, adoszam, valutakod, fizmod, arkategori;
    int atutHat = 0;
    double kedvezmeny = 0;           // KEDVEZMENY: the customer's discount (0 when not a number)
    std::map<QString, double> kedv;  // "01" .. "25" -> KEDV01 .. KEDV25
};

// The list price of the price category in force (its first character):
// "1" ELADAR, "2" .. "5" ELADAR1 .. ELADAR4, "6" the last purchase price;
// any other category gives nothing (the price stays as it was).
std::optional<double> KategoriaAr(const TCikk& cikk, const QString& kategoria);

// The price after a discount in percent, to the fillér (two decimals,
// halves away from zero).
double Kedvezmenyes(double ar, double kedvezmeny);

// A typed unit price below zero is a gross price: the net price of the
// rate. Other prices come back unchanged.
double BruttobolNetto(double ar, double afa);

// An article number typed as exactly six characters is the serial of an
// article without main group: "00000" + the six characters.
QString TeljesCikkszam(const QString& beirt);

// Fills a line from the chosen article: name, tariff number, rate, unit,
// quantity 1, the list price of the category, the document's discount or,
// when the customer has one for the article's discount category, the
// customer's; the discounted unit price; the article's class name (TAM for
// a 0 % rate without one), warranty, stock flag, maker's code and, into
// empty cells only, its remarks.
void CikkbolKitolt(TTetelSor& sor, const TCikk& cikk, const QString& kategoria, double fejKedvezmeny,
                   const std::optional<TVevo>& vevo, const QString& kod);

// The exemption code of a line at its rate: none at a rate above 0; at 0 %
// the code it has, else the article's, else the one its VAT class stands
// for today (AKK: ATK, TAM: TAM).
QString SorAfaKodja(double afa, const QString& sajat, const QString& cikke, const QString& afanev);

// The simple item entry: the price type's first character ("0" .. "4")
// selects ELADAR .. ELADAR4; the header's discount, when not 0, lowers it.
// Fills name, tariff number, rate, unit, quantity 1, the price, kod and the
// article number; nothing else of the line changes.
void CikkbolEgyszeru(TTetelSor& sor, const TCikk& cikk, const QString& artipus, double fejKedvezmeny,
                     const QString& kod);

// Enter on the discount column: the unit price from the list price and the
// discount, unless the price was typed under this very discount (then it
// stays exactly as typed).
void KedvezmenyAlkalmaz(TTetelSor& sor);

}  // namespace documents

namespace documents {

// Enter on the unit-price column: a gross (negative) price becomes net,
// and the list price is set so that the discount column gives the typed
// price back (a 100 % discount keeps the list price).
void ArBeirva(TTetelSor& sor);

}  // namespace documents
