/*
 * Field classes for the table dataset: the date field reads its text with the engine's global date
 * format, and the float and integer fields only pass their constructor arguments to the platform
 * bases.
 */
#include "dataset/tz_fields.h"

#include "engine/date_text.h"
#include "engine/engine.h"
#include "platform/dialogs.h"

namespace dataset {

TTzDateField::TTzDateField(platform::TDataSet* dataSet, const QString& name, platform::TFieldKind kind)
    : platform::TDateField(dataSet, name, kind) {}

// Both the input and the blank template are trimmed before they are compared, so empty text and
// the bare template both clear the field. Text that does not parse shows a message and then clears
// the field too.
void TTzDateField::SetAsString(const QString& value) {
    const engine::DateFormat& fmt = engine::Engine::global().settings.dateFormat;
    QString text = value.trimmed();
    if (text.isEmpty() || text == QString::fromLatin1(fmt.blankTemplate().c_str()).trimmed()) {
        Clear();
        return;
    }
    engine::CivilDate d;
    if (!engine::parseDateText(text.toStdString(), fmt, d)) {
        platform::ShowMessage(QStringLiteral("        Invalid date       "));
        Clear();
        return;
    }
    SetAsDate(QDate(d.year, d.month, d.day));
}

TTzFloatField::TTzFloatField(platform::TDataSet* dataSet, const QString& name, platform::TFieldKind kind)
    : platform::TFloatField(dataSet, name, kind) {}

TTzIntegerField::TTzIntegerField(platform::TDataSet* dataSet, const QString& name, platform::TFieldKind kind)
    : platform::TIntegerField(dataSet, name, kind) {}

}  // namespace dataset
