// Set-up of the online reporting tests: a scratch data directory on a
// private engine, the stand-in service, invoices taken from the
// authority's own InvoiceData samples, and a reporter with short pauses
// and a clock the test can move.
#pragma once

#include <QDir>
#include <QFile>
#include <filesystem>

#include "engine_fixture.h"
#include "nav/online/reporter.h"
#include "nav/online/signature.h"
#include "stand_in.h"

namespace nav::testing {

// The authority's sample InvoiceData documents; a number given replaces
// the sample's invoiceNumber, so one sample can stand for many invoices.
inline QByteArray Sample(const char* file, const QString& number = {}) {
    QFile f(QStringLiteral(RAKTAR_SHARED_DIR "/nav/samples/") + QLatin1String(file));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray data = f.readAll();
    if (number.isEmpty()) return data;
    const qsizetype from = data.indexOf("<invoiceNumber>") + 15, to = data.indexOf("</invoiceNumber>");
    return data.left(from) + number.toUtf8() + data.mid(to);
}

// Invoices handed to the reporter as the invoice-data export would.
class SampleSource : public InvoiceSource {
public:
    void Add(const std::string& kod, QByteArray data, const QString& operation = QStringLiteral("CREATE")) {
        entries.push_back({{"mszkifej", kod}, std::move(data), operation});
    }
    std::vector<InvoiceRef> IssuedSince(const QDate&) override {
        std::vector<InvoiceRef> out;
        for (const auto& e : entries) out.push_back(e.ref);
        return out;
    }
    ExportedInvoice Export(const InvoiceRef& ref) override {
        for (const auto& e : entries)
            if (e.ref == ref) return {e.data, e.operation, 0, {}};
        return {{}, {}, 0, QStringLiteral("nincs ilyen számla")};
    }
    struct Entry {
        InvoiceRef ref;
        QByteArray data;
        QString operation;
    };
    std::vector<Entry> entries;
};

class OnlineTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!QFile::exists(QStringLiteral(RAKTAR_SHARED_DIR "/nav/xsd/wrapper-api.xsd")))
            GTEST_SKIP() << "the authority's schemas are not at " RAKTAR_SHARED_DIR;
        options.timing.requestTimeoutMs = 2000;
        options.timing.pollPausesMs = {20, 20, 20, 20, 20};
        options.clock = [this] { return QDateTime::currentDateTimeUtc().addSecs(clockOffset); };
    }
    void TearDown() override {
        EXPECT_TRUE(standIn.problems().isEmpty()) << standIn.problems().join(QLatin1Char('\n')).toStdString();
        EngineTest::TearDown();
    }

    std::string dir() const { return path("") + "/"; }
    ServiceConfig Config() const {
        ServiceConfig c;
        c.baseUrl = standIn.url();
        c.user = {standIn.keys().login, PasswordHash(standIn.keys().password), standIn.keys().taxNumber,
                  standIn.keys().signatureKey, standIn.keys().exchangeKey};
        return c;
    }
    ReportSummary Run() {
        Reporter r(e, dir(), source, QDate(2024, 1, 1), options);
        return r.Run(Config());
    }
    std::vector<ReportRecord> States() {
        ReportState s(e, dir(), [] { return QDateTime::currentDateTimeUtc(); });
        return s.All();
    }
    ReportRecord StateOf(const std::string& kod) {
        for (const ReportRecord& r : States())
            if (r.ref.kod == kod) return r;
        ADD_FAILURE() << "no state of " << kod;
        return {};
    }

    StandIn standIn;
    SampleSource source;
    ReportOptions options;
    qint64 clockOffset = 0;
};

}  // namespace nav::testing
