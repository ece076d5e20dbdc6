// The storage engine: 33 workareas, the current one, the last error and the
// process-wide settings, with the dBASE-style operations on them.
//
// Every operation works on the current workarea (Select). Failures set the
// last error (code + detail text ending in the operation's tag) and, when
// reporting is on, report it through the installed handler (the program shows
// "Program halted."; tests throw or record). Without a handler, and in
// exception mode, a report raises EMorvanError. Engine code never exits.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/date_text.h"
#include "engine/errors.h"
#include "engine/status.h"
#include "engine/workarea.h"

namespace engine::mdx {
class MdxFile;
}

namespace engine {

constexpr int kWorkareas = 33;

struct FieldSpec {
    std::string name;
    char type = 'C';
    int length = 0;
    int decimals = 0;
};

struct TagSpec;
class MdxIndex;

struct EngineSettings {
    uint8_t memoVersion = 0x8B;    // default memo format for new tables
    uint32_t memoBlockSize = 512;  // block size of new memo files
    bool sharing = true;           // tables open shared unless EXCLUSIVE
    bool reportImmediately = true;
    bool exceptionMode = false;
    DateFormat dateFormat;  // "yyyy.MM.dd", code 1, century on
    char decimalSeparator = ',';
    char thousandSeparator = ' ';
    // Lock retries: extra attempts, pause between them, and a callback that
    // may ask for another series. Unset: one attempt.
    int lockRetries = 0;
    int lockPauseMs = 0;
    std::function<bool()> lockFailed;
    uint32_t maxRecordLocks = 0;  // 0 = no limit
    // Index builds: memory for sorting before runs spill to a temporary
    // file, and a progress callback (0-100).
    size_t indexSortMemory = 64u << 20;
    std::function<void(int percent)> indexProgress;
};

// Called with the code and the combined text when an error is reported.
using ErrorHandler = std::function<void(uint16_t code, const std::string& combined)>;

enum class SeekOrigin { Begin, Current, End };

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The process-wide engine.
    static Engine& global();
    // Closes every workarea and restores the default settings (tests).
    void reset();
    void closeAll();

    EngineSettings settings;

    // --- last error and reporting -----------------------------------------
    uint16_t errorCode() const { return errorCode_; }
    const std::string& errorDetail() const { return errorDetail_; }
    // "Error # code (message)" CR LF detail; clears the detail text.
    std::string takeCombinedError();
    void clearError();
    void setErrorHandler(ErrorHandler handler) { handler_ = std::move(handler); }
    // Sets the last error and reports it (when reporting is on).
    void fail(uint16_t code, const std::string& detail);
    void fail(const Status& s) { fail(s.code, s.detail); }
    // Switches immediate reporting off for its lifetime.
    class ReportingOff {
    public:
        explicit ReportingOff(Engine& e) : e_(e), saved_(e.settings.reportImmediately) {
            e.settings.reportImmediately = false;
        }
        ~ReportingOff() { e_.settings.reportImmediately = saved_; }

    private:
        Engine& e_;
        bool saved_;
    };

    // --- workareas ---------------------------------------------------------
    bool Select(int n);
    int currentArea() const { return current_; }
    Workarea& area(int n) { return areas_[static_cast<size_t>(n - 1)]; }
    Workarea& cur() { return area(current_); }
    // Finds an open workarea by alias (0 when none).
    int areaOfAlias(const std::string& alias, size_t compareLength = 64) const;

    // Opens "file [EXCLUSIVE] [ALIAS name]" in the current workarea after
    // closing what is open there; an empty command only closes.
    bool USE(const std::string& command, uint8_t* buffer = nullptr, uint32_t size = 0);
    // One-shot options for the next USE.
    void setNextOpenReadOnly(bool on) { nextReadOnly_ = on; }
    void setNextOpenAutoFixRecCount(bool on) { nextAutoFix_ = on; }
    // Size of the field-value buffer USE would allocate for a table file.
    uint32_t valueBufferSizeOf(const std::string& file);

