/*
 * Resolves report font families to installed ones and measures text on a 1×1 image that claims
 * 1200 dpi, so metrics depend on the font and not on the screen. ResolveFamily caches LookUp's
 * answer. PrintFont applies the resolved family with hinting off. Each measuring function builds
 * QFontMetricsF from PrintFont on MeasureDevice and converts the pixels back to millimetres.
 */
#include "report/fonts.h"

#include "report/report_settings.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>

namespace report {
namespace {

constexpr double kMeasureDpi = 1200.0;
constexpr double kMmPerInch = 25.4;

const QPaintDevice* MeasureDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // 1200 / 25.4 × 1000 = 47244.09, rounded to 47244 dots per metre, which Qt reads back as
        // roughly 1200 dpi.
        const int dotsPerMeter = qRound(kMeasureDpi / kMmPerInch * 1000.0);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

// For example, 1200 px is 25.4 mm, and MmToPx(25.4) gives 1200 px again.
double PxToMm(double px) { return px * kMmPerInch / kMeasureDpi; }
double MmToPx(double mm) { return mm * kMeasureDpi / kMmPerInch; }

QString Installed(const QStringList& families, const QString& wanted) {
    for (const QString& family : families)
        if (family.compare(wanted, Qt::CaseInsensitive) == 0) return family;
    return {};
}

QString LookUp(const QString& family) {
    const QStringList families = QFontDatabase::families();
    QString found = Installed(families, family.trimmed());
    if (found.isEmpty() && family.trimmed().contains(u' '))
        found = Installed(families, family.trimmed().section(u' ', 0, -2));
    // The break at the top means fallbacks are tried only while nothing has been found yet, so the
    // first installed fallback in list order wins.
    for (const QString& fallback : Settings().FallbackFamilies) {
        if (!found.isEmpty()) break;
        found = Installed(families, fallback);
    }
    if (found.isEmpty()) found = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return found;
}

}  // namespace

QString ResolveFamily(const QString& family) {
    static QHash<QString, QString> cache;
    // The key includes the current fallback list, so changing the settings' fallbacks leads to a
    // new lookup instead of a stale cached family.
    const QString key = family + u'|' + Settings().FallbackFamilies.join(u'|');
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.insert(key, LookUp(family));
    return *it;
}

QFont DefaultFont() {
    QFont font(Settings().FontFamily);
    font.setPointSizeF(Settings().FontSize);
    return font;
}

QFont PrintFont(const QFont& font) {
    QFont out(font);
    out.setFamily(ResolveFamily(font.family()));
    out.setHintingPreference(QFont::PreferNoHinting);
    out.setStyleStrategy(QFont::PreferOutline);
    out.setKerning(true);
    return out;
}

double TextWidthMm(const QFont& font, const QString& text) {
    QFontMetricsF metrics(PrintFont(font), MeasureDevice());
    return PxToMm(metrics.horizontalAdvance(text));
}

double LineHeightMm(const QFont& font) {
    QFontMetricsF metrics(PrintFont(font), MeasureDevice());
    return PxToMm(metrics.height());
}

QSizeF WrappedSizeMm(const QFont& font, const QString& text, double widthMm) {
    QFontMetricsF metrics(PrintFont(font), MeasureDevice());
    // A height of 1e9 px leaves the height effectively unbounded, so only the width limits the
    // lines and the returned height is what the whole text needs.
    const QRectF box(0, 0, MmToPx(widthMm), 1e9);
    const QRectF used = metrics.boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft, text);
    return {PxToMm(used.width()), PxToMm(used.height())};
}

}  // namespace report
