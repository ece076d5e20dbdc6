/*
 * Runs the busy window: a fixed 420 x 150 form with a stretched background picture and a bold
 * panel text centred over it. uzenetbe shows it and forces a paint; uzenetki restores a default
 * text and hides it. Callers pair the two around a long operation.
 */
#include "app/Uuzenet.h"

#include <QCoreApplication>

#include "platform/resources.h"

namespace app {

Tuzenet::Tuzenet(QWidget* owner) : platform::TForm(owner) {
    SetName(QStringLiteral("Tuzenet"));
    SetCaption(QStringLiteral("Információ a program kezelöjének"));
    setFixedSize(420, 150);
    Image1 = new platform::TImage(this, QStringLiteral("Image1"));
    Image1->SetBounds(0, 0, 420, 150);
    Image1->SetStretch(true);
    Image1->LoadFromFile(platform::ResourcePath(QStringLiteral("kiskekhatter.png")));
    Panel1 = new platform::TPanel(this, QStringLiteral("Panel1"), QStringLiteral("  Egy pillanat...."));
    Panel1->SetBounds(30, 45, 360, 60);
    Panel1->setAlignment(Qt::AlignCenter);
    QFont font = Panel1->font();
    // The panel text is three points larger than the panel's default font.
    font.setPointSize(font.pointSize() + 3);
    font.setBold(true);
    Panel1->setFont(font);
}

// Painted before returning, so that the window is seen while the caller's
// long operation keeps the event loop busy.
void Tuzenet::uzenetbe(const QString& text) {
    if (!text.isEmpty()) Panel1->SetCaption(QStringLiteral("  ") + text);
    show();
    raise();
    Image1->repaint();
    Panel1->repaint();
    // User input stays queued, so clicks and keys do not run handlers in the middle of the
    // caller's operation.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tuzenet::uzenetki() {
    Panel1->SetCaption(QStringLiteral(" Egy pillanat... "));
    hide();
}

}  // namespace app
