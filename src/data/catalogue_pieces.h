// Building blocks of the catalogue's declarations, shared by the files that
// declare the table families. Internal to src/data.
#pragma once

#include <string>
#include <vector>

#include "data/catalogue.h"

namespace data::decl {

using Fields = std::vector<FieldDecl>;
using Tags = std::vector<TagDecl>;

// One field per type letter, with the declared widths of D, L and M.
inline FieldDecl C(const char* name, int width) { return {name, 'C', width, 0}; }
inline FieldDecl N(const char* name, int width, int decimals = 0) { return {name, 'N', width, decimals}; }
inline FieldDecl F(const char* name, int width, int decimals = 0) { return {name, 'F', width, decimals}; }
inline FieldDecl D(const char* name) { return {name, 'D', 10, 0}; }
inline FieldDecl L(const char* name) { return {name, 'L', 1, 0}; }
inline FieldDecl M(const char* name) { return {name, 'M', 10, 0}; }

// stem + first .. stem + last, the number zero-padded to digits, each field
// like the model (whose name is ignored).
Fields numbered(const std::string& stem, int first, int last, int digits, const FieldDecl& model);

// Concatenation, so that a layout reads as "base + extras".
Fields operator+(Fields a, const Fields& b);

// The fields with the one of the replacement's name swapped for it (a
// narrower or wider variant of a shared piece). Throws std::logic_error when
// no field has that name: a slip in a declaration.
Fields with(Fields fields, const FieldDecl& replacement);

// An index tag. The SZAM tags (the ranking order of articles and partners)
// are descending; every other tag is ascending; none is unique.
TagDecl tag(const char* name, const char* key);

TableDecl table(std::string file, Location where, Fields fields, Tags tags = {});
inline TableDecl exclusive(TableDecl t) {
    t.exclusive = true;
    return t;
}
inline TableDecl showingDeleted(TableDecl t) {
    t.hideDeleted = false;
    return t;
}

// The families, in catalogue order.
std::vector<TableDecl> masterTables();
std::vector<TableDecl> documentTables();
std::vector<TableDecl> settingsTables();
std::vector<TableDecl> navTables();
std::vector<DocumentKind> documentKindList();

}  // namespace data::decl
