/*
 * Opens a workarea's production index and serves its tags to the engine: open and loadTags compile
 * each tag's key and FOR expressions from the stored anchors and reject a file whose anchors and
 * expressions disagree. Every movement, seek and key change builds a short-lived mdx::TagTree over
 * the shared MdxFile and one tag's anchor; the controlling tag is tags[order_ - 1], and order_ 0
 * means natural order. On a shared table, each operation runs between beginRead/endRead or
 * beginWrite/endWrite on the semaphore, and a change by another station rereads the header and
 * anchors before the tree is used. Failures go through fail, which records them and throws when
 * immediate reporting is off.
 */
#include "engine/mdx_index.h"

#include <cstdio>

#include "engine/file_io.h"
#include "engine/latin2.h"
#include "engine/record_codec.h"

namespace engine {

MdxIndex::~MdxIndex() { close(); }

// Returns false so that callers can write "return fail(s)"; with reporting off it throws instead
// and never returns.
bool MdxIndex::fail(Status s) {
    e_.fail(s);
    // With reporting switched off, index failures raise so that callers such
    // as the dataset's index handling can catch them.
    if (!e_.settings.reportImmediately) throw EMorvanError(s.code, combinedErrorText(s.code, s.detail));
    return false;
}

// Closing twice is harmless: the early return covers a file and semaphore that are already gone.
// Flush and logout errors are recorded with e_.fail directly, so closing never throws.
void MdxIndex::close() {
    if (!file.isOpen() && !sem_) return;
    // Nodes an exclusive table's index still holds back are written now.
    Status flushed = file.isOpen() ? file.flush() : Status{};
    file.close();
    if (!flushed) e_.fail(flushed);
    tags.clear();
    order_ = 0;
    if (sem_) {
        Status s = sem_->logout();
        sem_.reset();
        if (!s) e_.fail(s);
    }
}

// A C key is padded with spaces or cut to the key length; with keyLength 10, "ABC" becomes "ABC"
// followed by 7 spaces. D keys go through dateKey, and every other type (N, F) is packed with the
// tag's decimals.
std::string keyBytesOf(const mdx::Anchor& a, const Value& v, int decimals) {
    switch (a.keyType) {
        case 'C': {
            std::string key = v.text;
            key.resize(a.keyLength, ' ');
            return key;
        }
        case 'D': return mdx::dateKey(v.number);
        default: return mdx::packValue(v.number, decimals);
    }
}

// The semaphore login comes before the file is opened; if the login fails, sem_ is dropped, so
// close has nothing to log out.
Status MdxIndex::open(const std::string& path, bool shared) {
    shared_ = shared;
    Workarea& wa = e_.area(area_);
    if (!fileIo().exists(path)) return {2, "SetIndexTo(" + path + ")"};
    if (shared) {
        sem_ = std::make_unique<Semaphore>(wa.fd, wa.fileName, area_);
        bool changed = false;
        Status s = sem_->login(changed);
        if (!s) {
            sem_.reset();
            return s;
        }
    }
    Status s = file.open(path, wa.readOnly);
    // No one else reads the index of an exclusive table: its node writes
    // are held back and written together.
    file.setWriteBack(!shared && !wa.readOnly);
    if (!s) return s.code == 2 ? Status{2, "SetIndexTo(" + path + ")"} : s;
    file.setShared(wa.shared());
    // An index written for another table would serve wrong record numbers.
    const std::string owner = UpperStr(file.tableName()), table = UpperStr(tableNameOf(wa.fileName));
    // Only the first 16 characters are compared, because the header's name field holds 16 bytes.
    // An empty stored name is accepted.
    if (!owner.empty() && owner != table.substr(0, 16))
        return {err::CorruptedIndex, "Unable to open index: " + path + " (it was built for table " + owner +
                                         ", not " + table + ")"};
    s = loadTags();
    if (!s) return s;
    // A file with tags opens with its first tag controlling.
    order_ = tags.empty() ? 0 : 1;
    return {};
}

// On any failure it returns at once, leaving tags holding only the tags read so far.
Status MdxIndex::loadTags() {
    Workarea& wa = e_.area(area_);
    tags.clear();
    const std::string name = file.path();
    for (const mdx::TagSlot& slot : file.tagSlots()) {
        IndexTag t;
        t.slot = slot;
        Status s = file.readAnchor(slot.headerBlock, t.anchor);
        if (!s) return s;
        const Status bad{err::CorruptedIndex, "Invalid dBASE key expression or corrupted index file " + name};
        if (!t.anchor.decode()) return bad;
        CompileResult key = compileExpr(t.anchor.keyExpr, e_.exprHost());
        if (!key.expr) return bad;
        char type = static_cast<char>(exprType(*key.expr));
        // C and D anchors need an expression of exactly that type; N and F anchors accept any
        // other type. For example, an 'N' anchor with a C expression gives false != true and is
        // rejected.
        if ((t.anchor.keyType == 'C') != (type == 'C') || (t.anchor.keyType == 'D') != (type == 'D')) return bad;
        t.key = std::move(key.expr);
        if (!t.anchor.forExpr.empty()) {
            CompileResult cond = compileExpr(t.anchor.forExpr, e_.exprHost());
            if (!cond.expr || exprType(*cond.expr) != ValueType::L) return bad;
            t.forCond = std::move(cond.expr);
        }
        t.decimals = exprDecimals(*t.key);
        // The key is evaluated on the record in the buffer, so the length check is only possible
        // when the table has records.
        if (t.anchor.keyType == 'C' && wa.recCount > 0) {
            ExprError err;
            Value v = evaluateExpr(*t.key, e_.exprHost(), err);
            if (v.text.size() != t.anchor.keyLength)
                return {err::InvalidSize, "Incorrect key length: Must be 1 to 100. " + name};
        }
        tags.push_back(std::move(t));
    }
    return {};
}

// An evaluation error is returned as a Status; otherwise the value is turned into stored bytes
// with the tag's decimals.
Status MdxIndex::keyOf(IndexTag& t, std::string& key) {
    ExprError err;
    Value v = evaluateExpr(*t.key, e_.exprHost(), err);
    if (err.code != 0) return {err.code, err.detail};
    key = keyBytesOf(t.anchor, v, t.decimals);
    return {};
}

// A tag without a FOR condition takes every record. An evaluation error is not reported here; only
// the value's logical field is used.
bool MdxIndex::forHolds(IndexTag& t) {
    if (!t.forCond) return true;
    ExprError err;
    return evaluateExpr(*t.forCond, e_.exprHost(), err).logical;
}

// --- coordination with other workstations -----------------------------------

Status MdxIndex::refreshIfChanged(bool changed) {
    // Nothing is reread when the semaphore saw no change since this station's last access.
    if (!changed) return {};
    // Another station changed the index: reread the header and the anchors,
    // then find the key the controlling tag was on again.
    Status s = file.reload();
    // The loop checks s first, so a failed reload skips every anchor, and the first bad anchor
    // stops the rest.
    for (IndexTag& t : tags) {
        if (!s) break;
        s = file.readAnchor(t.slot.headerBlock, t.anchor);
        if (s && !t.anchor.decode()) s = {err::CorruptedIndex, "Unable to open index: " + file.path()};
    }
    if (!s) return s;
    IndexTag* t = controlling();
    // Without a current item, the path is cleared so that the next movement starts from the root.
    if (!t || !t->pos.onItem()) {
        if (t) t->pos.path.clear();
        return {};
    }
    std::string key = t->pos.key;
    uint32_t rec = t->pos.recNo;
    mdx::TagTree tree(file, t->anchor);
    bool found = false;
    // The exact key and record are looked for first. If that entry is gone, the tree is positioned
    // on the next key and marked between, so that next reports that key rather than skipping it.
    s = tree.findRecord(key, rec, t->pos, found);
    if (s && !found) {
        s = tree.seek(key, t->anchor.keyLength, t->pos);
        t->between = true;
    }
    return s;
}

// An exclusive table has no semaphore, and reading needs no coordination.
bool MdxIndex::beginRead() {
    if (!sem_) return true;
    bool changed = false;
    Status s = sem_->beginRead(changed);
    if (s) s = refreshIfChanged(changed);
    return s ? true : fail(s);
}

void MdxIndex::endRead() {
    if (!sem_) return;
    Status s = sem_->endRead();
    if (!s) fail(s);
}

bool MdxIndex::beginWrite() {
    if (!sem_) return true;
    bool changed = false;
    Status s = sem_->beginWrite(changed);
    if (s) s = refreshIfChanged(changed);
    return s ? true : fail(s);
}

bool MdxIndex::endWrite() {
    if (!sem_) return true;
    Status s = sem_->endWrite();
    return s ? true : fail(s);
}

// --- movement ------------------------------------------------------------------

uint32_t MdxIndex::result(IndexTag& t, const Status& s) {
    // Answers 0 both on failure and when the position has run off either end of the tag.
    if (!s) {
        fail(s);
        return 0;
    }
    return t.pos.onItem() ? t.pos.recNo : 0;
}

uint32_t MdxIndex::first() {
    IndexTag* t = controlling();
    if (!t || !beginRead()) return 0;
    t->between = false;
    mdx::TagTree tree(file, t->anchor);
    uint32_t r = result(*t, tree.first(t->pos));
    endRead();
    return r;
}

uint32_t MdxIndex::last() {
    IndexTag* t = controlling();
    if (!t || !beginRead()) return 0;
    t->between = false;
    mdx::TagTree tree(file, t->anchor);
    uint32_t r = result(*t, tree.last(t->pos));
    endRead();
    return r;
}

uint32_t MdxIndex::next() {
    IndexTag* t = controlling();
    if (!t || !beginRead()) return 0;
    mdx::TagTree tree(file, t->anchor);
    Status s;
    // When between, pos already holds the key after the current record, so next only reports it
    // instead of stepping past it.
    if (t->between) t->between = false;
    else s = tree.next(t->pos);
    uint32_t r = result(*t, s);
    endRead();
    return r;
}

uint32_t MdxIndex::prior() {
    IndexTag* t = controlling();
    if (!t || !beginRead()) return 0;
    // From a between position, stepping back from the key after the record lands on the key before
    // it.
    t->between = false;
    mdx::TagTree tree(file, t->anchor);
    uint32_t r = result(*t, tree.prior(t->pos));
    endRead();
    return r;
}

// Finds the controlling tag's position for the workarea's current record. A record number outside
// 1..recCount leaves the tag at its end.
Status MdxIndex::syncTag(IndexTag& t) {
    Workarea& wa = e_.area(area_);
    t.between = false;
    mdx::TagTree tree(file, t.anchor);
    if (wa.recNo < 1 || wa.recNo > wa.recCount) {
        t.pos = mdx::Position{};
        t.pos.atEnd = true;
        return {};
    }
    std::string key;
    Status s = keyOf(t, key);
    if (!s) return s;
    bool found = false;
    if (forHolds(t)) {
        s = tree.findRecord(key, wa.recNo, t.pos, found);
        if (!s || found) return s;
    }
    s = tree.seek(key, t.anchor.keyLength, t.pos);
    if (!s) return s;
    // keyThere means the key is in the tag, compared in the tag's own order, but not for this
    // record.
    bool keyThere = t.pos.onItem() && tree.order()(t.pos.key, key) == 0;
    // A record outside the FOR condition, or a duplicate left out of a unique
    // tag, stands just before the keys that follow it.
    if (!forHolds(t) || (t.anchor.unique && keyThere)) {
        t.between = true;
        return {};
    }
    std::string shown = TrimStr(t.anchor.keyType == 'C' ? key : std::string());
    const std::string where = file.path() + " [tag: " + t.slot.name + "]";
    // The two errors tell apart a key missing altogether from a key present only for other
    // records. Only C keys are shown in the text.
    if (!keyThere)
        return {err::BeyondRange, "Key: \"" + shown + "\" not in index: " + where + ". [SyncIndex-1] Record: " +
                                      std::to_string(wa.recNo)};
    return {err::BeyondRange, "Record with key: \"" + shown + "\" not in index: " + where + ". [SyncIndex-2]"};
}

void MdxIndex::sync() {
    IndexTag* t = controlling();
    if (!t || !beginRead()) return;
    Status s = syncTag(*t);
    endRead();
    if (!s) fail(s);
}

// When beginRead fails, the failure has already been recorded or thrown by fail, so an empty
// Status is returned.
Status MdxIndex::setOrder(int n) {
    order_ = n;
    if (n == 0) return {};
    if (!beginRead()) return {};
    Status s = syncTag(tags[static_cast<size_t>(n - 1)]);
    endRead();
    return s;
}

// --- key maintenance ---------------------------------------------------------

bool MdxIndex::removeKeys() {
    // The keys come from the record buffer, so what is removed is the key of the values the buffer
    // holds now. Tags whose FOR condition rejects the record are skipped.
    Workarea& wa = e_.area(area_);
    for (IndexTag& t : tags) {
        if (!forHolds(t)) continue;
        std::string key;
        Status s = keyOf(t, key);
        bool removed = false;
        mdx::TagTree tree(file, t.anchor);
        if (s) s = tree.remove(key, wa.recNo, removed);
        if (!s) return fail(s);
    }
    return true;
}

// Yields one entry per tag, with nullopt where the FOR condition rejects the record. replaceKeys
// compares these entries tag by tag.
bool MdxIndex::currentKeys(Keys& out) {
    out.assign(tags.size(), std::nullopt);
    for (size_t i = 0; i < tags.size(); ++i) {
        if (!forHolds(tags[i])) continue;
        std::string key;
        Status s = keyOf(tags[i], key);
        if (!s) return fail(s);
        out[i] = std::move(key);
    }
    return true;
}

// When the key lists do not match the tags, the record is only written and no key is touched.
bool MdxIndex::replaceKeys(const Keys& before, const Keys& after, const std::function<bool()>& write) {
    Workarea& wa = e_.area(area_);
    if (before.size() != tags.size() || after.size() != tags.size()) return write();
    std::vector<size_t> added;
    auto takeBack = [&] {
        for (size_t i : added) {
            bool removed = false;
            mdx::TagTree(file, tags[i].anchor).remove(*after[i], wa.recNo, removed);
        }
    };
    // The new keys first: until the record is written it is found through
    // its old key, and through the new one afterwards.
    for (size_t i = 0; i < tags.size(); ++i) {
        // Tags whose key did not change, and tags the record leaves because its FOR condition now
        // fails, get nothing new.
        if (before[i] == after[i] || !after[i]) continue;
        mdx::TagTree tree(file, tags[i].anchor);
        bool present = false;
        Status s;
        // In a unique tag an existing key is not inserted, and it stays out of added, so takeBack
        // never removes another record's entry.
        if (tags[i].anchor.unique) s = tree.contains(*after[i], present);
        if (s && !present) s = tree.insert(*after[i], wa.recNo, nullptr);
        if (!s) {
            takeBack();
            return fail(s);
        }
        if (!present) added.push_back(i);
    }
    if (!write()) {
        takeBack();
        return false;
    }
    for (size_t i = 0; i < tags.size(); ++i) {
        // Old keys are removed only after the write succeeded; a failed removal at this point is
        // reported but leaves the new keys in place.
        if (before[i] == after[i] || !before[i]) continue;
        bool removed = false;
        Status s = mdx::TagTree(file, tags[i].anchor).remove(*before[i], wa.recNo, removed);
        if (!s) return fail(s);
    }
    // Keys moved, so the controlling tag's position is found again from the written record.
    if (IndexTag* c = controlling()) {
        Status s = syncTag(*c);
        if (!s) return fail(s);
    }
    return true;
}

// Adds the current record's key to every tag whose FOR condition holds. For the controlling tag it
// asks insert where the key went, to avoid a second search.
bool MdxIndex::insertKeys() {
    Workarea& wa = e_.area(area_);
    IndexTag* c = controlling();
    // Where the new key of the controlling tag went, when that is known
    // without searching again.
    mdx::Position placed;
    bool known = false;
    std::vector<std::pair<IndexTag*, std::string>> done;
    for (IndexTag& t : tags) {
        if (!forHolds(t)) continue;
        std::string key;
        Status s = keyOf(t, key);
        mdx::TagTree tree(file, t.anchor);
        bool present = false;
        if (s && t.anchor.unique) s = tree.contains(key, present);
        if (s && !present) {
            s = tree.insert(key, wa.recNo, &t == c ? &placed : nullptr);
            // The position counts only if insert succeeded and actually filled in a path.
            known = known || (&t == c && s && !placed.path.empty());
        }
        if (!s) {
            // Take back what this record already put in other tags.
            for (auto& [tag, k] : done) {
                bool removed = false;
                mdx::TagTree undo(file, tag->anchor);
                // A failed undo replaces the original error with an internal one, because the tags
                // no longer agree.
                if (!undo.remove(k, wa.recNo, removed))
                    s = {err::Internal, "Index file corrupted. " + file.path() + " [tag: " + tag->slot.name +
                                            "] [AppendNewKey]"};
            }
            return fail(s);
        }
        if (!present) done.emplace_back(&t, key);
    }
    if (c && known) {
        c->pos = std::move(placed);
        c->between = false;
    } else if (c) {
        Status s = syncTag(*c);
        if (!s) return fail(s);
    }
    return true;
}

// The tag list as declared, rebuilt from the slots and anchors.
std::vector<TagSpec> MdxIndex::specs() const {
    std::vector<TagSpec> out;
    for (const IndexTag& t : tags)
        out.push_back({t.slot.name, t.anchor.keyExpr, t.anchor.forExpr, t.anchor.descending(), t.anchor.unique});
    return out;
}

bool MdxIndex::rebuild() { return e_.rebuildIndex(area_); }

}  // namespace engine

