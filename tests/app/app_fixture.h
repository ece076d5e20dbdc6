// Set-up for the application shell's tests: a scratch data directory that is
// also the working directory (the program's "./"), the process-wide engine
// reset around each test, fresh run-time settings and opener table, and the
// UHU marks pointed into the scratch directory so that the host's files do
// not count.
#pragma once

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QVariant>

#include <map>
#include <memory>

#include "app/inicializalas.h"
#include "app/window_openers.h"
#include "data/Uadat.h"
#include "data/runtime.h"
#include "dataset_fixture.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace app::testing {

// Types text into a control key by key; unlike QTest::keyClicks it takes
// any character, accented ones included.
inline void Gepel(QWidget* control, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(control, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(control, &release);
    }
}

using TValues = std::map<QString, QVariant>;

class AppTest : public dataset::testing::DatasetTest {
protected:
    void SetUp() override {
        DatasetTest::SetUp();
        savedDir_ = QDir::currentPath();
        QDir::setCurrent(path(""));
        paths.uhuRelease = path("etc/uhu-release");
        paths.eznemuhu = QStringLiteral("eznemuhu");
        paths.home = path("home");
    }
    void TearDown() override {
        QDir::setCurrent(savedDir_);
        DatasetTest::TearDown();
    }

    // A settings table component of the catalogue in dir ("./" by default).
    std::unique_ptr<dataset::TTzDbf> Table(const char* file, const QString& dir = QStringLiteral("./")) {
        auto t = std::make_unique<dataset::TTzDbf>();
        scratch_.netUtvona = scratch_.lokUtvona = dir;
        data::BindToCatalogue(*t, file, scratch_);
        t->ShowProgress = false;
        t->Open();
        return t;
    }

    // Appends one record with the values (strings, booleans, numbers).
    void Append(const char* file, const TValues& values, const QString& dir = QStringLiteral("./")) {
        auto t = Table(file, dir);
        t->Append();
        for (const auto& [name, value] : values) {
            platform::TField* f = t->FieldByName(name);
            if (value.typeId() == QMetaType::Bool) f->SetAsBoolean(value.toBool());
            else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int) f->SetAsFloat(value.toDouble());
            else f->SetAsString(value.toString());
        }
        t->Post();
        t->Close();
    }

    // A settings record as the first run leaves it, already seen by this
    // version of the program.
    void Settings(TValues extra = {}, const QString& dir = QStringLiteral("./")) {
        TValues values = {{"NET_UTVONA", "./"}, {"LOK_UTVONA", "./"},  {"TULAJDONOS", "Próba Kft."},
                          {"IRSZAM", "9021"},   {"VAROS", "Győr"},     {"CIM", "Baross út 3."},
                          {"AKTEV", "2006"},    {"LEPORELLO", true},   {"BDEUTVONAL", "V 1.1.1"},
                          {"OKTATOMOD", false}, {"JELSZO", "tavasz"},  {"PELDANYSZ", 3}};
        for (const auto& [k, v] : extra) values[k] = v;
        Append("system.dbf", values, dir);
    }

    // Removes a table with its memo and index files.
    static void Drop(const QString& table) {
        for (const char* ext : {".dbf", ".dbt", ".mdx"}) QFile::remove(table + QString::fromLatin1(ext));
    }

    QString Field(const char* file, const char* field, const QString& dir = QStringLiteral("./")) {
        auto t = Table(file, dir);
        t->First();
        return t->FieldByName(QString::fromLatin1(field))->AsString();
    }

    data::TRuntime rt;
    TWindowOpeners openers;
    TInitPaths paths;

private:
    QString savedDir_;
    data::TRuntime scratch_;
};

}  // namespace app::testing
