// Report items: the things placed on bands. Geometry is in millimetres
// relative to the top-left corner of the band (the band spans the page
// between the left and right margins).
//
// Every item has a before-print handler that runs each time its band is
// about to print: it may change the item's text, font or position, load a
// picture, or hide the item with SetVisible(false). What a handler changes
// stays changed for the following prints of the band, as with any other
// property, so a handler that hides an item on some records shows it again
// on the others.
#pragma once

#include "report/report_data.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace report {

class TXRBand;
class TXRSum;

class TXRItem {
public:
    virtual ~TXRItem();
    TXRItem(const TXRItem&) = delete;
    TXRItem& operator=(const TXRItem&) = delete;

    QString Name() const { return name_; }
    TXRBand* Band() const { return band_; }

    QRectF Bounds() const { return bounds_; }
    void SetBounds(const QRectF& bounds) { bounds_ = bounds; }
    double Left() const { return bounds_.left(); }
    double Top() const { return bounds_.top(); }
    double Width() const { return bounds_.width(); }
    double Height() const { return bounds_.height(); }
    void SetLeft(double mm) { bounds_.moveLeft(mm); }
    void SetTop(double mm) { bounds_.moveTop(mm); }
    void SetWidth(double mm) { bounds_.setWidth(mm); }
    void SetHeight(double mm) { bounds_.setHeight(mm); }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    // Called by the layout just before the item is measured.
    virtual void DoBeforePrint() = 0;

protected:
    TXRItem(TXRBand* band, const QString& name, const QRectF& bounds);

private:
    TXRBand* band_;
    QString name_;
    QRectF bounds_;
    bool visible_ = true;
};

// What labels and memos share: text, font, alignment and the binding to a
// field or a sum.
class TXRTextItem : public TXRItem {
public:
    QString Text() const { return text_; }
    void SetText(const QString& text) { text_ = text; }

    // The report's default font until a font is set.
    QFont Font() const;
    void SetFont(const QFont& font) { font_ = font; }
    bool ParentFont() const { return !font_.has_value(); }

    // Horizontal and vertical alignment inside the item's rectangle.
    Qt::Alignment Alignment() const { return alignment_; }
    void SetAlignment(Qt::Alignment alignment) { alignment_ = alignment; }
    QColor Color() const { return color_; }
    void SetColor(const QColor& color) { color_ = color; }

    // Binding to a field: before each print the text becomes the field's
    // value in the current record, formatted with DisplayFormat (a number
    // or date pattern of number_format.h; empty: the field's own text).
    void SetDataSource(platform::TDataSource* source);  // dataset_data.cpp
    void SetData(TXRDataPtr data) { data_ = std::move(data); }
    TXRDataPtr Data() const { return data_; }
    QString DataField() const { return dataField_; }
    void SetDataField(const QString& field) { dataField_ = field; }
    QString DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& format) { displayFormat_ = format; }

    // Binding to a sum: the text is the sum's value in DisplayFormat.
    void SetSum(TXRSum* sum) { sum_ = sum; }
    TXRSum* Sum() const { return sum_; }

    // Takes the text from the binding, when there is one. Called by the
    // layout before the handler runs.
    virtual void UpdateFromBinding();

protected:
    using TXRItem::TXRItem;

private:
    QString text_;
    std::optional<QFont> font_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
    QColor color_ = Qt::black;
    TXRDataPtr data_;
    QString dataField_;
    QString displayFormat_;
    TXRSum* sum_ = nullptr;
};

// Texts the layout fills in: the page number, the number of pages, both,
// or today's date (settings' date format).
enum class TXRSystemData { None, PageNumber, PageCount, PageOfPages, Date };

// One line of text.
class TXRLabel : public TXRTextItem {
public:
    TXRLabel(TXRBand* band, const QString& name, const QRectF& bounds);