namespace engine {

// The End guard runs endRead on every return after a successful beginRead.
Status MdxIndex::checkEnds() {
    Workarea& wa = e_.area(area_);
    // Other workstations' writes wait while the keys are read.
    if (!beginRead()) return {e_.errorCode() ? e_.errorCode() : err::Internal, e_.errorDetail()};
    struct End {
        MdxIndex& i;
        ~End() { i.endRead(); }
    } end{*this};
    // A failed size query counts as an empty table, so any key at all is reported.
    const int64_t size = fileIo().size(wa.fd);
    const uint32_t held = recordsInFile(wa.fd, size < 0 ? 0 : static_cast<uint64_t>(size), wa.headerLength,
                                        wa.recordLength);
    for (IndexTag& t : tags) {
        mdx::TagTree tree(file, t.anchor);
        for (bool last : {false, true}) {
            mdx::Position p;
            Status s = last ? tree.last(p) : tree.first(p);
            if (!s) return s;
            // For example, with held 100, a last key pointing at record 101, or any key pointing
            // at record 0, is damage.
            if (p.onItem() && (p.recNo == 0 || p.recNo > held))
                return {err::CorruptedIndex, "Index file damaged: " + file.path() + " [tag: " + t.slot.name +
                                                 "] has a key of record " + std::to_string(p.recNo) + ", the table holds " +
                                                 std::to_string(held) + " records"};
        }
    }
    return {};
}

// Seeks the controlling tag. A C key sought without exact compares only the text's length: "SM" on
// a 10-byte key compares 2 bytes. An unparsable date seeks the empty date, and numbers are packed
// with the tag's decimals.
bool MdxIndex::find(const std::string& text, bool exact) {
    IndexTag* t = controlling();
    Workarea& wa = e_.area(area_);
    damage_.clear();
    if (!t || !beginRead()) return false;
    std::string key;
    size_t compareLength = t->anchor.keyLength;
    switch (t->anchor.keyType) {
        case 'C':
            if (exact) {
                key = text;
                key.resize(t->anchor.keyLength, ' ');
            } else {
                compareLength = std::min<size_t>(text.size(), t->anchor.keyLength);
                key = text.substr(0, compareLength);
            }
            break;
        case 'D': {
            CivilDate d;
            key = mdx::dateKey(parseDateText(text, e_.settings.dateFormat, d) ? dayNumber(d.year, d.month, d.day)
                                                                                : kEmptyDate);
            break;
        }
        default: key = mdx::packValue(parseStoredNumber(text), t->decimals); break;
    }
    mdx::TagTree tree(file, t->anchor);
    t->between = false;
    Status s = tree.seek(key, compareLength, t->pos);
    // Records that are not visible are passed over. A key whose record
    // cannot be read is a failed search, whatever the buffer still holds.
    bool unreadable = false;
    const int64_t size = fileIo().size(wa.fd);
    const uint32_t held = recordsInFile(wa.fd, size < 0 ? 0 : static_cast<uint64_t>(size), wa.headerLength,
                                        wa.recordLength);
    // Moves forward past records that are not visible. It stops at the first visible record, or at
    // the first key whose record is missing or does not carry that key, in which case damage_ says
    // why.
    while (s && t->pos.onItem()) {
        const uint32_t rec = t->pos.recNo;
        if (rec == 0 || rec > held) {
            damage_ = "the key of tag " + t->slot.name + " points to record " + std::to_string(rec) +
                      ", past the last record (" + std::to_string(held) + ")";
            unreadable = true;
            break;
        }
        if (!e_.GetDbfRecord(rec)) {
            unreadable = true;
            break;
        }
        e_.Scatter();
        // The record a key leads to must carry that key: a stale key of a
        // damaged index would hand over another record.
        std::string carried;
        if (!forHolds(*t) || !keyOf(*t, carried) || tree.order()(carried, t->pos.key) != 0) {
            damage_ = "the key of tag " + t->slot.name + " points to record " + std::to_string(rec) +
                      ", which does not carry it";
            unreadable = true;
            break;
        }
        if (e_.isVisible()) break;
        s = tree.next(t->pos);
    }
    endRead();
    if (!s) return fail(s);
    // Found means a readable, visible record whose key matches the sought key over compareLength
    // bytes.
    bool found = !unreadable && t->pos.onItem() &&
                 tree.order()(std::string_view(t->pos.key).substr(0, compareLength),
                              std::string_view(key).substr(0, compareLength)) == 0;
    if (found) {
        wa.bof = wa.eof = false;
        return true;
    }
    // A failed search leaves the workarea past its last record, with an empty buffer, eof set and
    // the tag at its end.
    wa.recNo = wa.recCount + 1;
    e_.ClearRecord();
    wa.eof = true;
    wa.bof = false;
    t->pos = mdx::Position{};
    t->pos.atEnd = true;
    return false;
}

}  // namespace engine
