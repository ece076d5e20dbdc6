// The production index open in a workarea: its tags with their compiled
// expressions and positions, the controlling order, and the semaphore that
// coordinates the workstations sharing it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/index_state.h"
#include "engine/mdx_file.h"
#include "engine/mdx_tree.h"
#include "engine/semaphore.h"

namespace engine {

// A tag as the engine declares it (MakeIndex, IndexList).
struct TagSpec {
    std::string name;
    std::string key;
    std::string forExpr;
    bool descending = false;
    bool unique = false;
};

struct IndexTag {
    mdx::TagSlot slot;
    mdx::Anchor anchor;
    ExprPtr key;
    ExprPtr forCond;
    int decimals = 0;
    mdx::Position pos;
    // The current record is not in the tag: pos holds the key after it.
    bool between = false;
};

// The table name an index file of table file records: the upper-cased name
// without directory and extension.
std::string tableNameOf(const std::string& file);

// The stored bytes of a key value for a tag.
std::string keyBytesOf(const mdx::Anchor& a, const Value& v, int decimals);

class MdxIndex final : public IndexState {
public:
    MdxIndex(Engine& e, int area) : e_(e), area_(area) {}
    ~MdxIndex() override;

    int order() const override { return order_; }
    uint32_t first() override;
    uint32_t last() override;
    uint32_t next() override;
    uint32_t prior() override;
    void sync() override;
    bool beginWrite() override;
    bool endWrite() override;
    bool removeKeys() override;
    bool insertKeys() override;
    bool currentKeys(Keys& out) override;
    bool replaceKeys(const Keys& before, const Keys& after, const std::function<bool()>& write) override;
    bool rebuild() override;
    void close() override;

    // Opening: joins the semaphore of a shared table, reads every tag.
    Status open(const std::string& path, bool shared);
    Status setOrder(int n);
    // Index seek on the controlling tag; see Engine::Find.
    bool find(const std::string& text, bool exact);
    std::vector<TagSpec> specs() const;
    // The cheap check at open: the first and the last key of every tag
    // point at records the table file holds. Error 222 when one does not.
    Status checkEnds();
    // Set by find when the record a key led to does not carry that key (or
    // is past the end of the file): the index is damaged. The text says
    // where.
    const std::string& damage() const { return damage_; }

    mdx::MdxFile file;
    std::vector<IndexTag> tags;

    // The key of the current record for a tag, and its FOR condition.
    Status keyOf(IndexTag& t, std::string& key);
    bool forHolds(IndexTag& t);

private:
    IndexTag* controlling() { return order_ > 0 ? &tags[static_cast<size_t>(order_ - 1)] : nullptr; }
    Status loadTags();
    Status refreshIfChanged(bool changed);
    bool beginRead();
    void endRead();
    bool fail(Status s);
    uint32_t result(IndexTag& t, const Status& s);
    Status syncTag(IndexTag& t);

    Engine& e_;
    int area_;
    int order_ = 0;
    bool shared_ = false;
    std::unique_ptr<Semaphore> sem_;
    std::string damage_;
};

}  // namespace engine
