// The catalogue's declarations: the rules every table follows, the shared
// document layouts, and facts that a slip in one line would break.
#include "data/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace data {
namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    // Compares the last tail.size() characters, and is false when s is shorter than tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<std::string> names(const std::vector<FieldDecl>& fields) {
    std::vector<std::string> out;
    for (const FieldDecl& f : fields) out.push_back(f.name);
    return out;
}

TEST(Catalogue, EveryTableFollowsTheFileAndFieldRules) {
    std::set<std::string> files;
    for (const TableDecl& t : allTables()) {
        SCOPED_TRACE(t.file);
        // insert's .second is false for a name already in the set, which marks a duplicate.
        EXPECT_TRUE(files.insert(t.file).second) << "declared twice";
        EXPECT_TRUE(endsWith(t.file, ".dbf"));
        // File names have no uppercase ASCII letters; field names, below, have no lowercase ones
        // and at most 10 characters.
        EXPECT_TRUE(std::none_of(t.file.begin(), t.file.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
        std::set<std::string> fieldNames;
        for (const FieldDecl& f : t.fields) {
            SCOPED_TRACE(f.name);
            EXPECT_TRUE(fieldNames.insert(f.name).second) << "field declared twice";
            EXPECT_LE(f.name.size(), 10u);
            EXPECT_TRUE(std::none_of(f.name.begin(), f.name.end(), [](char c) { return c >= 'a' && c <= 'z'; }));
            // Each type must be one of C, N, F, D, L or M; any other stops the whole test.
            ASSERT_NE(std::string("CNFDLM").find(f.type), std::string::npos);
            // D and M are declared 10 wide and L 1 wide, and only N and F may carry decimals.
            if (f.type == 'D' || f.type == 'M') {
                EXPECT_EQ(f.width, 10);
            }
            if (f.type == 'L') {
                EXPECT_EQ(f.width, 1);
            }
            if (f.type != 'N' && f.type != 'F') {
                EXPECT_EQ(f.decimals, 0);
            }
        }
        std::set<std::string> tagNames;
        for (const TagDecl& g : t.tags) {
            EXPECT_TRUE(tagNames.insert(g.name).second) << "tag declared twice: " << g.name;
            EXPECT_LE(g.name.size(), 10u);
        }
    }
    // 52 distinct table files in all.
    EXPECT_EQ(files.size(), 52u);
}

// Work copies sit in the local directory, everything else in the central
// one; system.dbf and navbeall.dbf are in both.
TEST(Catalogue, LocationFollowsTheFileName) {
    for (const TableDecl& t : allTables()) {
        SCOPED_TRACE(t.file);
        // A work copy is any file ending in "tetwork.dbf", plus bizfej_work.dbf, and is local
        // only. system.dbf and navbeall.dbf are both local and central, and every other table is
        // central only.
        const bool work = endsWith(t.file, "tetwork.dbf") || t.file == "bizfej_work.dbf";
        EXPECT_EQ(t.local(), work || t.file == "system.dbf" || t.file == "navbeall.dbf");
        EXPECT_EQ(t.central(), !work);
    }
}

TEST(Catalogue, FieldCountsPerTable) {
    // clang-format off
    const std::vector<std::pair<const char*, size_t>> counts{
        {"cikktorzs", 81}, {"focsoportok", 32}, {"ugyfelek", 64}, {"uzletkotok", 25},
        {"varosok", 7}, {"megyek", 5}, {"valutak", 8}, {"itjsztj", 5},
        {"naptar1", 4}, {"afakod", 3}, {"keszlet", 20}, {"forg100", 14},
        {"dr_tet", 19}, {"mszkifej", 61}, {"mktet", 41}, {"mktetwork", 39},
        {"elolegfej", 44}, {"elolegtet", 29}, {"elolegtetwork", 29}, {"nyugtafej", 50},
        {"nyugtatet", 30}, {"nyugtatetwork", 28}, {"szallkifej", 51}, {"szktet", 40},
        {"szktetwork", 39}, {"ajanlatfej", 47}, {"ajtet", 31}, {"ajtetwork", 29},
        {"vevorendfej", 47}, {"vevorendtet", 29}, {"szallitorendfej", 47}, {"szallitorendtet", 28},
        {"szallitorendtetwork", 26}, {"kulbefej", 47}, {"kbtet", 29}, {"kbtetwork", 26},
        {"gyartmanyfej", 47}, {"gyartmanytet", 28}, {"gyartmanytetwork", 28}, {"gyartasfej", 43},
        {"gyartastet", 23}, {"gyartastetwork", 20}, {"bontasfej", 43}, {"bontastet", 23},
        {"bontastetwork", 20}, {"bizfej_work", 44}, {"system", 44}, {"system1", 9},
        {"system_plus", 61}, {"hang", 4}, {"navbeall", 7}, {"navallapot", 13},
    };
    // clang-format on
    EXPECT_EQ(counts.size(), allTables().size());
    // counts covers every table because its size equals allTables().size(); table takes the name
    // without ".dbf".
    for (const auto& [file, count] : counts) EXPECT_EQ(table(file).fields.size(), count) << file;
}

// Field positions that a shared piece, a variant or a numbered run could
// get wrong.
TEST(Catalogue, FieldsAtTheirPositions) {
    struct Case {
        const char* file;
        int position;
        FieldDecl field;
    };
    const std::vector<Case> cases{
        {"elolegfej", 1, {"KOD", 'C', 10, 0}},
        {"elolegfej", 8, {"SZAMLFT", 'F', 12, 2}},
        {"elolegfej", 9, {"KEDVEZMENY", 'N', 2, 0}},
        {"elolegfej", 29, {"AVIRSZAM", 'C', 4, 0}},
        {"elolegfej", 30, {"MEGJEGYZES", 'M', 10, 0}},
        {"elolegfej", 33, {"AVVAROS", 'C', 30, 0}},
        {"elolegfej", 35, {"LAPTETEL", 'F', 6, 0}},
        {"elolegfej", 41, {"GRAF_SZAML", 'L', 1, 0}},
        {"gyartmanyfej", 3, {"AVKOD", 'C', 11, 0}},
        {"mszkifej", 47, {"SGKOD", 'C', 5, 0}},
        {"mszkifej", 58, {"SZALLITO8", 'C', 10, 0}},
        {"szallkifej", 48, {"SZAMLASZAM", 'C', 10, 0}},
        {"kulbefej", 3, {"AVKOD", 'C', 5, 0}},
        {"kulbefej", 8, {"AFAALAP25", 'N', 12, 2}},
        {"kulbefej", 12, {"KEDVEZMENY", 'N', 2, 0}},
        {"kulbefej", 34, {"AVVAROS", 'C', 20, 0}},
        {"kulbefej", 40, {"VALUTAKOD", 'C', 3, 0}},
        {"kulbefej", 45, {"MEGJEGYZES", 'M', 10, 0}},
        {"gyartasfej", 3, {"AVKOD", 'C', 11, 0}},
        {"bontasfej", 41, {"KESZLET", 'N', 12, 2}},
        {"mktet", 24, {"ERTEK", 'N', 20, 2}},
        {"mktetwork", 24, {"ERTEK", 'N', 20, 4}},
        {"nyugtatetwork", 26, {"AFAERTEK", 'N', 20, 4}},
        {"mktet", 40, {"TEGYSEGAR", 'F', 12, 2}},
        {"mktetwork", 37, {"TEGYSEGAR", 'N', 12, 2}},
        {"szktet", 35, {"KEDVEZMENY", 'F', 5, 2}},
        {"gyartmanytetwork", 5, {"AVKOD", 'C', 11, 0}},
        {"gyartmanytet", 5, {"AVKOD", 'C', 5, 0}},
        {"kbtet", 17, {"ERTEK", 'N', 20, 4}},
        {"kbtet", 23, {"ELADOTT_ME", 'N', 12, 2}},
        {"bontastet", 5, {"AVKOD", 'C', 11, 0}},
        {"cikktorzs", 12, {"SZAM", 'N', 6, 0}},
        {"cikktorzs", 55, {"SZAV_LEJAR", 'D', 10, 0}},
        {"cikktorzs", 79, {"TIZ_AR4", 'C', 1, 0}},
        {"focsoportok", 21, {"ARK_KISKER", 'L', 1, 0}},
        {"ugyfelek", 35, {"KEDV01", 'N', 5, 2}},
        {"ugyfelek", 59, {"KEDV25", 'N', 5, 2}},
        {"ugyfelek", 18, {"SZAM", 'F', 12, 0}},
        {"system", 24, {"NET_UTVONA", 'C', 100, 0}},
        {"system", 32, {"ELOLEG_SZ", 'C', 5, 0}},
        {"system_plus", 50, {"SZOVEG9", 'C', 80, 0}},
        {"system_plus", 61, {"MEMO10", 'C', 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " #" + std::to_string(c.position));
        const TableDecl& t = table(c.file);
        // Positions are 1-based, and this assert keeps the index below inside the field list.
        ASSERT_LE(static_cast<size_t>(c.position), t.fields.size());
        const FieldDecl& f = t.fields[static_cast<size_t>(c.position - 1)];
        EXPECT_EQ(f.name, c.field.name);
        EXPECT_EQ(f.type, c.field.type);
        EXPECT_EQ(f.width, c.field.width);
        EXPECT_EQ(f.decimals, c.field.decimals);
    }
    // fieldNo is 1-based and returns 0 for a name the table lacks, as for SZOVEG8.
    EXPECT_EQ(table("system_plus").fieldNo("SZEVEG3"), 45);
    EXPECT_EQ(table("system_plus").fieldNo("SZOVEG8"), 0);
}

// Today's VAT fields come after each table's older fields, so that an older
// file only lacks fields at its end; the names and types are the ones the
// invoice export reads.
TEST(Catalogue, TodaysVatFieldsComeLast) {
    const FieldDecl base27{"AFAALAP27", 'N', 12, 2}, base18{"AFAALAP18", 'N', 12, 2};
    const FieldDecl rate{"ARFOLYAM", 'N', 12, 4}, code{"AFAKOD", 'C', 8, 0};
    struct Case {
        const char* file;
        std::vector<FieldDecl> last;
    };
    std::vector<Case> cases{
        {"mszkifej", {rate, base27, base18}},
        {"elolegfej", {rate, base27, base18}},
        {"bizfej_work", {rate, base27, base18}},
        {"cikktorzs", {code, {"SZOLGALTAS", 'L', 1, 0}}},
        {"afakod", {{"KOD", 'C', 8, 0}, {"TIPUS", 'C', 1, 0}, {"INDOK", 'C', 200, 0}}},
    };
    // These headers end with just the two base fields; the item tables in the next loop end with
    // AFAKOD.
    for (const char* h : {"nyugtafej", "szallkifej", "ajanlatfej", "vevorendfej", "szallitorendfej", "gyartmanyfej",
                          "kulbefej", "gyartasfej", "bontasfej"})
        cases.push_back({h, {base27, base18}});
    for (const char* items : {"mktet", "mktetwork", "elolegtet", "elolegtetwork", "nyugtatet", "nyugtatetwork",
                              "szktet", "szktetwork", "ajtet", "ajtetwork", "vevorendtet"})
        cases.push_back({items, {code}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto& fields = table(c.file).fields;
        ASSERT_GE(fields.size(), c.last.size());
        for (size_t i = 0; i < c.last.size(); ++i) {
            // Expected fields are matched against the table's tail: of mszkifej's 61 fields,
            // ARFOLYAM, AFAALAP27 and AFAALAP18 must sit at 59, 60 and 61.
            const FieldDecl& f = fields[fields.size() - c.last.size() + i];
            EXPECT_EQ(f.name, c.last[i].name);
            EXPECT_EQ(f.type, c.last[i].type) << f.name;
            EXPECT_EQ(f.width, c.last[i].width) << f.name;
            EXPECT_EQ(f.decimals, c.last[i].decimals) << f.name;
        }
    }
    // The customer's tax number keeps its 11 digits without hyphens.
    EXPECT_EQ(table("mszkifej").fields[static_cast<size_t>(table("mszkifej").fieldNo("AVADOSZAM") - 1)].width, 11);
    // afakod carries a single tag, named KOD.
    ASSERT_EQ(table("afakod").tags.size(), 1u);
    EXPECT_EQ(table("afakod").tags[0].name, "KOD");
}

// Headers and items of a family begin with the family's base fields; the
// variants differ only in the fields they name.
TEST(Catalogue, DocumentLayoutsShareTheirBase) {
    // model is the table whose first baseCount fields every member repeats, position for position.
    struct Family {
        const char* model;
        size_t baseCount;
        std::vector<const char*> members;
    };
    const std::vector<Family> families{
        {"elolegfej",
         41,
         {"bizfej_work", "mszkifej", "nyugtafej", "szallkifej", "ajanlatfej", "vevorendfej", "szallitorendfej",
          "gyartmanyfej"}},
        {"gyartasfej", 40, {"bontasfej", "kulbefej"}},
        {"elolegtet",
         26,
         {"mktet", "mktetwork", "elolegtetwork", "nyugtatet", "nyugtatetwork", "szktet", "szktetwork", "ajtet",
          "ajtetwork", "vevorendtet", "szallitorendtet", "szallitorendtetwork", "gyartmanytet", "gyartmanytetwork"}},
        {"kbtet", 18, {"kbtetwork", "gyartastet", "gyartastetwork", "bontastet", "bontastetwork"}},
    };
    // Fields named here must match only by name and position, while type, width and decimals may
    // differ. For example, ERTEK is N 20,2 in mktet but N 20,4 in mktetwork.
    const std::set<std::string> variants{"AVKOD", "ERTEK", "AFAERTEK"};
    for (const Family& fam : families) {
        const auto& base = table(fam.model).fields;
        for (const char* member : fam.members) {
            SCOPED_TRACE(member);
            const auto& fields = table(member).fields;
            ASSERT_GE(fields.size(), fam.baseCount);
            for (size_t i = 0; i < fam.baseCount; ++i) {
                EXPECT_EQ(fields[i].name, base[i].name) << "#" << i + 1;
                if (!variants.count(fields[i].name)) {
                    EXPECT_EQ(fields[i].type, base[i].type) << fields[i].name;
                    EXPECT_EQ(fields[i].width, base[i].width) << fields[i].name;
                    EXPECT_EQ(fields[i].decimals, base[i].decimals) << fields[i].name;
                }
            }
        }
    }
    // These pairs share their full field name lists, beyond the base as well.
    EXPECT_EQ(names(table("elolegfej").fields), names(table("bizfej_work").fields));
    EXPECT_EQ(names(table("gyartastet").fields), names(table("bontastet").fields));
    EXPECT_EQ(names(table("ajanlatfej").fields), names(table("szallitorendfej").fields));
}

TEST(Catalogue, DocumentKindsAndTheirTags) {
    // Each of the 11 kinds names a header, an item table and a work copy, and all three must
    // exist.
    ASSERT_EQ(documentKinds().size(), 11u);
    for (const DocumentKind& k : documentKinds()) {
        SCOPED_TRACE(k.header);
        const TableDecl* h = findTable(k.header);
        const TableDecl* i = findTable(k.items);
        const TableDecl* w = findTable(k.workCopy);
        ASSERT_TRUE(h && i && w);
        // Headers have a single KOD tag on kod, and item tables have KOD then CIKKSZAM. Work
        // copies have no tags and are local.
        ASSERT_EQ(h->tags.size(), 1u);
        EXPECT_EQ(h->tags[0].name + " " + h->tags[0].key, "KOD kod");
        ASSERT_EQ(i->tags.size(), 2u);
        EXPECT_EQ(i->tags[0].name + " " + i->tags[0].key, "KOD kod");
        EXPECT_EQ(i->tags[1].name + " " + i->tags[1].key, "CIKKSZAM cikkszam");
        EXPECT_TRUE(w->tags.empty());
        EXPECT_TRUE(w->local());
    }
    // The sixth kind reuses ajtetwork.dbf as its work copy; no vevorendtetwork table exists, as
    // LookUpByFileName checks.
    EXPECT_EQ(documentKinds()[5].header, "vevorendfej.dbf");
    EXPECT_EQ(documentKinds()[5].workCopy, "ajtetwork.dbf");
    EXPECT_TRUE(table("bizfej_work").tags.empty());
}

// Only the two SZAM tags carry a flag: the first (descending).
TEST(Catalogue, TagFlags) {
    std::vector<std::string> flagged;
    for (const TableDecl& t : allTables())
        for (size_t n = 0; n < t.tags.size(); ++n) {
            EXPECT_FALSE(t.tags[n].unique) << t.file << " " << t.tags[n].name;
            EXPECT_TRUE(t.tags[n].forExpr.empty());
            // Only descending tags are collected, with their 1-based position. No tag is unique or
            // has a FOR expression.
            if (t.tags[n].descending) flagged.push_back(t.file + " " + std::to_string(n + 1) + " " + t.tags[n].name);
        }
    EXPECT_EQ(flagged, (std::vector<std::string>{"cikktorzs.dbf 3 SZAM", "ugyfelek.dbf 3 SZAM"}));
}

TEST(Catalogue, ComponentFlags) {
    std::set<std::string> exclusive, showingDeleted;
    for (const TableDecl& t : allTables()) {
        if (t.exclusive) exclusive.insert(t.file);
        // A table whose hideDeleted is false shows its deleted records.
        if (!t.hideDeleted) showingDeleted.insert(t.file);
    }
    // Business tables are shared (an exclusive open keeps every other
    // workstation out); only work tables are the program's alone.
    EXPECT_EQ(exclusive, (std::set<std::string>{"bizfej_work.dbf", "kbtetwork.dbf", "gyartastetwork.dbf",
                                                "bontastetwork.dbf", "dr_tet.dbf"}));
    EXPECT_EQ(showingDeleted,
              (std::set<std::string>{"bizfej_work.dbf", "nyugtatet.dbf", "vevorendfej.dbf", "vevorendtet.dbf"}));
}

TEST(Catalogue, LookUpByFileName) {
    EXPECT_EQ(findTable("mszkifej.dbf"), &table("mszkifej"));
    // Lookup ignores letter case and accepts the name without ".dbf"; an empty name or a bare
    // "dbf" finds nothing.
    EXPECT_EQ(findTable("MSZKIFEJ.DBF"), findTable("mszkifej.dbf"));
    EXPECT_EQ(findTable("mszkifej")->file, "mszkifej.dbf");
    EXPECT_EQ(findTable("nincsilyen.dbf"), nullptr);
    EXPECT_EQ(findTable(""), nullptr);
    EXPECT_EQ(findTable("dbf"), nullptr);
    // table throws std::out_of_range for an unknown name, where findTable returns nullptr.
    EXPECT_THROW(table("vevorendtetwork"), std::out_of_range);
}

// The dataset component splits a DbfFields line at exactly three commas and
// reads IndexList two lines per tag.
TEST(Catalogue, DatasetLines) {
    const TableDecl& articles = table("cikktorzs");
    std::vector<std::string> fields = dbfFieldsLines(articles);
    ASSERT_EQ(fields.size(), articles.fields.size());
    // Each line is name,type,width,decimals, so exactly three commas. D is written with its
    // declared width 10, not the stored 8; fields[54] is the 55th field, SZAV_LEJAR.
    for (const std::string& line : fields) EXPECT_EQ(std::count(line.begin(), line.end(), ','), 3) << line;
    EXPECT_EQ(fields[0], "KOD,C,11,0");
    EXPECT_EQ(fields[3], "INFORMACIO,M,10,0");
    EXPECT_EQ(fields[54], "SZAV_LEJAR,D,10,0");
    EXPECT_EQ(fields[38], "ARSZORZO1,N,5,2");

    // Each tag is one line of name, two flags and key, followed by an empty line. The descending
    // SZAM tag is the one with T as its first flag.
    EXPECT_EQ(indexListLines(articles),
              (std::vector<std::string>{"KOD,F,F,KOD", "", "NEV,F,F,UPPER(NEV)", "", "SZAM,T,F,SZAM", ""}));
    // A table without tags yields no lines at all.
    EXPECT_TRUE(indexListLines(table("mktetwork")).empty());

    // tagSpecs turns dr_tet's declarations into engine tags; the fourth key joins three fields
    // with "+".
    std::vector<engine::TagSpec> tags = tagSpecs(table("dr_tet"));
    ASSERT_EQ(tags.size(), 4u);
    EXPECT_EQ(tags[3].name, "SZAMCIKIDO");
    EXPECT_EQ(tags[3].key, "szamlaszam+cikkszam+idokod");
    EXPECT_FALSE(tags[3].descending);
}

TEST(Catalogue, StoredWidths) {
    // Dates are declared 10 wide but stored in 8 bytes, while the other types keep their declared
    // width.
    EXPECT_EQ(storedWidth({"DATUM", 'D', 10, 0}), 8);
    EXPECT_EQ(storedWidth({"SZURO", 'L', 1, 0}), 1);
    EXPECT_EQ(storedWidth({"INFORMACIO", 'M', 10, 0}), 10);
    EXPECT_EQ(storedWidth({"KESZLET", 'N', 20, 4}), 20);
}

}  // namespace
}  // namespace data