    bool CreateDbf(const std::string& fileName, const std::vector<FieldSpec>& fields);
    bool GetDbfRecord(uint32_t k);
    bool PutDbfRecord(uint32_t k);
    bool CloseDbf();
    bool Pack();
    bool Zap();

    uint32_t RecCount();
    uint32_t RecNo();
    uint16_t RecSize();
    int FieldCount();
    void ClearRecord();
    void Scatter();
    void Gather();
    FieldValues values() { return cur().values(); }

    // --- memo --------------------------------------------------------------
    bool CreateMemofile(const std::string& name, uint8_t type, uint32_t blockSize, const std::string& caller);
    uint8_t GetMemoType();
    bool CreateBlobDescriptor(int field, bool write);
    int64_t ReadBlobStream(char* buf, size_t n);
    bool WriteBlobStream(const char* buf, size_t n);
    int64_t SeekBlobStream(int64_t offset, SeekOrigin origin);
    bool DestroyBlobDescriptor();
    bool PackMemofile();
    void CloseMemofile();
    // Whole memo text of field n of the current record ("" when none).
    std::string memoText(int field);
    // Stores text as a new memo and puts its block number in the field-value
    // buffer (the record is written by Replace or Append).
    bool setMemoText(int field, const std::string& text);

    // --- cursor (natural order or the controlling index tag) ----------------
    std::string FieldType(int n);
    int FieldLen(int n);
    int FieldDec(int n);
    // Position of field n's value in the field-value buffer (0 = deleted flag).
    int FieldAddress(int n);
    std::string Field(int n);
    int FieldNo(const std::string& name);

    bool GoTop();
    bool GoBottom();
    bool Go(uint32_t k);
    bool SKIP(int n = 1);
    bool dEOF();
    bool dBOF();
    bool SetIgnoreDel(bool on);
    bool Set_Filter_To(const std::string& expression);
    bool Set_While_To(const std::string& expression);
    // Caller-supplied visibility tests (a filter or while function).
    void SetFilterFunction(RecordTest test);
    void SetWhileFunction(RecordTest test);
    bool IsWhileOn();
    // After a filter/while change or a write: moves off a record that no
    // longer satisfies the conditions. True when it moved.
    bool ReestablishConditions();
    // Whether the current record passes the ignore-deleted flag and filter.
    bool isVisible() { return visible(cur()); }
    // Whether the current record satisfies the while condition (true
    // without one).
    bool isInScope() { return whileHolds(cur()); }
    // Positioning used by the dataset's First and Last.
    void SetToBegin();
    void SetToEnd();

    bool Append();
    bool Replace();
    bool DeleteRec();
    bool RecallRec();

    bool Locate(const std::string& fieldSpec, const std::string& text);
    bool Locate(const std::string& fieldSpec, double number);
    bool Locate(const std::string& fieldSpec, bool logical);
    bool Continue();
    std::string Peek(int n, uint32_t k);

    // --- expressions --------------------------------------------------------
    // Compiles against the current workarea; null (and the last error set)
    // on a compile error.
    ExprPtr AssignExpr(const std::string& text);
    Value Evaluate(const CompiledExpr& e);
    int Validate(const std::string& text, bool forKey);
    ExprHost& exprHost();

    // --- locks --------------------------------------------------------------
    bool ALock();
    bool RLock();
    bool IsLocked(uint32_t k);
    // k > 0: that record; -1 the oldest lock; -2 the newest; -3 all.
    bool UnlockRec(int64_t k);
    bool Unlock();

    // --- production index (.mdx) ---------------------------------------------
    // Builds a new index file holding the tags (empty name: the table's name
    // with .mdx). The file is left closed; SetIndexTo opens it.
    bool MakeIndex(const std::vector<TagSpec>& tags, const std::string& indexFile = "");
    bool SetIndexTo(const std::string& indexFile = "");
    bool Set_Order_To(int n);
    int CurrentOrder();
    bool Find(const std::string& key);
    bool FindExact(const std::string& key);
    bool Reindex();
    // Rebuilds the index of workarea area from its stored definitions.
    bool rebuildIndex(int area);
    // Header byte 28: the table has a production index.
    void setProductionIndexFlag(bool on);
    bool productionIndexFlag();
    MdxIndex* mdxIndex();

