// The table catalogue: every table of the business database and of the
// settings, with its file name, directory, fields in order, index tags in
// order and the flags of its dataset component. This is the one place where
// a layout is declared; dataset components, the maintenance functions and
// `raktar-db init` all take their layouts from here.
//
// Plain C++ without Qt. Widths are the declared ones: a date field is declared
// 10 wide, a logical 1 and a memo 10; the table file stores D, L and M with
// the fixed widths 8, 1 and 10 (storedWidth gives those).
//
// Usage, for a dataset component of the data module (the setter names stand
// for the component's DbfFileName, DbfFields, IndexList, Exclusive and
// HideDeletedRecs properties):
//
//     const data::TableDecl& t = data::table("mszkifej.dbf");
//     // before open: the central or local directory, by t.central()
//     ds.setDbfFileName(centralDir + t.file);
//     ds.setDbfFields(data::dbfFieldsLines(t));          // "KOD,C,10,0", ...
//     ds.setIndexList(data::indexListLines(t));          // "KOD,F,F,kod", ""
//     ds.setExclusive(t.exclusive);
//     ds.setHideDeletedRecs(t.hideDeleted);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/mdx_index.h"

namespace data {

// The data directory a table lives in. system.dbf and navbeall.dbf are in
// both: the local copy of system.dbf tells a workstation where the central
// database is, that of navbeall.dbf holds its sealed reporting credentials.
enum class Location : uint8_t { Central = 1, Local = 2, CentralAndLocal = 3 };

struct FieldDecl {
    std::string name;  // upper case, at most 10 characters
    char type = 'C';   // C, N, F, D, L or M
    int width = 0;     // as declared (D 10, L 1, M 10)
    int decimals = 0;
};

struct TagDecl {
    std::string name;
    bool descending = false;  // the first flag of an IndexList entry
    bool unique = false;      // the second flag
    std::string key;          // case kept as declared
    std::string forExpr;      // empty: every record
};

struct TableDecl {
    std::string file;  // lower case, with ".dbf"
    Location location = Location::Central;
    std::vector<FieldDecl> fields;
    std::vector<TagDecl> tags;  // in order: set-order n selects tags[n - 1]
    // Flags of the table's shared dataset component (the data module's, or
    // the work-table component of the form that owns a work copy). A form
    // that declares its own component for the table may differ; the settings
    // dialog, for one, shows deleted records of the settings tables.
    bool exclusive = false;
    bool hideDeleted = true;

    bool central() const { return (static_cast<int>(location) & 1) != 0; }
    bool local() const { return (static_cast<int>(location) & 2) != 0; }
    bool hasMemo() const;
    // Field number counted from 1, 0 when the table has no such field.
    int fieldNo(std::string_view name) const;
};

// Every table: master data, documents (header, items, work copy of each
// kind), the settings tables, then the tables of the online invoice
// reporting.
const std::vector<TableDecl>& allTables();
// By file name, case-insensitive, ".dbf" optional; null when unknown.
const TableDecl* findTable(std::string_view file);
// As findTable; throws std::out_of_range for an unknown name.
const TableDecl& table(std::string_view file);

// The three tables of a document kind. Customer orders have no work copy of
// their own: their item form edits ajtetwork.dbf, the offers' work copy.
struct DocumentKind {
    std::string header, items, workCopy;
};
const std::vector<DocumentKind>& documentKinds();

// Width of a field in the table file: 8 for D, 1 for L, 10 for M, else the
// declared width.
int storedWidth(const FieldDecl& f);

// The dataset component's DbfFields: one line per field, "NAME,T,width,dec".
std::vector<std::string> dbfFieldsLines(const TableDecl& t);
// The dataset component's IndexList: two lines per tag, "NAME,F,F,key" (the
// flags T or F) and then the FOR condition.
std::vector<std::string> indexListLines(const TableDecl& t);

// The same layout in the engine's terms (CreateDbf, MakeIndex).
std::vector<engine::FieldSpec> fieldSpecs(const TableDecl& t);
std::vector<engine::TagSpec> tagSpecs(const TableDecl& t);

// Creates the table file (and its memo file) at path, empty, with its
// production index when it has tags and header byte 28 set. Uses a free
// workarea and closes it again. False with the engine's last error set on
// failure. An existing file is overwritten: callers check first.
bool createEmptyTable(engine::Engine& e, const TableDecl& t, const std::string& path);

}  // namespace data
