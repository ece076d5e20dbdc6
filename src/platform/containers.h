// Containers: panels, group boxes and page controls with their tab sheets.
#pragma once

#include "platform/control.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace platform {

// A raised panel showing its caption in the middle; other controls may be
// placed on it.
class TPanel : public TControl<QLabel> {
public:
    explicit TPanel(QWidget* parent, const QString& name = {}, const QString& caption = {});
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
};

class TGroupBox : public TControl<QGroupBox> {
public:
    explicit TGroupBox(QWidget* parent, const QString& name = {}, const QString& caption = {});
    QString Caption() const { return title(); }
    void SetCaption(const QString& caption) { setTitle(caption); }
};

class TTabSheet : public TControl<QWidget> {
public:
    explicit TTabSheet(QWidget* parent, const QString& name = {});
};

class TPageControl : public TControl<QTabWidget> {
public:
    explicit TPageControl(QWidget* parent, const QString& name = {});
    // Adds a page with the tab caption.
    TTabSheet* AddPage(const QString& name, const QString& caption);
    int PageCount() const { return count(); }
    TTabSheet* Pages(int index) const;
    int ActivePageIndex() const { return currentIndex(); }
    void SetActivePageIndex(int index) { setCurrentIndex(index); }  // no OnChange

    TNotifyEvent OnChange;  // the user chose another page
};

}  // namespace platform
