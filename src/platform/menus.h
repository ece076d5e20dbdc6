// Menus: the main menu bar of a form, pop-up menus and their items.
//
// A main menu is placed at the top of its form. A pop-up menu belongs to a
// form: its items' shortcuts work while that form is active, and it opens
// on the right mouse button over the controls it is attached to.
#pragma once

#include "platform/control.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace platform {

class TMenuItem : public QAction {
public:
    explicit TMenuItem(QObject* parent, const QString& name = {}, const QString& caption = {});
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    QKeySequence ShortCut() const { return shortcut(); }
    void SetShortCut(const QKeySequence& key) { setShortcut(key); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    bool Visible() const { return isVisible(); }
    void SetVisible(bool visible) { setVisible(visible); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);
    // Runs OnClick as choosing the item does (nothing when disabled).
    void Click() { trigger(); }

    // A sub-item; the item then opens a sub-menu.
    TMenuItem* Add(const QString& name, const QString& caption, const QKeySequence& shortCut = {});
    void AddSeparator();

    TNotifyEvent OnClick;

private:
    QMenu* SubMenu();
};

class TMainMenu : public QMenuBar {
public:
    // Placed at the top of the form.
    explicit TMainMenu(QWidget* form, const QString& name = {});
    TMenuItem* Add(const QString& name, const QString& caption, const QKeySequence& shortCut = {});
};

class TPopupMenu : public QMenu {
public:
    explicit TPopupMenu(QWidget* form, const QString& name = {});
    TMenuItem* Add(const QString& name, const QString& caption, const QKeySequence& shortCut = {});
    void AddSeparator() { addSeparator(); }
    // The menu opens on the right mouse button over the control.
    void AttachTo(QWidget* control);
    void Popup(const QPoint& globalPos) { popup(globalPos); }

private:
    QWidget* form_;
};

}  // namespace platform
