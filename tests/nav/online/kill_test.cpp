// A reporting program killed while it waits for the service, then started
// again: the invoice is neither lost nor reported twice.
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include "nav/online/settings.h"
#include "online_fixture.h"
#include "stock/tabla.h"

namespace nav::testing {
namespace {

// Each run is a separate process that opens the settings and sealed credentials saved here, so
// SetUp writes both before any child starts.
class KilledReporting : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        if (IsSkipped()) return;
        // The key file sits beside the scratch directory, not inside it, and TearDown removes it.
        keyFile = QString::fromStdString(path("") + "-nav.key");
        {
            // The block scope closes the system table holding the tax number before the settings
            // are saved.
            stock::Tabla system(e, dir(), "system.dbf", 0);
            ASSERT_EQ(system.Hozzafuz([](stock::Tabla& t) { t.SetSzoveg("ADOSZAM", "12345678241"); }),
                      stock::Valasz::Rendben);
        }
        SecretBox box(keyFile);
        TypedSettings typed{true,
                            standIn.url().toString(),
                            standIn.keys().login,
                            standIn.keys().password,
                            standIn.keys().signatureKey,
                            standIn.keys().exchangeKey};
        // An empty string from SaveSettings means the settings were accepted and written.
        ASSERT_EQ(SaveSettings(e, {dir(), dir()}, box, typed, QDate::currentDate()), QString());
    }
    void TearDown() override {
        QFile::remove(keyFile);
        OnlineTest::TearDown();
    }
    // Runs the child to its end (or kills it when the stand-in holds an
    // answer back), the event loop serving the stand-in meanwhile.
    QProcess::ExitStatus RunChild(const QString& invoice, bool killOnHold) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QEventLoop loop;
        QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
        standIn.OnHold([&] {
            if (killOnHold) child.kill();
        });
        // The sixty-second limit ends the loop if the child never finishes; the check below then
        // kills it and fails the test.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        child.start(QStringLiteral(NAV_REPORT_CHILD), {QString::fromStdString(dir()), keyFile, invoice});
        loop.exec();
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished();
            ADD_FAILURE() << "the child did not end";
        }
        standIn.OnHold({});
        return child.exitStatus();
    }
    QString keyFile;
};

TEST_F(KilledReporting, NeitherLostNorSentTwice) {
    struct Case {
        const char* what;
        const char* heldOperation;
        ReportStatus whenKilled;
    };
    // Holding manageInvoice kills the child before it has a transaction id, leaving Sending;
    // holding queryTransactionStatus kills it after sending, leaving Sent.
    const Case cases[] = {
        {"killed before the transaction id came", "manageInvoice", ReportStatus::Sending},
        {"killed while asking for the result", "queryTransactionStatus", ReportStatus::Sent},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For the first case kod is 2024-00001 and the number K/1, so each case reports an invoice
        // of its own.
        const std::string kod = "2024-0000" + std::to_string(++n);
        const QString number = QStringLiteral("K/%1").arg(n);
        const QString invoice = QString::fromStdString(kod) + "=Belfoldi_termekertekesites.xml=" + number;
        standIn.Next(QLatin1String(c.heldOperation), {Fault::Hold});
        // A killed child ends with CrashExit.
        EXPECT_EQ(RunChild(invoice, true), QProcess::CrashExit);
        EXPECT_EQ(StateOf(kod).status, c.whenKilled);
        EXPECT_EQ(standIn.Taken(number), 1);
        EXPECT_EQ(RunChild(invoice, false), QProcess::NormalExit);
        EXPECT_EQ(StateOf(kod).status, ReportStatus::Done);
        EXPECT_EQ(standIn.Taken(number), 1);
    }
}

}  // namespace
}  // namespace nav::testing
