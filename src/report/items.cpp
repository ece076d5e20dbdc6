/*
 * Implements the items: text bindings and value formatting, the system texts of labels, picture
 * loading and placement, and each concrete item's before-print dispatch. Each DoBeforePrint
 * forwards to that item's own typed BeforePrint handler when one is set, and does nothing
 * otherwise.
 */
#include "report/items.h"

#include "report/fonts.h"
#include "report/number_format.h"
#include "report/report_settings.h"
#include "report/sums.h"

#include <QDate>
#include <QImageReader>

namespace report {

TXRItem::TXRItem(TXRBand* band, const QString& name, const QRectF& bounds)
    : band_(band), name_(name), bounds_(bounds) {}

TXRItem::~TXRItem() = default;

// ---- TXRTextItem -------------------------------------------------------

QFont TXRTextItem::Font() const { return font_ ? *font_ : DefaultFont(); }

namespace {

// A null value gives empty text. Every integer and floating type goes through FormatNumber as a
// double, dates go through FormatDateText, and any other type falls back to QVariant's own string
// conversion.
QString FormatValue(const QVariant& value, const QString& format) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return FormatNumber(format, value.toDouble());
    case QMetaType::QDate:
        return FormatDateText(format, value.toDate());
    default:
        return value.toString();
    }
}

}  // namespace

void TXRTextItem::UpdateFromBinding() {
    // A sum binding takes precedence over a field binding. With neither bound, or with an empty
    // field name, the text set by hand or by a handler stays as it is.
    if (sum_) {
        text_ = FormatNumber(displayFormat_, sum_->Value());
    } else if (data_ && !dataField_.isEmpty()) {
        // With no display format the field's own display text is used. Otherwise the raw value is
        // formatted by its type in FormatValue.
        text_ = displayFormat_.isEmpty() ? data_->DisplayText(dataField_)
                                         : FormatValue(data_->Value(dataField_), displayFormat_);
    }
}

// ---- TXRLabel ----------------------------------------------------------

TXRLabel::TXRLabel(TXRBand* band, const QString& name, const QRectF& bounds)
    : TXRTextItem(band, name, bounds) {}

void TXRLabel::SetSystemData(TXRSystemData data, const QString& format) {
    systemData_ = data;
    systemFormat_ = format;
}

void TXRLabel::UpdateFromBinding() {
    // Date labels get today's date in the settings' date format on every print, ignoring
    // systemFormat_ and any field or sum binding.
    if (systemData_ == TXRSystemData::Date)
        SetText(FormatDateText(Settings().DateFormat, QDate::currentDate()));
    else
        TXRTextItem::UpdateFromBinding();
}

QString TXRLabel::PageTemplate() const {
    // A custom format is used only for the three page kinds. None and Date always answer empty,
    // whatever format was set.
    if (!systemFormat_.isEmpty() && systemData_ != TXRSystemData::None &&
        systemData_ != TXRSystemData::Date)
        return systemFormat_;
    switch (systemData_) {
    case TXRSystemData::PageNumber: return QStringLiteral("%1");
    case TXRSystemData::PageCount: return QStringLiteral("%2");
    case TXRSystemData::PageOfPages: return QStringLiteral("%1/%2");
    default: return {};
    }
}

void TXRLabel::DoBeforePrint() {
    if (BeforePrint) BeforePrint(*this);
}

// ---- TXRMemo -----------------------------------------------------------

TXRMemo::TXRMemo(TXRBand* band, const QString& name, const QRectF& bounds)
    : TXRTextItem(band, name, bounds) {}

void TXRMemo::DoBeforePrint() {
    if (BeforePrint) BeforePrint(*this);
}

// ---- TXRShape ----------------------------------------------------------

TXRShape::TXRShape(TXRBand* band, const QString& name, const QRectF& bounds,
                   TXRShapeType type)
    : TXRItem(band, name, bounds), type_(type) {}

void TXRShape::DoBeforePrint() {
    if (BeforePrint) BeforePrint(*this);
}

// ---- TXRPicture --------------------------------------------------------

TXRPicture::TXRPicture(TXRBand* band, const QString& name, const QRectF& bounds)
    : TXRItem(band, name, bounds) {}

bool TXRPicture::LoadFromFile(const QString& fileName) {
    QImageReader reader(fileName);
    reader.setAutoTransform(true);
    image_ = reader.read();
    // A failed read leaves image_ null, so any earlier picture is cleared as well.
    return !image_.isNull();
}

QRectF TXRPicture::TargetRect() const {
    if (image_.isNull()) return {};
    const QRectF box = Bounds();
    if (!stretch_) {
        // At natural size each pixel is 25.4 / 96 mm, so a 96 px wide image is 25.4 mm wide and
        // starts at the box's top-left corner.
        constexpr double kMmPerScreenPixel = 25.4 / 96.0;
        return {box.topLeft(), QSizeF(image_.width(), image_.height()) * kMmPerScreenPixel};
    }
    if (!proportional_) return box;
    QSizeF size(image_.width(), image_.height());
    // For example, a 200×100 image in a 50×50 mm box scales to 50×25 mm. Centring it then puts its
    // top 12.5 mm below the box's top.
    size.scale(box.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(box.center());
    return target;
}

void TXRPicture::DoBeforePrint() {
    if (BeforePrint) BeforePrint(*this);
}

}  // namespace report
