// Removing a document's stored items from an item table that shows deleted
// records: the deleted records stay where they were, under the same key. The test binary runs under a ctest TIMEOUT, so
// a removal that seeks its own deleted records forever fails instead of
// hanging.
#include "bizonylat_fixture.h"

namespace documents::testing {
namespace {

class TetelTorles : public BizonylatTest {
protected:
    // The items of kod that are not deleted, as another component that
    // hides deleted records reads them.
    QStringList Elok(const QString& kod) {
        auto t = Komponens("mktet.dbf", QStringLiteral("Rejto"));
        t->Close();
        t->HideDeletedRecs = true;
        t->Open();
        QStringList out;
        for (const TTetelSor& s : TaroltTetelek(*t, kod)) out << s.cikkszam;
        return out;
    }
};

TEST_F(TetelTorles, RemovalAndReplacementEndOnATableThatShowsDeletedRecords) {
    tet->Close();
    tet->HideDeletedRecs = false;
    tet->Open();
    TetelekIrasa(*tet, QStringLiteral("2006-00001"), {Tetel("A", 1, 1, 25), Tetel("B", 2, 1, 25), Tetel("C", 3, 1, 25)});
    TetelekIrasa(*tet, QStringLiteral("2006-00002"), {Tetel("D", 1, 1, 25)});

    // Replaced twice: each time over the records deleted before.
    TetelekIrasa(*tet, QStringLiteral("2006-00001"), {Tetel("E", 1, 1, 25)});
    TetelekIrasa(*tet, QStringLiteral("2006-00001"), {Tetel("F", 1, 1, 25), Tetel("G", 1, 1, 25)});
    EXPECT_EQ(Elok(QStringLiteral("2006-00001")), (QStringList{"F", "G"}));

    TetelekTorlese(*tet, QStringLiteral("2006-00001"));
    EXPECT_TRUE(Elok(QStringLiteral("2006-00001")).isEmpty());
    EXPECT_EQ(Elok(QStringLiteral("2006-00002")), QStringList{"D"});
    TetelekTorlese(*tet, QStringLiteral("2006-00009"));  // no such items
    EXPECT_EQ(Elok(QStringLiteral("2006-00002")), QStringList{"D"});
}

}  // namespace
}  // namespace documents::testing
