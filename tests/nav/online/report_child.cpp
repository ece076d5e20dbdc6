// A reporting program for the kill test: reports the invoices named on its
// command line (KOD=sample file=invoice number) with the settings and the
// sealed credentials of the data directory, as the program does, and says
// how it went. The test kills it while it waits for the service.
//
//   nav_report_child DIR KEYFILE KOD=FILE=NUMBER ...
#include <QCoreApplication>
#include <iostream>

#include "nav/online/settings.h"
#include "online_fixture.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3) {
        std::cerr << "usage: nav_report_child DIR KEYFILE KOD=FILE=NUMBER ...\n";
        return 2;
    }
    engine::Engine& e = engine::Engine::global();
    e.setErrorHandler([](uint16_t, const std::string&) {});
    const nav::DataDirs dirs{args[0].toStdString(), args[0].toStdString()};
    nav::SecretBox box(args[1]);
    QString why;
    const auto config = nav::OpenServiceConfig(e, dirs, box, &why);
    if (!config) {
        std::cerr << why.toStdString() << "\n";
        return 2;
    }
    nav::testing::SampleSource source;
    for (const QString& a : args.mid(2)) {
        const QStringList p = a.split(QLatin1Char('='));
        source.Add(p.value(0).toStdString(), nav::testing::Sample(p.value(1).toUtf8().constData(), p.value(2)));
    }
    nav::ReportOptions options;
    options.timing.requestTimeoutMs = 60000;
    options.timing.pollPausesMs = {50, 50, 50, 50};
    nav::Reporter reporter(e, dirs.central, source, nav::LoadSettings(e, dirs).from, options);
    const nav::ReportSummary s = reporter.Run(*config);
    for (const QString& line : s.lines) std::cout << line.toStdString() << "\n";
    std::cout << "done " << s.done << "\n";
    return s.failed ? 1 : 0;
}
