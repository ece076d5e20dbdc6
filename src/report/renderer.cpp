/*
 * Draws laid-out pages with a QPainter, turning millimetre rectangles into device units through
 * Scale, which is built from the device's logical DPI. RenderPage and PaintPages only prepare a
 * device and then call PaintPage, so a raster image, a printer and a PDF all get the same drawing.
 */
#include "report/renderer.h"

#include "report/items.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace report {
namespace {

constexpr double kMmPerInch = 25.4;

// Device units per millimetre on each axis; at 96 DPI both are about 3.78.
struct Scale {
    double x, y;
    QRectF operator()(const QRectF& mm) const {
        return {mm.x() * x, mm.y() * y, mm.width() * x, mm.height() * y};
    }
};

void PaintShape(QPainter& painter, const TXRPageShape& shape, const Scale& scale) {
    // The pen is kept at least one device unit wide so thin lines stay visible; a width of 0 or
    // less turns the pen off instead.
    QPen pen(shape.PenColor, std::max(shape.PenWidth * scale.x, 1.0));
    painter.setPen(shape.PenWidth > 0 ? pen : QPen(Qt::NoPen));
    painter.setBrush(shape.BrushColor.alpha() == 0 ? QBrush(Qt::NoBrush) : QBrush(shape.BrushColor));
    const QRectF r = scale(shape.Rect);
    switch (shape.Type) {
    case TXRShapeType::HorzLine:
        // Lines run through the middle of their rectangle, so the rectangle's other dimension only
        // places the line.
        painter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        break;
    case TXRShapeType::VertLine:
        painter.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
        break;
    case TXRShapeType::Rectangle: painter.drawRect(r); break;
    case TXRShapeType::RoundRect:
        painter.drawRoundedRect(r, shape.Radius * scale.x, shape.Radius * scale.y);
        break;
    case TXRShapeType::Ellipse: painter.drawEllipse(r); break;
    }
}

void PaintText(QPainter& painter, const TXRPageText& text, const Scale& scale) {
    const QRectF r = scale(text.Rect);
    painter.setFont(text.Font);
    painter.setPen(text.Color);
    int flags = int(text.Alignment);
    if (text.WordWrap) flags |= Qt::TextWordWrap;
    if (text.Clip) {
        // The clip is saved and restored so it does not limit the items painted after this text.
        painter.save();
        painter.setClipRect(r);
    }
    painter.drawText(r, flags, text.Text);
    if (text.Clip) painter.restore();
}

QPageLayout PaperLayout(const TXRPageModel& model) {
    const QPageSize a4(QPageSize::A4);
    const QSizeF paper = model.PaperSize;
    const QPageSize size = paper == a4.size(QPageSize::Millimeter)
                               ? a4
                               : QPageSize(paper, QPageSize::Millimeter);
    // The named A4 size is used only on an exact millimetre match, otherwise a custom size;
    // margins are zero so the painter's origin is the paper's corner.
    return QPageLayout(size, model.Orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

void PaintPage(QPainter& painter, const TXRPage& page) {
    const QPaintDevice* device = painter.device();
    const Scale scale{device->logicalDpiX() / kMmPerInch, device->logicalDpiY() / kMmPerInch};
    painter.save();
    // save/restore keep these hints and the pen, brush and font the helpers set from reaching the
    // caller's painter. Texts are painted last, over shapes and pictures.
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    for (const TXRPageShape& shape : page.Shapes) PaintShape(painter, shape, scale);
    for (const TXRPagePicture& picture : page.Pictures)
        painter.drawImage(scale(picture.Rect), picture.Image);
    for (const TXRPageText& text : page.Texts) PaintText(painter, text, scale);
    painter.restore();
}

QImage RenderPage(const TXRPage& page, double dpi) {
    // Example: A4 at 150 DPI is 210 / 25.4 × 150 ≈ 1240 by 297 / 25.4 × 150 ≈ 1754 pixels.
    const QSize pixels(qRound(page.Size.width() / kMmPerInch * dpi),
                       qRound(page.Size.height() / kMmPerInch * dpi));
    QImage image(pixels, QImage::Format_RGB32);
    // Sets the image's logical DPI (about 5906 dots per metre at 150 DPI), which PaintPage reads
    // to build its scale.
    const int dotsPerMeter = qRound(dpi / kMmPerInch * 1000.0);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, page);
    return image;
}

bool PaintPages(QPagedPaintDevice& device, const TXRPageModel& model) {
    device.setPageLayout(PaperLayout(model));
    QPainter painter;
    if (!painter.begin(&device)) return false;
    for (int i = 0; i < model.PageCount(); ++i) {
        // A new sheet is started only between pages; with no pages the painter begins and ends
        // without drawing.
        if (i > 0) device.newPage();
        PaintPage(painter, model.Pages[i]);
    }
    return painter.end();
}

}  // namespace report
