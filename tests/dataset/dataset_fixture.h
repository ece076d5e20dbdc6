// Set-up for dataset tests: a scratch data directory, the process-wide engine
// reset around each test with errors raised as exceptions, and the scripted
// dialog driver.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>

#include "dataset/tz_dbf.h"
#include "gtest_dialogs.h"

namespace dataset::testing {

class DatasetTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::global().reset();
        engine::Engine::global().settings.exceptionMode = true;
        ASSERT_TRUE(dir_.isValid());
    }
    void TearDown() override { engine::Engine::global().reset(); }

    QString path(const QString& name) const { return dir_.filePath(name); }

    // A table component like the windows declare them.
    std::unique_ptr<TTzDbf> table(const QString& name, const QString& file, QStringList fields,
                                  QStringList index = {}) {
        auto t = std::make_unique<TTzDbf>();
        t->SetName(name);
        t->SetDbfFileName(path(file));
        t->DbfFields = std::move(fields);
        t->IndexList = std::move(index);
        t->HideDeletedRecs = true;
        t->ShowProgress = false;
        return t;
    }

    platform::testing::TGTestDialogs dialogs;

private:
    QTemporaryDir dir_;
};

}  // namespace dataset::testing
