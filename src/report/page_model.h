// The laid-out pages of a report: what each page says and where, in
// millimetres from the top-left corner of the paper. The renderer paints
// exactly this; tests read it to check a printout without a printer.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace report {

enum class TXRShapeType;

struct TXRPageText {
    QString Item;  // name of the item that printed it
    QString Band;  // name of its band
    QString Text;
    QRectF Rect;
    QFont Font;  // the print font (installed family)
    Qt::Alignment Alignment;
    bool WordWrap = false;
    bool Clip = false;  // cut at the rectangle (a memo that does not stretch)
    QColor Color;
};

struct TXRPageShape {
    QString Item;
    QString Band;
    TXRShapeType Type;
    QRectF Rect;
    double PenWidth = 0.0;
    QColor PenColor;
    QColor BrushColor;
    double Radius = 0.0;
};

struct TXRPagePicture {
    QString Item;
    QString Band;
    QRectF Rect;  // where the image lands, already fitted
    QImage Image;
};

struct TXRPage {
    int Number = 0;  // from 1
    QSizeF Size;     // paper size as printed (landscape: wider than high)
    std::vector<TXRPageText> Texts;
    std::vector<TXRPageShape> Shapes;
    std::vector<TXRPagePicture> Pictures;

    // The first text printed by the item, or nullptr.
    const TXRPageText* FindText(const QString& item) const;
    // Every text printed by the item, top to bottom in printing order.
    QStringList TextsOf(const QString& item) const;
    // Every text printed by items of the band.
    QStringList TextsOfBand(const QString& band) const;
    bool HasText(const QString& text) const;
};

struct TXRPageModel {
    QString Title;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    QSizeF PaperSize{210.0, 297.0};  // portrait paper, mm
    std::vector<TXRPage> Pages;

    int PageCount() const { return static_cast<int>(Pages.size()); }
};

}  // namespace report
