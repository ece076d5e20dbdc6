/*
 * Converts a typed tax number to the 11-digit header form, and that form to the 8-1-2 print form.
 */
#include "data/adoszam.h"

namespace data {

QString AdoszamFejbe(const QString& adoszam) {
    const QString t = adoszam.trimmed();
    QString jegyek;
    for (const QChar c : t) {
        if (c.isDigit())
            jegyek += c;
        else if (c != QLatin1Char('-') && c != QLatin1Char(' '))
            return t;
    }
    // "12345678-2-41" gives "12345678241"; "12345678-2-" has only 9 digits and stays as typed.
    return jegyek.size() == 11 ? jegyek : t;
}

QString AdoszamNyomtatva(const QString& tarolt) {
    const QString t = tarolt.trimmed();
    if (t.size() != 11) return t;
    for (const QChar c : t)
        if (!c.isDigit()) return t;
    // "12345678241" becomes "12345678-2-41".
    return t.left(8) + QLatin1Char('-') + t.mid(8, 1) + QLatin1Char('-') + t.right(2);
}

}  // namespace data
