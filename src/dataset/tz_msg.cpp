/*
 * A message window shows one centred line on a yellow background. Without a caption it is a
 * frameless tool window; with a caption it is a titled dialog. It resizes to fit its text and
 * caption, and ShowNow centres it over the active window, or else the primary screen, and paints
 * it at once. The progress subclass counts its steps by dropping one '|' from its text at a time.
 * SetPercent runs those steps and then flushes pending events, without user input, so the window
 * repaints during long synchronous work.
 */
#include "dataset/tz_msg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace dataset {

TTzMsg::TTzMsg(const QString& caption, QWidget* parent)
    : QWidget(parent, caption.isEmpty() ? Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                                        : Qt::Dialog | Qt::WindowStaysOnTopHint),
      label_(new QLabel(this)),
      caption_(caption) {
    setObjectName(QStringLiteral("TzMsg"));
    setWindowTitle(caption);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 160));
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 15, 15, 15);
    label_->setAlignment(Qt::AlignCenter);
    layout->addWidget(label_);
}

QString TTzMsg::Text() const { return label_->text(); }

void TTzMsg::SetText(const QString& text) {
    label_->setText(text);
    FitToText();
    if (isVisible()) repaint();
}

void TTzMsg::FitToText() {
    QFontMetrics fm(label_->font());
    // The extra 30 pixels match the 15-pixel layout margin on each side. A caption is measured
    // with 60 extra pixels, and the larger of the two widths wins.
    int width = fm.horizontalAdvance(label_->text()) + 30;
    if (!caption_.isEmpty()) width = std::max(width, fm.horizontalAdvance(caption_) + 60);
    int height = fm.height() + 30;
    // Never shrinks while shown.
    if (isVisible()) {
        width = std::max(width, this->width());
        height = std::max(height, this->height());
    }
    resize(width, height);
}

void TTzMsg::ShowNow() {
    FitToText();
    QWidget* over = QApplication::activeWindow();
    QRect area = over ? over->geometry() : (QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry() : QRect());
    if (area.isValid()) move(area.center() - QPoint(width() / 2, height() / 2));
    show();
    repaint();
    // User input is excluded, so clicks and keys wait while the window paints during the caller's
    // work.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TTzProgress100::TTzProgress100(const QString& caption, QWidget* parent) : TTzMsg(caption, parent) {
    SetText(QString(100, QLatin1Char('|')));
}

void TTzProgress100::Step() {
    QString text = Text();
    if (text.isEmpty()) text = QString(100, QLatin1Char('|'));
    text.chop(1);
    SetText(text);
    ++done_;
}

void TTzProgress100::SetPercent(int percent) {
    while (done_ < percent && done_ < 100) Step();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace dataset
