/*
 * Shows pictures and plain shapes on Qt widgets. TImage loads a file into a label, shrinking it to
 * the contents area with its proportions kept when Proportional is set. TShape paints a rectangle,
 * rounded rectangle or ellipse with its pen and brush colours and repaints whenever a setter
 * changes one.
 */
#include "platform/pictures.h"

#include <QPainter>

#include <algorithm>

namespace platform {

TImage::TImage(QWidget* parent, const QString& name) : TControl(parent) { setObjectName(name); }

bool TImage::LoadFromFile(const QString& fileName) {
    // An unreadable file gives a null pixmap, which is still set and so clears the previous
    // picture.
    QPixmap picture(fileName);
    // A proportional picture larger than the control shrinks to fit it.
    if (proportional_ && !picture.isNull() &&
        (picture.width() > contentsRect().width() || picture.height() > contentsRect().height()))
        picture = picture.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setPixmap(picture);
    return !picture.isNull();
}

TShape::TShape(QWidget* parent, const QString& name, TShapeType shape) : TControl(parent), shape_(shape) {
    setObjectName(name);
}

void TShape::SetShape(TShapeType shape) {
    shape_ = shape;
    update();
}

void TShape::SetBrushColor(const QColor& color) {
    brush_ = color;
    update();
}

void TShape::SetPenColor(const QColor& color) {
    pen_ = color;
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(pen_);
    painter.setBrush(brush_);
    // One pixel off the right and bottom keeps the pen's outline inside the widget.
    QRect r = rect().adjusted(0, 0, -1, -1);
    if (shape_ == stSquare || shape_ == stCircle) {
        int side = std::min(r.width(), r.height());
        // A 100x60 widget gives r 99x59, side 59 and an x offset of (99 - 59) / 2 = 20, so the
        // square sits centred.
        r = QRect(r.x() + (r.width() - side) / 2, r.y() + (r.height() - side) / 2, side, side);
    }
    switch (shape_) {
    case stRectangle:
    case stSquare: painter.drawRect(r); break;
    // Corners are rounded with an 8-pixel radius on both axes.
    case stRoundRect: painter.drawRoundedRect(r, 8, 8); break;
    case stEllipse:
    case stCircle: painter.drawEllipse(r); break;
    }
}

}  // namespace platform
