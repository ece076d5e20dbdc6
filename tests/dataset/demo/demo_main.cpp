// Shows the demonstration window over a sample table in a temporary folder.
//   demo_dataset [--screenshot FILE.png]
#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "demo_form.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // 200 rows give codes 00001 to 00200, names suffixed from the ninth row on.
    demo::makeSampleTable(dir.path(), 200);
    demo::Tfdemo* form = platform::CreateForm<demo::Tfdemo>(dir.path());
    form->Show();
    // The table is opened and put in name order only by FormActivate.
    form->FormActivate();
    QStringList args = app.arguments();
    int shot = args.indexOf("--screenshot");
    if (shot >= 0 && shot + 1 < args.size()) {
        QString file = args[shot + 1];
        // After 800 ms it moves three records on, saves a grab of the window to the file and
        // quits.
        QTimer::singleShot(800, [form, file] {
            form->TzDbfugyfelek->MoveBy(3);
            form->grab().save(file);
            QApplication::quit();
        });
    }
    int rc = app.exec();
    // The form has no owner, so it is deleted here after the event loop ends.
    delete form;
    return rc;
}
