// TDataSet: the default Locate scan and the default blob stream.
#include "platform/dataset.h"

#include "platform/blob_stream.h"
#include "platform/field.h"

namespace platform {

namespace {

// Whether a record value matches a key value under the Locate options.
// Strings compare as text; other values as the field normalises them.
bool KeyMatches(const QVariant& stored, const QVariant& key, TFieldType type,
                TLocateOptions options) {
    if (!key.isValid() || !stored.isValid()) return key.isValid() == stored.isValid();
    if (type == ftString || type == ftMemo) {
        Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        QString text = stored.toString(), wanted = key.toString();
        return (options & loPartialKey) ? text.startsWith(wanted, cs) : text.compare(wanted, cs) == 0;
    }
    return stored == key;
}

}  // namespace

// Scans from the first record with the descendant's cursor; the window is
// left alone (Locate resynchronises on success).
bool TDataSet::LocateRecord(const QString& keyFields, const QVariantList& values,
                            TLocateOptions options) {
    std::vector<TField*> keys;
    for (const QString& name : keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        keys.push_back(FieldByName(name.trimmed()));
    if (keys.empty() || keys.size() != static_cast<size_t>(values.size()))
        DatabaseError(QStringLiteral("Locate needs one value per key field"));
    QVariantList wanted;
    try {
        for (size_t i = 0; i < keys.size(); ++i) {
            bool text = keys[i]->DataType() == ftString || keys[i]->DataType() == ftMemo;
            wanted.append(text ? values[i] : keys[i]->Normalize(values[i]));
        }
    } catch (const EDatabaseError&) {
        return false;  // a key no field value can equal
    }
    TRecordBuffer candidate = NewBuffer();
    InternalFirst();
    while (FetchRecord(candidate, gmNext)) {
        bool all = true;
        for (size_t i = 0; i < keys.size() && all; ++i)
            all = KeyMatches(candidate.Values[keys[i]->Index()], wanted[i], keys[i]->DataType(), options);
        if (all) return true;
    }
    return false;
}

std::unique_ptr<QIODevice> TDataSet::CreateBlobStream(TField* field, TBlobStreamMode mode) {
    const TRecordBuffer* buffer = ActiveRecordBuffer();
    QByteArray data;
    if (buffer && field->Index() >= 0) data = buffer->Values[field->Index()].toString().toUtf8();
    if (mode == bmRead)
        return std::make_unique<TBlobStream>(data, QIODevice::ReadOnly, nullptr);
    if (state_ != dsEdit && state_ != dsInsert)
        DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    if (field->ReadOnly())
        DatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field->DisplayName()));
    auto commit = [field](const QByteArray& bytes) { field->SetValue(QString::fromUtf8(bytes)); };
    if (mode == bmWrite)
        return std::make_unique<TBlobStream>(QByteArray(), QIODevice::WriteOnly, commit);
    return std::make_unique<TBlobStream>(data, QIODevice::ReadWrite, commit);
}

}  // namespace platform
