// The page layout every list shares, built from a description: page header
// (owner name and its second line at the left, the page number in the
// centre, program title and version at the right, the list's title, one or
// two sub-title lines, the column headings and a rule), one detail line per
// record, a summary (a rule and the totals the list has) and a footer with
// the program's identification line.
//
//   TListaLeiras l;
//   l.cim = "Vevő toplista";
//   l.alcim = tol + " - " + ig;
//   l.oszlopok = {{"Vevőkód és megnevezése", {"KOD", "NEV1"}, 0, 120},
//                 {"Eladott nettó érték (Ft)", {"SZAM"}, 130, 50, "0.00"}};
//   ListaJelentes(l, report::DataSetData(&DataSource), rt)->Preview();
//
// Items are named after their field ("dKOD" in the detail, "hKOD" for the
// heading, "sKOD" for a total), the titles "cim", "alcim", "alcim2".
#pragma once

#include "report/report.h"

#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace data {
struct TRuntime;
}

namespace print {

struct TListaOszlop {
    TListaOszlop(QString f, QStringList m, double b, double sz, QString fmt = {}, bool j = false)
        : fejlec(std::move(f)), mezok(std::move(m)), bal(b), szelesseg(sz), formatum(std::move(fmt)), jobbra(j) {}
    QString fejlec;
    QStringList mezok;  // printed one after the other, a blank between
    double bal = 0, szelesseg = 30;  // millimetres
    QString formatum;  // number pattern; empty: the field's own text
    bool jobbra = false;  // right-aligned (numbers are, when formatted)
};

struct TListaOsszeg {
    QString mezo;  // summed over the printed records
    double bal = 0, szelesseg = 30;
    QString formatum;
};

struct TListaLeiras {
    QString nev;  // the report's name and the preview's caption
    QString cim, alcim, alcim2;
    std::vector<TListaOszlop> oszlopok;
    QString osszegFelirat;  // before the totals; empty: no totals line
    std::vector<TListaOsszeg> osszegek;
};

std::unique_ptr<report::TXReport> ListaJelentes(const TListaLeiras& leiras, report::TXRDataPtr adat,
                                                const data::TRuntime& rt);

// A record source with calculated fields beside the fields of another one.
class TSzamitottAdat : public report::TXRData {
public:
    using Szamitas = std::function<QVariant(const report::TXRData& rekord)>;
    TSzamitottAdat(report::TXRDataPtr alap, std::map<QString, Szamitas> mezok)
        : alap_(std::move(alap)), mezok_(std::move(mezok)) {}

    void BeginWalk() override { alap_->BeginWalk(); }
    void EndWalk() override { alap_->EndWalk(); }
    void First() override { alap_->First(); }
    void Next() override { alap_->Next(); }
    bool Eof() const override { return alap_->Eof(); }
    bool HasField(const QString& name) const override;
    QVariant Value(const QString& name) const override;
    QString DisplayText(const QString& name) const override;

private:
    report::TXRDataPtr alap_;
    std::map<QString, Szamitas> mezok_;
};

// The sub-title of a date-bound list.
inline QString Idoszak(const QString& tol, const QString& ig) { return tol + QStringLiteral(" - ") + ig; }

}  // namespace print
