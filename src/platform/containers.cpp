/*
 * Constructs the container controls, each taking its designer name, and ties TPageControl's tab
 * clicks to its OnChange event.
 */
#include "platform/containers.h"

#include <QTabBar>

namespace platform {

TPanel::TPanel(QWidget* parent, const QString& name, const QString& caption) : TControl(caption, parent) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
}

TGroupBox::TGroupBox(QWidget* parent, const QString& name, const QString& caption)
    : TControl(caption, parent) {
    setObjectName(name);
}

TTabSheet::TTabSheet(QWidget* parent, const QString& name) : TControl(parent) { setObjectName(name); }

TPageControl::TPageControl(QWidget* parent, const QString& name) : TControl(parent) {
    setObjectName(name);
    // Listens to tab-bar clicks rather than page changes, so SetActivePageIndex from code never
    // fires OnChange; clicks on the current tab or outside any tab (index -1) are ignored.
    connect(tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0 && index != currentIndex()) {
            setCurrentIndex(index);
            Fire(OnChange);
        }
    });
}

TTabSheet* TPageControl::AddPage(const QString& name, const QString& caption) {
    auto* page = new TTabSheet(this, name);
    addTab(page, caption);
    return page;
}

// Pages added through AddPage are TTabSheets; an index out of range yields null.
TTabSheet* TPageControl::Pages(int index) const { return static_cast<TTabSheet*>(widget(index)); }

}  // namespace platform
