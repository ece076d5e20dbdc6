// One item line of a document as the business steps see it: the values of
// a work-table row or of a stored item, apart from any table, so that the
// item-entry rules and the totals work on plain values.
#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace platform {
class TDataSet;
}

namespace documents {

struct TTetelSor {
    QString kod, cikkszam, nev, itj, afanev, megyseg, gyarikod, gyariszam, garhonap;
    QString megjegyz1, megjegyz2;
    // The exemption or out-of-scope code of a 0 % line (afakod.dbf), blank
    // on a line with a rate.
    QString afakod;
    double afa = 0, keszlet = 0, egysegar = 0, tegysegar = 0, kedvezmeny = 0;
    bool keszletbol = false, kGarjegy = false, bizomanyos = false;
    QDate teljDat;
    int sorszam = 0;  // line number in entry order (1 = first line); 0 unknown

    // The line value: quantity times unit price.
    double Ertek() const { return keszlet * egysegar; }
    // A line that is written as an item: a quantity, or a text line (quantity
    // 0 and a name beginning with "_").
    bool Irando() const { return keszlet != 0 || nev.startsWith(QLatin1Char('_')); }
};
using TTetelek = std::vector<TTetelSor>;

// A field of the current record by name: trimmed text, number, logical;
// empty, 0 or false when the table has no such field.
QString MezoSzoveg(const platform::TDataSet& ds, const char* mezo);
double MezoSzam(const platform::TDataSet& ds, const char* mezo);
bool MezoLogikai(const platform::TDataSet& ds, const char* mezo);

// The record the dataset is on as a line; fields the table lacks stay empty.
TTetelSor SorOlvasas(const platform::TDataSet& ds);
// Writes the line into the record being edited, every field the table has;
// ERTEK and AFAERTEK are computed from the line (AFAERTEK only when the
// rate is not 0). The sorszam goes to SORSZAM when given.
void SorIras(platform::TDataSet& ds, const TTetelSor& sor);

}  // namespace documents
