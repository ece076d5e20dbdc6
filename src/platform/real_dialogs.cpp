/*
 * Implements the dialog driver with real Qt dialogs: forms run through ExecModal, message boxes
 * are built from the request's button bits with Hungarian texts, and open-file and font dialogs
 * are parented to DialogParent. RealDialogDriver hands out one static driver.
 */
#include "platform/real_dialogs.h"

#include "platform/form.h"
#include "platform/placement.h"
#include "platform/questions.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace platform {

namespace {

struct ButtonText {
    TMsgDlgBtn button;
    const char* text;
    QMessageBox::ButtonRole role;
};

// The buttons in the order a box shows them, with their Hungarian texts.
const ButtonText kButtons[] = {
    {mbYes, "&Igen", QMessageBox::YesRole},         {mbNo, "&Nem", QMessageBox::NoRole},
    {mbOK, "OK", QMessageBox::AcceptRole},          {mbCancel, "Mégse", QMessageBox::RejectRole},
    {mbAbort, "&Megszakítás", QMessageBox::RejectRole}, {mbRetry, "Ú&jra", QMessageBox::AcceptRole},
    {mbIgnore, "&Kihagyás", QMessageBox::AcceptRole},   {mbAll, "&Mind", QMessageBox::YesRole},
    {mbNoToAll, "Egyiket &sem", QMessageBox::NoRole},   {mbYesToAll, "Mind&et", QMessageBox::YesRole},
};

// Box titles by message type, used only when the request gives no caption.
QString CaptionOf(TMsgDlgType type) {
    switch (type) {
    case mtWarning: return QStringLiteral("Figyelmeztetés");
    case mtError: return QStringLiteral("Hiba");
    case mtInformation: return QStringLiteral("Információ");
    case mtConfirmation: return QStringLiteral("Megerősítés");
    case mtCustom: break;
    }
    // mtCustom, and any value outside the switch, takes the application name.
    return QApplication::applicationName();
}

QMessageBox::Icon IconOf(TMsgDlgType type) {
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

// "Text files|*.txt;*.asc|All|*" as Qt writes it.
QString QtFilter(const QString& filter) {
    // Parts are read in description and pattern pairs, and an odd trailing part is dropped: "Text
    // files|*.txt;*.asc|All|*" becomes "Text files (*.txt *.asc);;All (*)".
    QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return out.join(QStringLiteral(";;"));
}

class RealDriver : public TDialogDriver {
public:
    TModalResult ShowModal(TForm& form) override { return form.ExecModal(); }

    TModalResult MessageBox(const TMessageRequest& request) override {
        QMessageBox box(IconOf(request.Type),
                        request.Caption.isEmpty() ? CaptionOf(request.Type) : request.Caption,
                        request.Text, QMessageBox::NoButton, DialogParent());
        // Each added button is kept with its result so the clicked one can be mapped back after
        // exec.
        std::vector<std::pair<QAbstractButton*, TModalResult>> results;
        const TMsgDlgBtn enter = DefaultButtonOf(request);
        for (const ButtonText& b : kButtons) {
            if (!(request.Buttons & b.button)) continue;
            QPushButton* button = box.addButton(QString::fromUtf8(b.text), b.role);
            results.emplace_back(button, ResultOfButton(b.button));
            // No comes before Cancel in kButtons, so when both are shown Cancel becomes the Escape
            // button.
            if (b.button == mbCancel || b.button == mbNo) box.setEscapeButton(button);
            // Enter presses the button DefaultButtonOf picked, which is the question's own default
            // when the box shows it.
            if (b.button == enter) box.setDefaultButton(button);
        }
        box.exec();
        for (const auto& [button, result] : results)
            if (box.clickedButton() == button) return result;
        // A box closed without any of its buttons counts as mrCancel when Cancel was shown, else
        // mrNone.
        return request.Buttons & mbCancel ? mrCancel : mrNone;
    }

    std::optional<QString> OpenFile(const TOpenFileRequest& request) override {
        // A preset file name is used as the start path in place of the initial directory.
        QString dir = request.FileName.isEmpty() ? request.InitialDir : request.FileName;
        QString path = QFileDialog::getOpenFileName(DialogParent(), request.Title, dir,
                                                    QtFilter(request.Filter));
        // A cancelled dialog returns an empty path.
        if (path.isEmpty()) return std::nullopt;
        return path;
    }

    std::optional<QFont> ChooseFont(const QFont& initial) override {
        bool ok = false;
        QFont font = QFontDialog::getFont(&ok, initial, DialogParent());
        // ok stays false when the user cancels the font dialog.
        if (!ok) return std::nullopt;
        return font;
    }
};

}  // namespace

TDialogDriver& RealDialogDriver() {
    static RealDriver driver;
    return driver;
}

}  // namespace platform
