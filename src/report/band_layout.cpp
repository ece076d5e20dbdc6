/*
 * Turns a designed band into printable page items in two steps. LayOutBand refreshes and runs each
 * item, sizes labels and stretching memos, and collects everything at band coordinates. PlaceBand
 * then fills in page-number templates and moves the items onto a page. Templates are recorded by
 * index during layout, because the page number is known only at placing.
 */
#include "report/band_layout.h"

#include "report/bands.h"
#include "report/fonts.h"
#include "report/report.h"

#include <algorithm>

namespace report {
namespace {

// A little slack so that the last glyph of an auto-sized label is never
// cut by rounding at a low resolution.
constexpr double kAutoSizeSlackMm = 0.2;

QRectF AutoSized(const TXRLabel& label, const QFont& font) {
    QRectF rect = label.Bounds();
    // A label with no designed height gets one line of its font.
    if (rect.height() <= 0) rect.setHeight(LineHeightMm(font));
    if (!label.AutoSize()) return rect;
    const double width = TextWidthMm(font, label.Text()) + kAutoSizeSlackMm;
    const Qt::Alignment h = label.Alignment() & Qt::AlignHorizontal_Mask;
    const double right = rect.right();
    const double centre = rect.center().x();
    // setWidth keeps the left edge, and right or centred labels are moved back to their saved
    // right edge or centre. Example: a right-aligned box from 10 to 50 mm with text 20 mm wide
    // gets width 20.2 and left edge 29.8.
    rect.setWidth(width);
    if (h & Qt::AlignRight) rect.moveRight(right);
    else if (h & Qt::AlignHCenter) rect.moveLeft(centre - width / 2);
    return rect;
}

TXRPageText TextOf(const TXRBand& band, const TXRTextItem& item, const QRectF& rect,
                   const QFont& font) {
    TXRPageText text;
    text.Item = item.Name();
    text.Band = band.Name();
    text.Text = item.Text();
    text.Rect = rect;
    text.Font = font;
    text.Alignment = item.Alignment();
    text.Color = item.Color();
    return text;
}

// A one-line label whose text is wider than its box is printed smaller
// (down to 5 points) rather than cut or run into its neighbour.
QFont Fitting(const TXRLabel& label, QFont font) {
    // Labels with a page template are skipped because their printed text is filled in later, not
    // the text measured here.
    if (label.AutoSize() || label.Text().isEmpty() || label.PageTemplate().size()) return font;
    const double width = label.Bounds().width();
    if (width <= 0) return font;
    // Example: a 9-point label too wide for its box is tried at 8.5, 8 and so on, stopping at the
    // first size that fits or at 5.
    for (double size = font.pointSizeF(); size > 5.0 && TextWidthMm(font, label.Text()) > width;) {
        size = std::max(5.0, size - 0.5);
        font.setPointSizeF(size);
    }
    return font;
}

void AddLabel(const TXRBand& band, const TXRLabel& label, TXRLaidBand& out) {
    const QFont font = Fitting(label, PrintFont(label.Font()));
    out.Content.Texts.push_back(TextOf(band, label, AutoSized(label, font), font));
    const QString pageTemplate = label.PageTemplate();
    if (!pageTemplate.isEmpty())
        out.PageTemplates.emplace_back(int(out.Content.Texts.size()) - 1, pageTemplate);
}

void AddMemo(const TXRBand& band, const TXRMemo& memo, TXRLaidBand& out) {
    const QFont font = PrintFont(memo.Font());
    QRectF rect = memo.Bounds();
    if (memo.Stretch()) {
        const double needed = WrappedSizeMm(font, memo.Text(), rect.width()).height();
        rect.setHeight(std::max(rect.height(), needed));
        // A stretched memo can make the band taller than designed, down to the memo's bottom edge.
        out.Height = std::max(out.Height, rect.bottom());
    }
    TXRPageText text = TextOf(band, memo, rect, font);
    text.WordWrap = true;
    // Only fixed-height memos are clipped; a stretched one already has room for all its lines.
    text.Clip = !memo.Stretch();
    out.Content.Texts.push_back(text);
}

void AddShape(const TXRBand& band, const TXRShape& shape, TXRLaidBand& out) {
    out.Content.Shapes.push_back({shape.Name(), band.Name(), shape.Type(), shape.Bounds(),
                                  shape.PenWidth(), shape.PenColor(), shape.BrushColor(),
                                  shape.Radius()});
}

void AddPicture(const TXRBand& band, const TXRPicture& picture, TXRLaidBand& out) {
    if (picture.Empty()) return;
    out.Content.Pictures.push_back({picture.Name(), band.Name(), picture.TargetRect(),
                                    picture.Image()});
}

void AddItem(const TXRBand& band, TXRItem& item, TXRLaidBand& out) {
    // The binding is refreshed before the before-print handler so the handler sees the current
    // value. Visibility is checked after it, so the handler can hide the item.
    if (auto* text = dynamic_cast<TXRTextItem*>(&item)) text->UpdateFromBinding();
    item.DoBeforePrint();
    if (!item.Visible()) return;
    if (auto* label = dynamic_cast<TXRLabel*>(&item)) AddLabel(band, *label, out);
    else if (auto* memo = dynamic_cast<TXRMemo*>(&item)) AddMemo(band, *memo, out);
    else if (auto* shape = dynamic_cast<TXRShape*>(&item)) AddShape(band, *shape, out);
    else if (auto* picture = dynamic_cast<TXRPicture*>(&item)) AddPicture(band, *picture, out);
}

}  // namespace

TXRLaidBand LayOutBand(TXRBand& band) {
    TXRLaidBand out;
    out.Height = band.Height();
    for (const auto& item : band.Items()) AddItem(band, *item, out);
    return out;
}

void PlaceBand(TXRLaidBand&& laid, const QPointF& origin, TXRPage& page) {
    for (const auto& [index, pageTemplate] : laid.PageTemplates) {
        QString text = pageTemplate;
        text.replace(QStringLiteral("%1"), QString::number(page.Number));
        text.replace(QStringLiteral("%2"), TXReport::PageCountMark());
        laid.Content.Texts[index].Text = text;
    }
    // Templates are resolved first, while the indexes still point into laid.Content.Texts, before
    // its texts are moved out. Example: "%1/%2" on page 3 becomes "3/" followed by the page-count
    // mark.
    for (TXRPageText& text : laid.Content.Texts) {
        text.Rect.translate(origin);
        page.Texts.push_back(std::move(text));
    }
    for (TXRPageShape& shape : laid.Content.Shapes) {
        shape.Rect.translate(origin);
        page.Shapes.push_back(std::move(shape));
    }
    for (TXRPagePicture& picture : laid.Content.Pictures) {
        picture.Rect.translate(origin);
        page.Pictures.push_back(std::move(picture));
    }
}

}  // namespace report
