// Set-up for the register tests: a scratch data directory as both data
// directories of a test run-time, a sound routine that records the event
// codes it is asked to play, the data module, and helpers to fill a table
// and to read it back.
#pragma once

#include <QStringList>
#include <QTest>
#include <QVariantMap>
#include <vector>

#include "data/Uadat.h"
#include "data/catalogue.h"
#include "data/runtime.h"
#include "dataset_fixture.h"
#include "platform/field.h"

namespace data::testing {

// GoogleTest shows QStrings as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

class RegisterTest : public dataset::testing::DatasetTest {
protected:
    void SetUp() override {
        DatasetTest::SetUp();
        runtime.netUtvona = runtime.lokUtvona = path("") + "/";
        runtime.hang = [this](const QString& kod) { hangok << kod; };
        adat = std::make_unique<Tadat>(runtime);
    }
    void TearDown() override {
        adat.reset();
        DatasetTest::TearDown();
    }

    // Appends the rows (field name to value) to a catalogue table.
    void Feltolt(const char* file, const std::vector<QVariantMap>& rows) {
        dataset::TTzDbf t;
        t.SetName(QStringLiteral("tolto"));
        t.ShowProgress = false;
        BindToCatalogue(t, file, runtime);
        t.Open();
        for (const QVariantMap& row : rows) {
            t.Append();
            for (auto it = row.begin(); it != row.end(); ++it) t.FieldByName(it.key())->SetValue(it.value());
            t.Post();
        }
        t.Close();
    }
    // One field of every visible record, in physical order.
    QStringList Oszlop(const char* file, const char* field) {
        dataset::TTzDbf t;
        t.SetName(QStringLiteral("olvaso"));
        t.ShowProgress = false;
        BindToCatalogue(t, file, runtime);
        t.Open();
        if (!data::table(file).tags.empty()) t.SetOrderTo(0);
        QStringList out;
        for (t.First(); !t.Eof(); t.Next()) out << t.FieldByName(QLatin1String(field))->AsString();
        t.Close();
        return out;
    }
    // The field of every record a table component shows, in its order.
    static QStringList Lathato(dataset::TTzDbf& t, const char* field) {
        QStringList out;
        const platform::TBookmark b = t.GetBookmark();
        for (t.First(); !t.Eof(); t.Next()) out << t.FieldByName(QLatin1String(field))->AsString();
        t.GotoBookmark(b);
        return out;
    }

    // Types the text into a widget key by key; letters outside ASCII too.
    static void Billentyuk(QWidget* w, const QString& text) {
        for (QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(w, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    TRuntime runtime;
    QStringList hangok;
    std::unique_ptr<Tadat> adat;
};

}  // namespace data::testing
