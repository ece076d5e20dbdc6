/*
 * Builds menu items as QActions whose triggered signal runs OnClick through SafeCall, and hangs
 * them on a menu bar, a pop-up menu or a sub-menu created on demand. Items added under an item or
 * a pop-up are also added to a window, so their shortcuts fire while no menu is open.
 */
#include "platform/menus.h"

#include <QLayout>

namespace platform {

TMenuItem::TMenuItem(QObject* parent, const QString& name, const QString& caption) : QAction(caption, parent) {
    setObjectName(name);
    // The shortcut fires anywhere within the window that holds the action.
    setShortcutContext(Qt::WindowShortcut);
    connect(this, &QAction::triggered, this, [this] {
        if (OnClick) SafeCall([this] { OnClick(this); });
    });
}

void TMenuItem::SetChecked(bool checked) {
    // An action that is not checkable ignores setChecked, so it is made checkable first.
    setCheckable(true);
    setChecked(checked);
}

QMenu* TMenuItem::SubMenu() {
    if (!menu()) {
        // The sub-menu has no parent widget; the destroyed connection below deletes it together
        // with the item.
        auto* sub = new QMenu(text());
        sub->setObjectName(objectName() + QStringLiteral("_menu"));
        connect(this, &QObject::destroyed, sub, &QObject::deleteLater);
        setMenu(sub);
    }
    return menu();
}

TMenuItem* TMenuItem::Add(const QString& name, const QString& caption, const QKeySequence& shortCut) {
    auto* item = new TMenuItem(this, name, caption);
    item->setShortcut(shortCut);
    // The first sub-item creates the sub-menu, which turns this item into a sub-menu opener.
    SubMenu()->addAction(item);
    // The shortcut must work while the menu is closed: the form owns it too.
    for (QObject* p = parent(); p; p = p->parent())
        if (p->isWidgetType()) {
            // Only the window of the nearest widget ancestor gets the action; with no widget in
            // the parent chain, no window holds the shortcut.
            static_cast<QWidget*>(p)->window()->addAction(item);
            break;
        }
    return item;
}

void TMenuItem::AddSeparator() { SubMenu()->addSeparator(); }

TMainMenu::TMainMenu(QWidget* form, const QString& name) : QMenuBar(form) {
    setObjectName(name);
    // With a layout the bar takes the layout's menu-bar place; without one it gets a fixed
    // geometry at the top, as wide as the form is now.
    if (form->layout()) form->layout()->setMenuBar(this);
    else setGeometry(0, 0, form->width(), sizeHint().height());
}

TMenuItem* TMainMenu::Add(const QString& name, const QString& caption, const QKeySequence& shortCut) {
    auto* item = new TMenuItem(this, name, caption);
    item->setShortcut(shortCut);
    addAction(item);
    return item;
}

TPopupMenu::TPopupMenu(QWidget* form, const QString& name) : QMenu(form), form_(form) {
    setObjectName(name);
}

TMenuItem* TPopupMenu::Add(const QString& name, const QString& caption, const QKeySequence& shortCut) {
    auto* item = new TMenuItem(this, name, caption);
    item->setShortcut(shortCut);
    addAction(item);
    // The form's window holds the action too, so the shortcut works while the pop-up is closed.
    form_->window()->addAction(item);
    return item;
}

void TPopupMenu::AttachTo(QWidget* control) {
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    // pos arrives in the control's coordinates; popup needs global ones.
    connect(control, &QWidget::customContextMenuRequested, this,
            [this, control](const QPoint& pos) { popup(control->mapToGlobal(pos)); });
}

}  // namespace platform