    // AutoSize: the width follows the text; a left-aligned label keeps its
    // left edge, a right-aligned one its right edge, a centred one its
    // centre. A height of 0 becomes the height of one line.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }

    // System texts. The format is a template with %1 for the page number
    // and %2 for the number of pages ("%1. oldal / %2"); empty means "%1",
    // "%2" or "%1/%2" by the kind.
    TXRSystemData SystemData() const { return systemData_; }
    void SetSystemData(TXRSystemData data, const QString& format = {});
    QString PageTemplate() const;  // empty for non-page texts
    void UpdateFromBinding() override;  // also today's date

    std::function<void(TXRLabel& label)> BeforePrint;
    void DoBeforePrint() override;

private:
    bool autoSize_ = false;
    TXRSystemData systemData_ = TXRSystemData::None;
    QString systemFormat_;
};

// Several lines of text, broken at word boundaries to the item's width.
// With Stretch (the default) the memo grows downwards to show all of its
// text and its band grows with it; without it the text is cut at the
// item's height.
class TXRMemo : public TXRTextItem {
public:
    TXRMemo(TXRBand* band, const QString& name, const QRectF& bounds);

    QStringList Lines() const { return Text().split(u'\n'); }
    void SetLines(const QStringList& lines) { SetText(lines.join(u'\n')); }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch) { stretch_ = stretch; }

    std::function<void(TXRMemo& memo)> BeforePrint;
    void DoBeforePrint() override;

private:
    bool stretch_ = true;
};

enum class TXRShapeType {
    HorzLine,   // across the middle of the rectangle
    VertLine,   // down the middle of the rectangle
    Rectangle,  // a frame, filled with the brush colour
    RoundRect,  // a frame with rounded corners
    Ellipse,
};

class TXRShape : public TXRItem {
public:
    TXRShape(TXRBand* band, const QString& name, const QRectF& bounds, TXRShapeType type);

    TXRShapeType Type() const { return type_; }
    void SetType(TXRShapeType type) { type_ = type; }
    double PenWidth() const { return penWidth_; }  // millimetres
    void SetPenWidth(double mm) { penWidth_ = mm; }
    QColor PenColor() const { return penColor_; }
    void SetPenColor(const QColor& color) { penColor_ = color; }
    QColor BrushColor() const { return brushColor_; }  // transparent: no fill
    void SetBrushColor(const QColor& color) { brushColor_ = color; }
    double Radius() const { return radius_; }  // corners of RoundRect, mm
    void SetRadius(double mm) { radius_ = mm; }

    std::function<void(TXRShape& shape)> BeforePrint;
    void DoBeforePrint() override;

private:
    TXRShapeType type_;
    double penWidth_ = 0.2;
    QColor penColor_ = Qt::black;
    QColor brushColor_ = Qt::transparent;
    double radius_ = 2.0;
};

// An image. By default it is scaled into the item's rectangle keeping its
// proportions and centred there; an empty picture prints nothing.
class TXRPicture : public TXRItem {
public:
    TXRPicture(TXRBand* band, const QString& name, const QRectF& bounds);

    // Reads the file; on failure the picture is left empty and false is
    // answered.
    bool LoadFromFile(const QString& fileName);
    QImage Image() const { return image_; }
    void SetImage(const QImage& image) { image_ = image; }
    void Clear() { image_ = QImage(); }
    bool Empty() const { return image_.isNull(); }

    // Stretch: scale into the rectangle (else natural size at 96 dpi from
    // the top-left corner). Proportional: keep the aspect ratio.
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch) { stretch_ = stretch; }
    bool Proportional() const { return proportional_; }
    void SetProportional(bool proportional) { proportional_ = proportional; }
    // Where the image lands inside the item, in band millimetres.
    QRectF TargetRect() const;

    std::function<void(TXRPicture& picture)> BeforePrint;
    void DoBeforePrint() override;

private:
    QImage image_;
    bool stretch_ = true;
    bool proportional_ = true;
};

}  // namespace report
