// Pictures and shapes: images loaded from files (PNG, JPEG) and the plain
// rectangles and ellipses some windows draw behind their controls.
#pragma once

#include "platform/control.h"

#include <QColor>
#include <QLabel>
#include <QPixmap>

namespace platform {

class TImage : public TControl<QLabel> {
public:
    explicit TImage(QWidget* parent, const QString& name = {});
    // Loads the picture by file name; false (and an empty picture) when the
    // file cannot be read.
    bool LoadFromFile(const QString& fileName);
    QPixmap Picture() const { return pixmap(); }
    bool Stretch() const { return hasScaledContents(); }
    void SetStretch(bool stretch) { setScaledContents(stretch); }
    bool Proportional() const { return proportional_; }
    void SetProportional(bool proportional) { proportional_ = proportional; }

private:
    bool proportional_ = false;
};

enum TShapeType { stRectangle, stSquare, stRoundRect, stEllipse, stCircle };

class TShape : public TControl<QWidget> {
public:
    explicit TShape(QWidget* parent, const QString& name = {}, TShapeType shape = stRectangle);
    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType shape);
    QColor BrushColor() const { return brush_; }
    void SetBrushColor(const QColor& color);
    QColor PenColor() const { return pen_; }
    void SetPenColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TShapeType shape_;
    QColor brush_ = Qt::white;
    QColor pen_ = Qt::black;
};

}  // namespace platform