    // Current date (tests may freeze it).
    CivilDate today() const;
    void setToday(const CivilDate& d) { frozenToday_ = d; }

private:
    friend class EngineAccess;

    bool checkInUse(const char* operation);
    void closeArea(Workarea& wa);
    bool openDbf(Workarea& wa, const std::string& file, bool exclusive, bool readOnly, bool autoFix);
    Status readDescriptors(Workarea& wa, const std::string& file);
    Status readLegacyHeader(Workarea& wa, const std::string& file);
    Status rewriteHeader(Workarea& wa);
    void refreshCount(Workarea& wa);
    Status writeCountToHeader(Workarea& wa);
    bool writeDeletedFlag(uint32_t k, bool deleted);
    bool checkMemoField(int field, const char* tag);
    bool recreateMemo(Workarea& wa);
    // Copies the memos the records refer to into a new memo file beside the
    // old one (synced) and writes their new block numbers into the records.
    bool copyMemosBeside();
    Status reopenMemo(Workarea& wa);
    // Writes the active records into a new table file beside the old one,
    // with its memo and index, and replaces the old files with them.
    Status packBeside(Workarea& wa);
    void releaseAllLocks(Workarea& wa);
    bool lockAttempt(int fd, uint64_t start, uint64_t len);
    bool readAndScatter(uint32_t k);
    bool readStep(Workarea& wa, uint32_t k);
    bool visible(Workarea& wa);
    bool whileHolds(Workarea& wa);
    bool evalCondition(const ExprPtr& expr, const RecordTest& fn);
    void endCondition(Workarea& wa);
    bool setCondition(ExprPtr& slot, RecordTest& fn, const std::string& expression, const char* tag);
    bool runRecoveryHook(Workarea& wa);
    void setToEdge(bool end);
    bool locateFrom(uint32_t start);
    bool AddIndexTag(mdx::MdxFile& file, const TagSpec& tag);
    // Builds an index file of tags beside path (see replacementOf), synced
    // and closed.
    bool buildIndexFile(const std::vector<TagSpec>& tags, const std::string& path);
    bool findKey(const std::string& key, bool exact, const char* tag);
    bool checkField(int n, const char* tag);

    // Index hooks; in natural order these fall back to record numbers.
    bool ordered(const Workarea& wa) const;
    uint32_t idxFirst(Workarea& wa);
    uint32_t idxLast(Workarea& wa);
    uint32_t idxNext(Workarea& wa);
    uint32_t idxPrior(Workarea& wa);
    void idxSync(Workarea& wa);
    bool idxRemoveKeys(Workarea& wa);
    bool idxInsertKeys(Workarea& wa);
    void closeIndex(Workarea& wa);
    bool reopen(Workarea& wa, bool exclusive, const char* tag);
    bool lockMemo(Workarea& wa, const char* tag);
    void unlockMemo(Workarea& wa, const char* tag);
    bool openMemo(Workarea& wa, const std::string& command, uint32_t size);
    std::string memoFileName(const Workarea& wa) const;
    void report(uint16_t code);

    std::vector<Workarea> areas_;
    int current_ = 1;
    uint16_t errorCode_ = 0;
    std::string errorDetail_;
    ErrorHandler handler_;
    bool nextReadOnly_ = false;
    bool nextAutoFix_ = false;
    CivilDate frozenToday_{};
    std::unique_ptr<ExprHost> exprHost_;

    struct LocateState {
        int field = 0;
        std::string text;
        bool nocase = false, exact = false, contained = false;
    } locate_;
};

// Whole records held by a table file of size bytes.
uint32_t recordsInFile(int fd, uint64_t size, uint16_t headerLength, uint16_t recordLength);
// "name" plus ext when the name (after its directory) has no extension.
std::string withDefaultExtension(const std::string& file, const std::string& ext);
// The file beside a table with another extension, following its case.
std::string companionFile(const std::string& table, const std::string& ext);

}  // namespace engine
