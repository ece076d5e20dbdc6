// Set-up for the backup and restore tests: a scratch working directory with
// the real scripts in it, a small database written through the data module,
// floppy mount directories that exist only when a test makes them, a fixed
// date for the archive names, and the scripted dialog driver.
#pragma once

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/backup_places.h"
#include "app/backup_windows.h"
#include "data/Uadat.h"
#include "data/runtime.h"
#include "dataset_fixture.h"

namespace app::testing {

inline const QString kBackupDone = QStringLiteral("Adatok mentése befejeződött.");
inline const QString kReplace = QStringLiteral("Akarja törölni az előző mai keltezésü mentést ?");
inline const QString kRestoreDone = QStringLiteral("A betöltés befejezödött");

class BackupTest : public dataset::testing::DatasetTest {
protected:
    void SetUp() override {
        DatasetTest::SetUp();
        work = path("munka");
        ASSERT_TRUE(QDir().mkpath(work));
        for (const char* script : {"mentes.sh", "vissza.sh"}) {
            const QString target = work + "/" + script;
            ASSERT_TRUE(QFile::copy(QString(RAKTAR_SOURCE_DIR "/resources/") + script, target)) << script;
            QFile::setPermissions(target, QFile::permissions(target) | QFile::ExeOwner);
        }
        runtime.netUtvona = runtime.lokUtvona = work + "/";
        runtime.programCim = QStringLiteral("Raktárkészlet kezelő, s");
        runtime.tulajdonos = QStringLiteral("Árvíztűrő Kft.");
        runtime.adoszam = QStringLiteral("12345678901");
        places.workDir = work;
        places.floppyA = path("floppy") + "/";
        places.floppyB = path("floppy1") + "/";
        places.today = [this] { return day; };
        places.runtime = &runtime;
        installBackupWindows(openers, places);
    }

    // Two tables with an index and a memo written through the data module,
    // an upper-case table file of noise that packs to several copy blocks,
    // and a text file that is no part of the database.
    void MakeDatabase(const QString& dir) {
        ASSERT_TRUE(QDir().mkpath(dir));
        runtime.netUtvona = runtime.lokUtvona = dir + "/";
        {
            data::Tadat module(runtime);
            module.Tugyfelek->Open();
            for (const char* kod : {"00001", "00002", "00003"}) {
                module.Tugyfelek->Append();
                module.Tugyfelek->FieldByName("KOD")->SetAsString(kod);
                module.Tugyfelek->FieldByName("NEV1")->SetAsString(QStringLiteral("Vevő ") + kod);
                module.Tugyfelek->Post();
            }
            module.tmegyek->Open();
            module.tmegyek->Append();
            module.tmegyek->FieldByName("KOD")->SetAsString("08");
            module.tmegyek->FieldByName("NEV")->SetAsString(QStringLiteral("Győr-Moson-Sopron"));
            module.tmegyek->FieldByName("INFORMACIO")->SetAsString(QStringLiteral("Kisalföld, megjegyzés"));
            module.tmegyek->Post();
            module.CloseAll();
        }
        QByteArray noise(9000, '\0');
        QRandomGenerator random(1956);
        for (char& c : noise) c = char(random.bounded(256));
        Write(dir + "/EGYEB.DBF", noise);
        Write(dir + "/jegyzet.txt", "nem része a mentésnek");
    }

    static void Write(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
        f.write(bytes);
    }
    static QByteArray Read(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Every entry of a directory, hidden ones too: name -> size and digest
    // of a file, "dir" or "link".
    static std::map<std::string, std::string> Snapshot(const QString& dir) {
        std::map<std::string, std::string> out;
        for (const QFileInfo& e : QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                          QDir::NoDotAndDotDot)) {
            std::string& v = out[e.fileName().toStdString()];
            if (e.isSymLink()) v = "link";
            else if (e.isDir()) v = "dir";
            else {
                const QByteArray bytes = Read(e.filePath());
                v = std::to_string(bytes.size()) + " " +
                    QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().toStdString();
            }
        }
        return out;
    }

    // Member names of an archive, as tar lists them, sorted.
    static std::vector<std::string> Members(const QString& archive) {
        QProcess tar;
        tar.start("tar", {"-tzf", archive});
        tar.waitForFinished();
        std::vector<std::string> names;
        for (const QString& n : QString::fromUtf8(tar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
            names.push_back(n.toStdString());
        std::sort(names.begin(), names.end());
        return names;
    }

    QString Archive(const QString& name) const { return work + "/mentes/" + name + ".tar.gz"; }

    data::TRuntime runtime;
    TBackupPlaces places;
    TWindowOpeners openers;
    QDate day{2006, 12, 31};
    QString work;
};

}  // namespace app::testing
