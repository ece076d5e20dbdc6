// The catalogue's registry, look-up and the layouts in the forms the dataset
// component and the engine take; the building blocks of the declarations.
#include "data/catalogue.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "data/catalogue_pieces.h"

namespace data {

// A table needs a memo file when any of its fields has type 'M'.
bool TableDecl::hasMemo() const {
    return std::any_of(fields.begin(), fields.end(), [](const FieldDecl& f) { return f.type == 'M'; });
}

// Positions are 1-based, with 0 for a missing name: for fields KOD, NEV, "NEV" gives 2. The
// comparison is exact, case included.
int TableDecl::fieldNo(std::string_view name) const {
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == name) return static_cast<int>(i + 1);
    return 0;
}

const std::vector<TableDecl>& allTables() {
    // Built once, on first use: the master tables come first, then the document, settings and
    // navigation families in that order, each moved in.
    static const std::vector<TableDecl> tables = [] {
        std::vector<TableDecl> all = decl::masterTables();
        for (auto family : {decl::documentTables, decl::settingsTables, decl::navTables})
            for (TableDecl& t : family()) all.push_back(std::move(t));
        return all;
    }();
    return tables;
}

const std::vector<DocumentKind>& documentKinds() {
    static const std::vector<DocumentKind> kinds = decl::documentKindList();
    return kinds;
}

// The name is lowercased and given ".dbf" when it does not end in it: "ITJSZTJ" and "Valutak.DBF"
// both match "itjsztj.dbf" and "valutak.dbf" styles; an unknown name gives nullptr.
const TableDecl* findTable(std::string_view file) {
    std::string want;
    for (char ch : file) want += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (want.size() < 4 || want.compare(want.size() - 4, 4, ".dbf") != 0) want += ".dbf";
    for (const TableDecl& t : allTables())
        if (t.file == want) return &t;
    return nullptr;
}

// The throwing form of findTable: a missing table raises out_of_range naming the file.
const TableDecl& table(std::string_view file) {
    const TableDecl* t = findTable(file);
    if (!t) throw std::out_of_range("no table " + std::string(file) + " in the catalogue");
    return *t;
}

// Dates, logicals and memo pointers have a fixed width whatever the declaration says (D 8, L 1, M
// 10); other types use their declared width.
int storedWidth(const FieldDecl& f) {
    switch (f.type) {
        case 'D':
            return 8;
        case 'L':
            return 1;
        case 'M':
            return 10;
        default:
            return f.width;
    }
}

// One line per field in declaration order, e.g. "ADOSZAM,C,13,0"; the declared width is written,
// not storedWidth.
std::vector<std::string> dbfFieldsLines(const TableDecl& t) {
    std::vector<std::string> lines;
    for (const FieldDecl& f : t.fields)
        lines.push_back(f.name + "," + f.type + "," + std::to_string(f.width) + "," + std::to_string(f.decimals));
    return lines;
}

// Two lines per tag: "name,descending,unique,key" with T/F flags, then the filter expression on a
// line of its own, which may be empty. Example: a descending, non-unique tag SZAM on SZAM gives
// "SZAM,T,F,SZAM".
std::vector<std::string> indexListLines(const TableDecl& t) {
    std::vector<std::string> lines;
    for (const TagDecl& g : t.tags) {
        lines.push_back(g.name + (g.descending ? ",T," : ",F,") + (g.unique ? "T," : "F,") + g.key);
        lines.push_back(g.forExpr);
    }
    return lines;
}

// Same fields, in the same order, as the engine's field specifications.
std::vector<engine::FieldSpec> fieldSpecs(const TableDecl& t) {
    std::vector<engine::FieldSpec> specs;
    for (const FieldDecl& f : t.fields) specs.push_back({f.name, f.type, f.width, f.decimals});
    return specs;
}

// One engine tag specification per declared tag, in declaration order.
std::vector<engine::TagSpec> tagSpecs(const TableDecl& t) {
    std::vector<engine::TagSpec> specs;
    for (const TagDecl& g : t.tags) specs.push_back({g.name, g.key, g.forExpr, g.descending, g.unique});
    return specs;
}

namespace decl {

// Zero-pads each number to the given number of digits: stem "AR" from 1 to 3 with 2 digits gives
// AR01, AR02, AR03. Longer numbers are not cut, and first > last gives none.
Fields numbered(const std::string& stem, int first, int last, int digits, const FieldDecl& model) {
    Fields out;
    for (int i = first; i <= last; ++i) {
        std::string number = std::to_string(i);
        while (static_cast<int>(number.size()) < digits) number.insert(0, 1, '0');
        FieldDecl f = model;
        f.name = stem + number;
        out.push_back(std::move(f));
    }
    return out;
}

// Appends b after a; duplicate names are not checked.
Fields operator+(Fields a, const Fields& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Replaces the first field with the same name and keeps its position; an absent name throws
// logic_error.
Fields with(Fields fields, const FieldDecl& replacement) {
    auto it =
        std::find_if(fields.begin(), fields.end(), [&](const FieldDecl& f) { return f.name == replacement.name; });
    if (it == fields.end()) throw std::logic_error("catalogue: no field " + replacement.name + " to replace");
    *it = replacement;
    return fields;
}

// SZAM of articles and partners is the counter of the rankings, listed
// highest first; it is zero in most records, so the tag is not unique.
TagDecl tag(const char* name, const char* key) {
    TagDecl t;
    t.name = name;
    t.key = key;
    t.descending = t.name == "SZAM";
    return t;
}

// Packs the pieces into a declaration; nothing is checked here.
TableDecl table(std::string file, Location where, Fields fields, Tags tags) {
    TableDecl t;
    t.file = std::move(file);
    t.location = where;
    t.fields = std::move(fields);
    t.tags = std::move(tags);
    return t;
}

}  // namespace decl
}  // namespace data
