// Process-wide settings of the report layer: the default print font and the
// separators that number formats print. The program fills them from its
// settings tables at start-up; tests may change them and put them back.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace report {

struct TXRSettings {
    // Family of every item font that was not set explicitly. A family that
    // is not installed is replaced by the first installed fallback.
    QString FontFamily = QStringLiteral("Helvetica adobe");
    double FontSize = 10.0;  // points
    // Tried in order when a family is missing: metric twins of Helvetica
    // first, then the widely installed DejaVu Sans.
    QStringList FallbackFamilies = {
        QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
        QStringLiteral("Nimbus Sans L"), QStringLiteral("Arial"),
        QStringLiteral("DejaVu Sans")};
    QChar DecimalSeparator = QLatin1Char(',');
    QChar ThousandSeparator = QLatin1Char(' ');
    // Pattern of dates printed from date fields and values.
    QString DateFormat = QStringLiteral("yyyy.mm.dd");
};

TXRSettings& Settings();

}  // namespace report
