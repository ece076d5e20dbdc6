/*
 * Builds a fixed-size, frameless splash window with a stretched picture on top, six text rows
 * beneath it and a sunken status line at the bottom. Muvelet and Mutat repaint and process pending
 * non-input events themselves. This makes their changes visible at once even when the caller does
 * not return to the event loop.
 */
#include "app/Ucimlap.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "platform/resources.h"

namespace app {
namespace {

constexpr int kSzelesseg = 560;
constexpr int kMagassag = 400;

}  // namespace

Tcimlap::Tcimlap(QWidget* owner) : platform::TForm(owner) {
    SetName(QStringLiteral("Tcimlap"));
    SetCaption(QStringLiteral("Raktár program"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(kSzelesseg, kMagassag);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, QColor(0x10, 0x2a, 0x5c));
    setPalette(pal);

    Image1 = new platform::TImage(this, QStringLiteral("Image1"));
    // The picture fills the top 190 pixels; the text rows start below it at 200.
    Image1->SetBounds(0, 0, kSzelesseg, 190);
    Image1->SetStretch(true);
    Image1->LoadFromFile(platform::ResourcePath(QStringLiteral("cimlap.png")));

    struct Sor {
        platform::TLabel** label;
        const char* name;
        QString text;
    };
    const Sor sorok[] = {
        {&Label1, "Label1", QStringLiteral("V 1.1.1")},
        {&Label2, "Label2", QStringLiteral("Utolsó módositás: 2006.05.10")},
        {&Label3, "Label3", QStringLiteral("ÁFA alapos egységár rendszer.")},
        {&Label4, "Label4", QStringLiteral("Hálózati üzemre alkalmas.")},
        {&Label5, "Label5", QStringLiteral("AKK,TAM,5,12,15,25 ÁFA kulcsok kezelésére alkalmas.")},
        {&Label6, "Label6", QStringLiteral("monitor 14-15\" 1024x760 Hi Color")},
    };
    // Rows are 22 pixels high on a 24-pixel pitch, so the six end at 200+5*24+22=342, above the
    // status line at 400-30=370.
    int top = 200;
    for (const Sor& s : sorok) {
        *s.label = new platform::TLabel(this, QString::fromLatin1(s.name), s.text);
        (*s.label)->SetBounds(24, top, kSzelesseg - 48, 22);
        top += 24;
    }
    // Only the version row is bold and two points larger.
    QFont version = Label1->font();
    version.setBold(true);
    version.setPointSize(version.pointSize() + 2);
    Label1->setFont(version);

    muvelet = new platform::TLabel(this, QStringLiteral("muvelet"));
    muvelet->SetBounds(0, kMagassag - 30, kSzelesseg, 30);
    muvelet->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    muvelet->setIndent(10);
}

void Tcimlap::Muvelet(const QString& text) {
    muvelet->SetCaption(text);
    muvelet->repaint();
    // User input stays queued; only paint and other non-input events are handled here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tcimlap::Mutat() {
    // Without a primary screen the window is shown where it already is.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        // Moves the window so that its centre meets the centre of the screen's available area.
        move(area.center() - rect().center());
    }
    show();
    raise();
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace app
