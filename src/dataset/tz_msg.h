// The engine's message and progress windows: a small yellow window on top
// of the others with one line of text, centred over the active form.
#pragma once

#include <QWidget>

class QLabel;

namespace dataset {

class TTzMsg : public QWidget {
    Q_OBJECT

public:
    explicit TTzMsg(const QString& caption = {}, QWidget* parent = nullptr);
    void SetText(const QString& text);
    QString Text() const;
    // Shows the window and paints it at once.
    void ShowNow();

private:
    void FitToText();
    QLabel* label_;
    QString caption_;
};

// A message window whose text starts as 100 '|' characters; every Step
// removes one, and an empty text starts again at 100.
class TTzProgress100 : public TTzMsg {
    Q_OBJECT

public:
    explicit TTzProgress100(const QString& caption = QStringLiteral("Progress"), QWidget* parent = nullptr);
    void Step();
    // Moves to a percentage (0-100) of the work, stepping as needed.
    void SetPercent(int percent);

private:
    int done_ = 0;
};

}  // namespace dataset
