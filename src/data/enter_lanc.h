// Enter moves the focus along a chain of controls, as the forms' edit
// fields do: Enter in one member is swallowed and the next member takes the
// focus (the last member's Enter is left to it). An edit control writes its
// pending change when it loses the focus.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace data {

class TEnterLanc : public QObject {
public:
    explicit TEnterLanc(QObject* owner) : QObject(owner) {}
    void Beallit(const QList<QWidget*>& lanc);
    // The member after w (nullptr for the last one or a stranger).
    QWidget* Kovetkezo(QWidget* w) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QPointer<QWidget>> lanc_;
};

}  // namespace data
