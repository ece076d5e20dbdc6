/*
 * Opens the help by running a browser command or, when that program is missing, by loading the
 * local HTML page into a modal Tsugo window. SugoMegnyitas decides from the command's first word
 * and builds the window only when needed. An error box is shown when Betolt finds no readable
 * text.
 */
#include "app/Usugo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/dialogs.h"

namespace app {

Tsugo::Tsugo(QWidget* owner) : platform::TForm(owner) {
    SetName(QStringLiteral("Tsugo"));
    SetCaption(QStringLiteral("Súgó"));
    Tartalom = new QTextBrowser(this);
    Tartalom->setObjectName(QStringLiteral("Tartalom"));
    Tartalom->setOpenExternalLinks(false);
    BitBtn1 = new platform::TBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Bezárás"));
    BitBtn1->SetModalResult(platform::mrOk);
    BitBtn1->setShortcut(QKeySequence(Qt::Key_Escape));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Tartalom, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);
    resize(900, 640);  // fits a 1280 x 800 screen with room for the frame
}

bool Tsugo::Betolt(const QString& oldal) {
    const QFileInfo info(oldal);
    QFile file(info.absoluteFilePath());
    // The file is opened only to test that it can be read. A directory or an unreadable file gives
    // false before the browser widget is touched.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) return false;
    file.close();
    // Relative images and links in the page resolve against the page's own folder.
    Tartalom->setSearchPaths({info.absolutePath()});
    Tartalom->setSource(QUrl::fromLocalFile(info.absoluteFilePath()), QTextDocument::HtmlResource);
    // A page that loads but holds no visible text still counts as a failure, so the caller shows
    // its error message.
    return !Tartalom->toPlainText().trimmed().isEmpty();
}

TSugoMod SugoMegnyitas(const QString& parancs, const std::function<void(const QString&)>& futtat,
                       const std::function<bool(const QString&)>& installed, QWidget* owner) {
    QStringList reszek = QProcess::splitCommand(parancs);
    // A trailing "&" only puts the command in the background, so "browser help/index.html &" gives
    // program "browser" and page "help/index.html".
    if (!reszek.isEmpty() && reszek.last() == QLatin1String("&")) reszek.removeLast();
    const QString program = reszek.value(0);
    const QString oldal = reszek.value(1);
    // When installed is given, it alone decides; otherwise the program must be on the PATH. An
    // empty command has no program and goes straight to the window.
    const bool van = !program.isEmpty() &&
                     (installed ? installed(program) : !QStandardPaths::findExecutable(program).isEmpty());
    if (van) {
        // The full command, "&" included, goes to futtat.
        futtat(parancs);
        return TSugoMod::Bongeszo;
    }
    std::unique_ptr<Tsugo> ablak(platform::CreateForm<Tsugo>(owner));
    if (!ablak->Betolt(oldal)) {
        ablak.reset();
        platform::MessageDlg(QStringLiteral("A súgó nem jeleníthető meg: nem található webböngésző (%1), "
                                            "és a súgó oldala (%2) sem olvasható.")
                                 .arg(program, QFileInfo(oldal).absoluteFilePath()),
                             platform::mtError, platform::mbOK);
        return TSugoMod::Sehogy;
    }
    ablak->ShowModal();
    return TSugoMod::Ablak;
}

}  // namespace app
