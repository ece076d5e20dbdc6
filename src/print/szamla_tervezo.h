// Building blocks for the invoice layouts: adds captions, values, memos and
// frames to bands with consistent names and fonts, and keeps the handlers
// that refresh header-derived texts before every run.
//
// Captions are named "TXRLabel" + a running number, the names that the
// print-font rule reaches (SetPrintFont); values carry the name of what
// they show and keep their designed font.
#pragma once

#include "print/szamla_forras.h"
#include "report/report.h"

#include <QRectF>

#include <functional>
#include <memory>
#include <vector>

namespace print {

struct TBetu {
    double pt = 8;
    bool felkover = false;
    Qt::Alignment igazitas = Qt::AlignLeft | Qt::AlignVCenter;
};

inline constexpr Qt::Alignment kJobbra = Qt::AlignRight | Qt::AlignVCenter;
inline constexpr Qt::Alignment kKozepre = Qt::AlignHCenter | Qt::AlignVCenter;

class TTervezo {
public:
    TTervezo(report::TXReport& report, const TSzamlaForras& forras);

    report::TXReport& Report() const { return report_; }
    const TSzamlaForras& Forras() const { return forras_; }
    const data::TRuntime& Rt() const { return *forras_.rt; }
    const report::TXRData& Fej() const { return *forras_.fej; }

    // A fixed caption, named TXRLabel + n.
    report::TXRLabel* Felirat(report::TXRBand* band, const QRectF& r, const QString& szoveg,
                              TBetu betu = {});
    // A fixed caption of several lines (cut at its height), named TXRLabel + n.
    report::TXRMemo* FeliratMemo(report::TXRBand* band, const QRectF& r, const QString& szoveg,
                                 TBetu betu = {});
    // A value label: text set by the caller or by a handler.
    report::TXRLabel* Ertek(report::TXRBand* band, const QString& nev, const QRectF& r,
                            const QString& szoveg = {}, TBetu betu = {});
    // A value label showing a field of the header.
    report::TXRLabel* FejMezo(report::TXRBand* band, const char* mezo, const QRectF& r,
                              TBetu betu = {}, const QString& formatum = {});
    // Text broken into lines; with stretch it grows downwards with its band.
    report::TXRMemo* Memo(report::TXRBand* band, const QString& nev, const QRectF& r,
                          const QString& szoveg, TBetu betu = {}, bool nyujthato = true);
    report::TXRShape* Keret(report::TXRBand* band, const QRectF& r,
                            report::TXRShapeType tipus = report::TXRShapeType::Rectangle);
    report::TXRShape* Vonal(report::TXRBand* band, double x, double y, double hossz);

    // Runs before every layout of the report, in the order added.
    void Frissites(std::function<void()> frissito);

private:
    report::TXReport& report_;
    TSzamlaForras forras_;
    int cimkek_ = 0;
    int alakzatok_ = 0;
    std::shared_ptr<std::vector<std::function<void()>>> frissitok_;
};

QFont Betutipus(const TBetu& betu);

// The print font rule: every label named "TXRLabel" followed by a number
// from 1 to 1000 (our multi-line captions too) gets the family; the other
// labels keep theirs.
void SetPrintFont(report::TXReport& report, const QString& family);

}  // namespace print
