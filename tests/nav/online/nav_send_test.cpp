// raktar-db nav-send: the same reporting without a display, with the
// user's own key from the configuration folder. --dry-run lists the issued
// invoices of the data directory; a run follows up what the program sent.
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>

#include "nav/online/settings.h"
#include "online_fixture.h"
#include "stock/tabla.h"

namespace nav::testing {
namespace {

// The tool runs as a separate process that reads the data directory and finds the user's key
// through XDG_CONFIG_HOME, which Tool points at the config folder.
class NavSend : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        if (IsSkipped()) return;
        // The config folder sits beside the scratch directory, and TearDown removes it with
        // everything in it.
        config = QString::fromStdString(path("") + "-config");
        stock::Tabla system(e, dir(), "system.dbf", 0);
        // The settings' tax number is read from ADOSZAM in system.dbf.
        ASSERT_EQ(system.Hozzafuz([](stock::Tabla& t) { t.SetSzoveg("ADOSZAM", "12345678241"); }),
                  stock::Valasz::Rendben);
    }
    void TearDown() override {
        QDir(config).removeRecursively();
        OnlineTest::TearDown();
    }
    void Configure(bool on) {
        SecretBox box(config + "/raktar/nav.key");  // where the tool looks for this user's key
        const StandInKeys& k = standIn.keys();
        // The first reported day is fixed at 2024-03-01, the boundary the dry run is checked
        // against.
        ASSERT_EQ(SaveSettings(e, {dir(), dir()}, box,
                               {on, standIn.url().toString(), k.login, k.password, k.signatureKey, k.exchangeKey},
                               QDate(2024, 3, 1)),
                  QString());
    }
    // Writes one invoice header row: KOD, the serial SZLSZAM (empty when the invoice was never
    // confirmed) and DATUM as yyyymmdd.
    void Header(const char* table, const std::string& kod, const std::string& serial, const std::string& date) {
        stock::Tabla t(e, dir(), table, 1);
        ASSERT_EQ(t.Hozzafuz([&](stock::Tabla& r) {
            r.SetSzoveg("KOD", kod);
            r.SetSzoveg("SZLSZAM", serial);
            r.SetDatum("DATUM", date);
        }),
                  stock::Valasz::Rendben);
    }
    // Runs the tool, the event loop serving the stand-in meanwhile.
    QJsonObject Tool(const QStringList& args, int* status) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        p.setProcessEnvironment(env);
        QEventLoop loop;
        QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        p.start(QStringLiteral(RAKTAR_DB_TOOL),
                QStringList{QStringLiteral("nav-send"), QString::fromStdString(dir())} + args);
        loop.exec();
        *status = p.exitCode();
        // Standard output is read as one JSON object; output that is not JSON gives an empty
        // object, so the checks fail rather than crash.
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    }
    QString config;
};

TEST_F(NavSend, ADryRunListsTheIssuedInvoicesSinceReportingBegan) {
    Configure(true);
    Header("mszkifej.dbf", "2024-00001", "2024-00001", "20240229");  // before the first day
    Header("mszkifej.dbf", "2024-00002", "2024-00002", "20240301");
    Header("mszkifej.dbf", "2024-00003", "", "20240302");  // never confirmed: no serial
    Header("elolegfej.dbf", "2024-00001", "2024-00001", "20240305");
    int status = -1;
    const QJsonObject out = Tool({QStringLiteral("--dry-run")}, &status);
    EXPECT_EQ(status, 0);
    QStringList listed;
    for (const auto& v : out.value(QStringLiteral("to_send")).toArray())
        listed << v.toObject().value(QStringLiteral("table")).toString() + ' ' +
                      v.toObject().value(QStringLiteral("kod")).toString();
    // Only 2024-00002 of mszkifej passes, since 00001 is dated before 2024-03-01 and 00003 has no
    // serial; elolegfej is listed too, after mszkifej, though its KOD repeats one in mszkifej.
    EXPECT_EQ(listed, (QStringList{"mszkifej 2024-00002", "elolegfej 2024-00001"}));
    EXPECT_TRUE(States().empty()) << "a dry run writes nothing";
    EXPECT_TRUE(standIn.operations().isEmpty()) << "nor asks the service";
}

TEST_F(NavSend, FollowsUpWhatTheProgramSentWithTheUsersOwnCredentials) {
    Configure(true);
    source.Add("2024-00001", Sample("Belfoldi_termekertekesites.xml"));
    standIn.Judge(QStringLiteral("2021/000123"), {QStringLiteral("DONE"), {}, 2});
    // With no poll pauses the program's run does not wait for the result, leaving the invoice Sent
    // for the tool to follow up.
    options.timing.pollPausesMs = {};
    Run();  // the program's run ends while the service is still processing
    ASSERT_EQ(StateOf("2024-00001").status, ReportStatus::Sent);
    int status = -1;
    // With no arguments the tool follows up the Sent invoice with the credentials sealed under the
    // config folder and reports one done.
    const QJsonObject out = Tool({}, &status);
    EXPECT_EQ(out.value(QStringLiteral("done")).toInt(), 1) << QJsonDocument(out).toJson().toStdString();
    EXPECT_EQ(StateOf("2024-00001").status, ReportStatus::Done);

    // Saved switched off, the same settings make the tool exit with status 1 and a first message
    // that reporting is not switched on.
    Configure(false);
    const QJsonObject off = Tool({}, &status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(off.value(QStringLiteral("messages"))
                    .toArray()
                    .first()
                    .toString()
                    .contains(QStringLiteral("nincs bekapcsolva")));
}

}  // namespace
}  // namespace nav::testing
