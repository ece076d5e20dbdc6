// Creating a missing table from the DbfFields declaration.
#include <algorithm>

#include "dataset/tz_dbf.h"
#include "engine/latin2.h"
#include "platform/dialogs.h"

namespace dataset {
namespace {

// Numbers in the declaration: a leading '+' or '$', group separators and
// anything from the first blank on are ignored; clamped to 16 bits.
int lenientNumber(QString text) {
    // Worked example: " $1,234 bytes" trims to "$1,234 bytes", is cut at the blank to "$1,234",
    // loses the '$' and the ',' and parses as 1234; "12.5" loses its '.' and reads 125.
    text = text.trimmed();
    int blank = text.indexOf(QLatin1Char(' '));
    if (blank >= 0) text.truncate(blank);
    while (text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('$'))) text.remove(0, 1);
    text.remove(QLatin1Char(',')).remove(QLatin1Char('.')).remove(QChar(0xA0));
    bool ok = false;
    long long v = text.toLongLong(&ok);
    // Text that is still not a whole number, such as "abc", counts as 0.
    if (!ok) return 0;
    // Out-of-range values are clamped, so "99999" gives 32767.
    return static_cast<int>(std::clamp<long long>(v, -32768, 32767));
}

struct Definition {
    QString name;
    QChar type;
    int length = 0, decimals = 0;
};

// The corrections applied before creating; false when none was needed.
bool correct(Definition& d) {
    // The untouched copy is what the return value is compared against.
    Definition old = d;
    const QString known = QStringLiteral("CDFLMN");
    // B, G and P become memo fields; any other letter outside C, D, F, L, M and N, including the
    // blank stored for an empty type, becomes C.
    if (d.type == QLatin1Char('B') || d.type == QLatin1Char('G') || d.type == QLatin1Char('P')) d.type = QLatin1Char('M');
    else if (!known.contains(d.type)) d.type = QLatin1Char('C');
    if (d.type == QLatin1Char('N') || d.type == QLatin1Char('F')) {
        if (d.length > 20) d.length = 20;
        if (d.decimals > 18) d.decimals = 18;
        // Decimals must leave two places of the length: N,5,4 becomes N,5,3, and N,1,1 becomes
        // N,1,0 because the result is floored at zero.
        if (d.decimals > 0 && d.decimals > d.length - 2) d.decimals = std::max(0, d.length - 2);
    }
    if (d.type == QLatin1Char('C') && d.length == 255) d.length = 254;
    return d.type != old.type || d.length != old.length || d.decimals != old.decimals;
}

}  // namespace

bool TTzFileDataSet::CreateFromDbfFields(const QString& file) {
    if (DbfFields.isEmpty()) {
        platform::ShowMessage(QStringLiteral("FieldList.Count is <= 0 trying to create a database"));
        return false;
    }
    std::vector<engine::FieldSpec> specs;
    for (const QString& line : DbfFields) {
        // A line without exactly three commas ends the whole creation with false and no message,
        // before any file is created.
        if (line.count(QLatin1Char(',')) != 3) return false;
        QStringList parts = line.split(QLatin1Char(','));
        Definition d;
        // Names keep only their first 10 characters.
        d.name = parts[0].trimmed().left(10);
        QString type = parts[1].trimmed().toUpper();
        d.type = type.isEmpty() ? QChar(' ') : type[0];
        d.length = lenientNumber(parts[2]);
        d.decimals = lenientNumber(parts[3]);
        // Type X, or x before uppercasing, drops the line from the table.
        if (d.type == QLatin1Char('X')) continue;
        Definition before = d;
        if (correct(d))
            platform::ShowMessage(
                QStringLiteral("Invalid field definition for %1: %2,%3,%4,%5. Will use corrected definition: %6,%7,%8,%9")
                    .arg(Name(), before.name, QString(before.type))
                    .arg(before.length)
                    .arg(before.decimals)
                    .arg(d.name, QString(d.type))
                    .arg(d.length)
                    .arg(d.decimals));
        specs.push_back({engine::utf8ToLatin2(d.name.toUtf8().toStdString()), d.type.toLatin1(), d.length, d.decimals});
    }
    // The quiet guard lives until return, covering both CreateDbf and clearError; the outcome
    // reaches the caller only as the boolean.
    engine::Engine::ReportingOff quiet(E());
    bool ok = E().CreateDbf(FilePath(file), specs);
    // Clearing here leaves no pending engine error from a failed create for later operations that
    // read the engine's error code.
    E().clearError();
    return ok;
}

}  // namespace dataset
