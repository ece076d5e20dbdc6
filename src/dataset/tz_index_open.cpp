// Opening or building the production index when the dataset opens.
//
// IndexList holds two lines per tag: "NAME,D,U,key" (D, U: T or F for
// descending and unique) and the FOR condition. CreateIndex decides when the
// file is built: ciNever only opens; ciNotFound opens and builds when the
// file is missing or unreadable; ciVerifyHeader builds when the tags in the
// file differ from IndexList; ciAlways builds. A table in use at another
// workstation today (its semaphore file is from today) is never rebuilt.
#include <QFileInfo>

#include "dataset/tz_dbf.h"
#include "dataset/tz_msg.h"
#include "engine/file_io.h"
#include "engine/latin2.h"
#include "engine/mdx_file.h"
#include "engine/mdx_index.h"
#include "engine/semaphore.h"

namespace dataset {
namespace {

std::string toLatin2(const QString& s) { return engine::utf8ToLatin2(s.toUtf8().toStdString()); }

std::vector<engine::TagSpec> parseIndexList(const QStringList& lines) {
    std::vector<engine::TagSpec> tags;
    for (int i = 0; i + 1 <= lines.size(); i += 2) {
        QString line = lines[i];
        QStringList parts = line.split(QLatin1Char(','));
        if (parts.size() < 4) continue;
        engine::TagSpec t;
        t.name = toLatin2(parts[0].trimmed());
        t.descending = parts[1].trimmed().toUpper() == QLatin1String("T");
        t.unique = parts[2].trimmed().toUpper() == QLatin1String("T");
        t.key = toLatin2(line.section(QLatin1Char(','), 3).trimmed());
        t.forExpr = i + 1 < lines.size() ? toLatin2(lines[i + 1].trimmed()) : std::string();
        tags.push_back(t);
    }
    return tags;
}

// The tags of an index file in IndexList form; false when it cannot be read.
bool readIndexList(const std::string& path, QStringList& out) {
    engine::mdx::MdxFile file;
    if (!file.open(path, true)) return false;
    for (const engine::mdx::TagSlot& slot : file.tagSlots()) {
        engine::mdx::Anchor a;
        if (!file.readAnchor(slot.headerBlock, a) || !a.decode()) return false;
        out << QString::fromLatin1(slot.name.c_str()) + (a.descending() ? ",T," : ",F,") + (a.unique ? "T," : "F,") +
                   QString::fromLatin1(a.keyExpr.c_str());
        out << QString::fromLatin1(a.forExpr.c_str());
    }
    return true;
}

bool sameList(const QStringList& a, const QStringList& b) {
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].trimmed().compare(b[i].trimmed(), Qt::CaseInsensitive) != 0) return false;
    return true;
}

bool fromToday(const std::string& file) {
    time_t m = engine::fileIo().modified(file);
    if (m < 0) return false;
    std::tm t {};
    localtime_r(&m, &t);
    engine::CivilDate now = engine::today();
    return t.tm_year + 1900 == now.year && t.tm_mon + 1 == now.month && t.tm_mday == now.day;
}

}  // namespace

void TTzFileDataSet::OpenIndex() {
    engine::Engine& e = E();
    QStringList list = IndexList;
    TCreateIndexType mode = CreateIndex;
    if (!list.isEmpty()) {
        e.setProductionIndexFlag(true);
    } else {
        if (!e.productionIndexFlag()) return;
        mode = ciNever;
    }
    QFileInfo info(DbfFileName());
    QString indexFile = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".mdx");
    const std::string path = FilePath(indexFile);
    if (mode == ciNever) {
        e.SetIndexTo(path);
        return;
    }
    engine::Engine::ReportingOff quiet(e);
    try {
        const bool exists = engine::FileExist(path);
        if (exists && (mode == ciAlways || mode == ciVerifyHeader)) {
            // A semaphore file not from today is a leftover: it goes.
            std::string sem = engine::Semaphore::fileFor(e.cur().fileName);
            if (engine::FileExist(sem) && !fromToday(sem)) engine::fileIo().remove(sem);
            if (engine::FileExist(sem)) mode = ciNotFound;
        }
        if (!exists) mode = ciAlways;
        if (mode == ciVerifyHeader) {
            QStringList stored;
            if (!readIndexList(path, stored)) mode = ciAlways;
            else if (list.isEmpty()) list = stored;
            else mode = sameList(list, stored) ? ciNotFound : ciAlways;
        }
        if (mode == ciNotFound) {
            if (e.SetIndexTo(path)) return;
            uint16_t code = e.errorCode();
            if (code != 2 && code != 222 && code != 223) return;
            e.clearError();
            mode = ciAlways;
        }
    } catch (const engine::EMorvanError& ex) {
        if (ex.code() != 2 && ex.code() != 222 && ex.code() != 223) throw;
        e.clearError();
    }
    BuildIndex(indexFile);
}

void TTzFileDataSet::BuildIndex(const QString& indexFile) {
    engine::Engine& e = E();
    bool mayBuild = true;
    if (OnBeforeMakeIndex) OnBeforeMakeIndex(indexFile, mayBuild);
    if (!mayBuild) {
        e.setProductionIndexFlag(false);
        return;
    }
    std::unique_ptr<TTzProgress100> progress;
    if (ShowProgress) {
        progress = std::make_unique<TTzProgress100>(QStringLiteral("Indexing ") + indexFile + QStringLiteral("..."));
        progress->ShowNow();
        e.settings.indexProgress = [&](int percent) { progress->SetPercent(percent); };
    }
    const std::string path = FilePath(indexFile);
    bool built = e.MakeIndex(parseIndexList(IndexList), path);
    e.settings.indexProgress = nullptr;
    progress.reset();
    if (!built) return;
    if (OnAfterMakeIndex) OnAfterMakeIndex(indexFile);
    e.SetIndexTo(path);
}

}  // namespace dataset
