/*
 * Tests of the DBF table component TTzDbf, built on the DatasetTest fixture: each test declares a
 * table by component name, file name, field list and optional tag list, opens it and fills it
 * through Append and Post. The TzDbf fixture adds a partner table with a KOD tag and an
 * upper-cased NEV tag, plus a reader that collects NEV along the current order. Two components on
 * one file check that concurrent posts merge per field. The remaining tests cover file-name rules,
 * corrected definitions, type round trips, navigation, seeks, filters, scopes, bookmarks, index
 * rebuilds and calculated fields.
 */
#include <sys/wait.h>

#include <QDate>

#include <functional>

#include "dataset/tz_dbf.h"
#include "dataset_fixture.h"
#include "engine/engine.h"
#include "platform/data_link.h"
#include "platform/data_source.h"
#include "platform/fields.h"

namespace dataset::testing {
namespace {

// Each declaration reads "name, type, width, decimals": the NEV field declared C 40 reports Size
// 40, and EGYENLEG, N 12 2, rounds to two decimals.
const QStringList kPartnerFields = {"kod, C, 5, 0", "nev, C, 40, 0", "egyenleg, N, 12, 2", "db, N, 5, 0",
                                    "datum, D, 10, 0", "aktiv, L, 1, 0", "informacio, M, 10, 0"};
// Tags are "name,flag,flag,expression" entries, each followed by an empty string. SetOrderTo(1)
// selects KOD, SetOrderTo(2) the upper-cased NEV, and 0 is record order. The rebuild test shows
// that a T as the second flag makes a tag descending.
const QStringList kPartnerIndex = {"KOD,F,F,kod", "", "NEV,F,F,upper(nev)", ""};

class TzDbf : public DatasetTest {
protected:
    // Opens the partners table and fills it with rows (kod, nev) in order.
    std::unique_ptr<TTzDbf> partners(const std::vector<std::pair<QString, QString>>& rows) {
        // The component name must be unique among open components: a second open under the same
        // name is refused, as SameComponentNameTwiceIsRefused shows.
        auto t = table("TzDbfugyfelek", "ugyfelek", kPartnerFields, kPartnerIndex);
        t->Open();
        // Each row is posted on its own, so rows are stored in the given order, and order 0 later
        // shows them that way.
        for (const auto& [kod, nev] : rows) {
            t->Append();
            t->FieldByName("KOD")->SetAsString(kod);
            t->FieldByName("NEV")->SetAsString(nev);
            t->Post();
        }
        return t;
    }
    QStringList names(TTzDbf& t) {
        QStringList out;
        // Walks from First to Eof in the active order and filter, leaving the cursor at Eof;
        // callers that need a record afterwards must navigate again.
        for (t.First(); !t.Eof(); t.Next()) out << t.FieldByName("NEV")->AsString();
        return out;
    }
};

// A record edited in one component while another (another window, another
// workstation) stores changes of its own: the post writes only the fields
// its user changed, onto the record as stored now.
TEST_F(TzDbf, APostWritesOnlyTheChangedFieldsOntoTheRecordAsStoredNow) {
    auto t = partners({{"00001", "Kovács"}, {"00002", "Szabó"}});
    t->First();
    t->Edit();
    t->FieldByName("EGYENLEG")->SetAsFloat(100);
    t->FieldByName("INFORMACIO")->SetAsString(QStringLiteral("régi"));
    t->Post();
    // A second component on the same file needs a name of its own, or its Open would be refused.
    auto masik = table("TzDbfmasik", "ugyfelek", kPartnerFields, kPartnerIndex);
    masik->Open();
    // Order 1 is the KOD tag, which FindExact on a code needs.
    masik->SetOrderTo(1);

    // t edits only NEV; masik then changes EGYENLEG, INFORMACIO and the key and posts first. The
    // later post of t keeps masik's 250, "új" and 00009, so t writes just the field it changed.
    t->First();
    t->Edit();
    t->FieldByName("NEV")->SetAsString(QStringLiteral("Kovács Bt."));
    ASSERT_TRUE(masik->FindExact(QStringLiteral("00001")));
    masik->Edit();
    masik->FieldByName("EGYENLEG")->SetAsFloat(250);
    masik->FieldByName("INFORMACIO")->SetAsString(QStringLiteral("új"));
    masik->FieldByName("KOD")->SetAsString(QStringLiteral("00009"));
    masik->Post();
    t->Post();

    // Reopening makes masik read the stored file rather than its own buffer.
    masik->Close();
    masik->Open();
    masik->SetOrderTo(1);
    // The key change was written into the KOD tag, so the old key 00001 no longer finds the
    // record.
    EXPECT_FALSE(masik->FindExact(QStringLiteral("00001"))) << "the index follows the stored key";
    ASSERT_TRUE(masik->FindExact(QStringLiteral("00009")));
    EXPECT_EQ(masik->FieldByName("NEV")->AsString(), "Kovács Bt.");
    EXPECT_DOUBLE_EQ(masik->FieldByName("EGYENLEG")->AsFloat(), 250);
    EXPECT_EQ(masik->FieldByName("INFORMACIO")->AsString(), "új");
    // t never touched KOD, yet shows 00009: its post reloads the record as stored.
    EXPECT_EQ(t->FieldByName("KOD")->AsString(), "00009") << "the window shows the stored record";

    // Both change the same field: the later post stores its user's value.
    t->Edit();
    // masik stores B first and t stores A afterwards; after Refresh NEV reads A, while EGYENLEG
    // keeps masik's earlier 250.
    t->FieldByName("NEV")->SetAsString(QStringLiteral("A"));
    masik->Edit();
    masik->FieldByName("NEV")->SetAsString(QStringLiteral("B"));
    masik->Post();
    t->Post();
    masik->Refresh();
    EXPECT_EQ(masik->FieldByName("NEV")->AsString(), "A");
    EXPECT_DOUBLE_EQ(masik->FieldByName("EGYENLEG")->AsFloat(), 250);
}

// Blanks around the name are cut and ".dbf" is added when the file part has no extension. A
// trailing dot counts as an extension, and a dot in a directory name does not.
TEST_F(TzDbf, FileNameRules) {
    TTzDbf t;
    t.SetDbfFileName("  adat/cikk ");
    EXPECT_EQ(t.DbfFileName(), "adat/cikk.dbf");
    t.SetDbfFileName("adat/cikk.");
    EXPECT_EQ(t.DbfFileName(), "adat/cikk.");
    t.SetDbfFileName("adat.d/cikk");
    EXPECT_EQ(t.DbfFileName(), "adat.d/cikk.dbf");
    // A component without a file name refuses to open with EDatabaseError.
    EXPECT_THROW(TTzDbf().Open(), platform::EDatabaseError);
}

TEST_F(TzDbf, AMissingTableIsCreatedFromItsDeclarationAndOpensEmpty) {
    // The varosok file does not exist yet: Open creates it from the declared fields, and an empty
    // table is at Bof and Eof at once.
    auto t = table("TzDbfvarosok", "varosok", {"kod, C, 3, 0", "nev, C, 40, 0"});
    t->Open();
    EXPECT_TRUE(t->Active());
    EXPECT_TRUE(t->Bof());
    EXPECT_TRUE(t->Eof());
    EXPECT_EQ(t->RecordCount(), 0);
    EXPECT_EQ(t->FieldCount(), 2);
    EXPECT_EQ(t->FieldByName("NEV")->Size(), 40);
}

TEST_F(TzDbf, CorrectedDefinitionsAreAnnounced) {
    // Expected messages are registered before the call that shows them. The N 25 width is
    // announced at declaration time and becomes 20; the C 255 width is announced at Open and
    // becomes 254. The field of type X is dropped, so three declarations give two fields.
    dialogs.ExpectMessage("Invalid field definition for TzDbfar: ar,N,25,2. Will use corrected definition: ar,N,20,2");
    auto t = table("TzDbfar", "ar", {"ar, N, 25, 2", "skip, X, 1, 0", "megj, C, 255, 0"});
    dialogs.ExpectMessage(
        "Invalid field definition for TzDbfar: megj,C,255,0. Will use corrected definition: megj,C,254,0");
    t->Open();
    EXPECT_EQ(t->FieldCount(), 2);
    EXPECT_EQ(t->FieldByName("AR")->Size(), 20);
}

TEST_F(TzDbf, ValuesRoundTripThroughEveryFieldType) {
    auto t = partners({});
    t->Append();
    t->FieldByName("KOD")->SetAsString("00001");
    // Accented letters outside ASCII must survive storing and reading back.
    t->FieldByName("NEV")->SetAsString("Árvíztűrő Kft.");
    // Three decimals go into an N 12 2 field; after reopening, the value reads back as -1234.57.
    t->FieldByName("EGYENLEG")->SetAsFloat(-1234.567);
    t->FieldByName("DB")->SetAsInteger(42);
    t->FieldByName("DATUM")->SetAsDate(QDate(2024, 2, 29));
    t->FieldByName("AKTIV")->SetAsBoolean(true);
    t->FieldByName("INFORMACIO")->SetAsString("első sor\nmásodik ŐŰ");
    t->Post();
    // Close and Open make every following read come from the file, not the record buffer.
    t->Close();
    t->Open();
    EXPECT_EQ(t->FieldByName("NEV")->AsString(), "Árvíztűrő Kft.") << "trailing blanks are cut";
    EXPECT_DOUBLE_EQ(t->FieldByName("EGYENLEG")->AsFloat(), -1234.57);
    EXPECT_EQ(t->FieldByName("DB")->AsInteger(), 42);
    EXPECT_EQ(t->FieldByName("DATUM")->AsDate(), QDate(2024, 2, 29));
    EXPECT_TRUE(t->FieldByName("AKTIV")->AsBoolean());
    EXPECT_EQ(t->FieldByName("INFORMACIO")->AsString(), "első sor\nmásodik ŐŰ");
    t->Edit();
    // A cleared date stores empty and reads as null. The memo, untouched in this edit, keeps its
    // text.
    t->FieldByName("DATUM")->Clear();
    t->Post();
    EXPECT_TRUE(t->FieldByName("DATUM")->IsNull()) << "an empty date reads as no value";
    EXPECT_EQ(t->FieldByName("INFORMACIO")->AsString(), "első sor\nmásodik ŐŰ") << "an unchanged memo stays";
}

// A whole-number field wider than 9 digits (the customers' purchase total,
// F 12.0) carries every value it can hold, beyond 32 bits too; reading one
// as a 32-bit integer is refused, never cut.
TEST_F(TzDbf, WideWholeNumbersPassThroughExactly) {
    // An F 12 0 field maps to ftLargeint, while the N 5 0 field stays ftInteger.
    auto t = table("TzDbfosszeg", "osszeg", {"szam, F, 12, 0", "db, N, 5, 0"});
    t->Open();
    EXPECT_EQ(t->FieldByName("SZAM")->DataType(), platform::ftLargeint);
    EXPECT_EQ(t->FieldByName("DB")->DataType(), platform::ftInteger);
    const struct {
        const char* how;
        std::function<void(platform::TField&)> write;
        qlonglong want;
    } cases[] = {
        {"AsLargeInt", [](platform::TField& f) { f.SetAsLargeInt(3000000000LL); }, 3000000000LL},
        {"AsString", [](platform::TField& f) { f.SetAsString(" -2147483649 "); }, -2147483649LL},
        {"AsFloat", [](platform::TField& f) { f.SetAsFloat(999999999999.0); }, 999999999999LL},
        {"Text", [](platform::TField& f) { f.SetText("-99999999999"); }, -99999999999LL},
        {"AsInteger", [](platform::TField& f) { f.SetAsInteger(-2147483647 - 1); }, -2147483648LL},
    };
    // Records are appended in case order, so the reading loop can pair each record with its case
    // by walking First and Next.
    for (const auto& c : cases) {
        t->Append();
        c.write(*t->FieldByName("SZAM"));
        t->Post();
    }
    t->Close();
    t->Open();
    t->First();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        platform::TField* szam = t->FieldByName("SZAM");
        EXPECT_EQ(szam->AsLargeInt(), c.want);
        EXPECT_EQ(szam->AsString(), QString::number(c.want));
        EXPECT_EQ(szam->DisplayText(), QString::number(c.want));
        EXPECT_EQ(szam->AsFloat(), static_cast<double>(c.want));
        t->Next();
    }
    t->First();
    // The first record holds 3000000000, above 32 bits, so AsInteger throws. The last record,
    // -2147483648, still fits and reads.
    EXPECT_THROW(t->FieldByName("SZAM")->AsInteger(), platform::EDatabaseError) << "3 000 000 000 is not cut to 32 bits";
    t->Last();
    EXPECT_EQ(t->FieldByName("SZAM")->AsInteger(), -2147483647 - 1);
    t->Edit();
    // 3000000000 does not fit the 5-digit DB field, so the write is refused; Cancel drops the open
    // edit.
    EXPECT_THROW(t->FieldByName("DB")->SetAsLargeInt(3000000000LL), platform::EDatabaseError);
    t->Cancel();
}

// Typed dates use the "yyyy.mm.dd" form, and the blank template clears the field. An impossible
// date such as 30 February shows the Invalid date box and leaves the field null.
TEST_F(TzDbf, TypedDatesFollowTheEngineFormat) {
    auto t = partners({{"1", "a"}});
    t->Edit();
    t->FieldByName("DATUM")->SetAsString("2024.03.15");
    EXPECT_EQ(t->FieldByName("DATUM")->AsDate(), QDate(2024, 3, 15));
    t->FieldByName("DATUM")->SetAsString("  .  .    ");
    EXPECT_TRUE(t->FieldByName("DATUM")->IsNull());
    dialogs.ExpectMessage("        Invalid date       ");
    t->FieldByName("DATUM")->SetAsString("2024.02.30");
    EXPECT_TRUE(t->FieldByName("DATUM")->IsNull());
    t->Cancel();
}

TEST_F(TzDbf, NavigationFollowsTheControllingTagAndHidesDeletedRecords) {
    auto t = partners({{"3", "Cecil"}, {"1", "Anna"}, {"2", "Béla"}, {"4", "Dóra"}});
    // Order 2 sorts by upper(nev), so the names read alphabetically whatever order they were
    // stored in.
    t->SetOrderTo(2);
    EXPECT_EQ(names(*t), (QStringList{"Anna", "Béla", "Cecil", "Dóra"}));
    t->First();
    t->Next();
    // Delete hides Béla and moves to the next record in tag order, yet the record stays counted.
    t->Delete();
    EXPECT_EQ(t->FieldByName("NEV")->AsString(), "Cecil") << "the next record follows a deleted one";
    EXPECT_EQ(names(*t), (QStringList{"Anna", "Cecil", "Dóra"}));
    EXPECT_EQ(t->RecordCount(), 4) << "deleted records still count";
    // Here Last leaves Eof set while Dóra stays the current record.
    t->Last();
    EXPECT_TRUE(t->Eof());
    EXPECT_EQ(t->FieldByName("NEV")->AsString(), "Dóra");
    t->Prior();
    EXPECT_EQ(t->FieldByName("NEV")->AsString(), "Cecil");
    // From Cecil, the second visible record, only one step back exists: MoveBy(-5) returns -1 and
    // leaves Bof set.
    EXPECT_EQ(t->MoveBy(-5), -1);
    EXPECT_TRUE(t->Bof());
    // Order 0 shows storage order (Cecil, Anna, Dóra), with the deleted Béla still hidden.
    t->SetOrderTo(0);
    EXPECT_EQ(names(*t), (QStringList{"Cecil", "Anna", "Dóra"}));
}

TEST_F(TzDbf, FindResynchronisesOrMovesToTheLastRecord) {
    auto t = partners({{"3", "Cecil"}, {"1", "Anna"}, {"2", "Béla"}});
    t->SetOrderTo(1);
    // Find seeks on KOD. Next after it continues in tag order from Béla (2) to Cecil (3), so the
    // cursor follows the found record.
    EXPECT_TRUE(t->Find("2"));
    EXPECT_EQ(t->FieldByName("NEV")->AsString(), "Béla");
    t->Next();
    EXPECT_EQ(t->FieldByName("NEV")->AsString(), "Cecil");
    // A failed Find lands on the last record of the order, here code 3.
    EXPECT_FALSE(t->Find("9"));
    EXPECT_EQ(t->FieldByName("KOD")->AsString(), "3") << "the last record of the order";
    t->SetOrderTo(2);
    // The NEV tag holds upper(nev), so FindExact needs upper case and the whole key; "ANN" fails.
    EXPECT_TRUE(t->FindExact("ANNA"));
    EXPECT_FALSE(t->FindExact("ANN"));
    // Locate seeks the active tag's key, not the named field. "ANN" partially matches the NEV tag
    // and lands on Anna, even though her KOD is 1.
    EXPECT_TRUE(t->Locate("KOD", "ANN", platform::loPartialKey)) << "with a tag, Locate seeks its key";
    EXPECT_EQ(t->FieldByName("KOD")->AsString(), "1");
}

TEST_F(TzDbf, FiltersAndLocateWithoutAnIndex) {
    auto t = partners({{"1", "Alfa KFT"}, {"2", "Béta Bt."}, {"3", "Gamma kft"}});
    t->SetOrderTo(0);
    // Record 2 is Béta, which the filter excludes, so setting the filter moves the cursor to the
    // last record that passes it.
    t->Go(2);
    // The filter keeps names containing KFT in any case: Alfa KFT and Gamma kft.
    t->SetFilterTo("At(\"KFT\",upper(nev))#0");
    EXPECT_TRUE(t->Filtered());
    EXPECT_EQ(t->FieldByName("NEV")->AsString(), "Gamma kft") << "off the filter it moves to the last record";
    EXPECT_EQ(names(*t), (QStringList{"Alfa KFT", "Gamma kft"}));
    t->SetFilterTo("");
    EXPECT_FALSE(t->Filtered());
    // With no tag, Locate compares the field itself: case-insensitive and partial, "béta" matches
    // "Béta Bt.".
    EXPECT_TRUE(t->Locate("NEV", "béta", platform::loCaseInsensitive | platform::loPartialKey));
    EXPECT_EQ(t->FieldByName("KOD")->AsString(), "2");
    t->First();
    EXPECT_FALSE(t->Locate("NEV", "nincs", {}));
    EXPECT_EQ(t->FieldByName("KOD")->AsString(), "1") << "a failed Locate stays on the record";
    // KOD 9 matches nothing, but NEV "Gamma kft" matches, and that is enough.
    EXPECT_TRUE(t->Locate("KOD;NEV", QVariantList{"9", "Gamma kft"}, {}))
        << "several fields: any one of them may match";
}

// IsSequenced holds only in order 0 without a filter; either a tag or a filter turns it off.
TEST_F(TzDbf, RecordNumbersArePositionsOnlyInPhysicalOrderWithoutAFilter) {
    auto t = partners({{"3", "Cecil"}, {"1", "Anna"}, {"2", "Béla"}});
    t->SetOrderTo(0);
    EXPECT_TRUE(t->IsSequenced());
    t->SetOrderTo(2);
    EXPECT_FALSE(t->IsSequenced()) << "ordered by name";
    t->SetOrderTo(0);
    t->SetFilterTo("At(\"A\",upper(nev))#0");
    EXPECT_FALSE(t->IsSequenced()) << "filtered";
    t->SetFilterTo("");
    EXPECT_TRUE(t->IsSequenced());
}

// A document's items are scoped with FindExact and SetWhileTo; a number
// without items must show none, not the next document's. The scope is
// judged at the dataset's current record also while a grid's record window
// (here 10 rows) has moved the engine's cursor away from it.
TEST_F(TzDbf, AScopeShowsOnlyRecordsInsideIt) {
    // Five items under three codes, with codes 2 and 4 twice each. The cases also ask for codes
    // before, between and after the stored ones.
    auto t = table("TzDbftetelek", "tetelek", {"kod, C, 10, 0", "nev, C, 20, 0"}, {"KOD,F,F,kod", ""});
    t->Open();
    for (const char* kod : {"2024-00002", "2024-00004", "2024-00002", "2024-00004", "2024-00005"}) {
        t->Append();
        t->FieldByName("KOD")->SetAsString(kod);
        t->FieldByName("NEV")->SetAsString(QStringLiteral("tétel ") + kod);
        t->Post();
    }
    t->SetOrderTo(1);
    struct Eset {
        const char* kod;
        int tetelek;
    } esetek[] = {{"2024-00003", 0}, {"2024-00002", 2}, {"2024-00001", 0}, {"2024-00004", 2}, {"2024-00006", 0}};
    platform::TDataSource forras;
    forras.SetDataSet(t.get());
    // Each case runs once behind a data link with one buffered row and once with ten.
    for (int sorok : {1, 10}) {
        platform::TDataLink racs;
        racs.SetBufferCount(sorok);
        racs.SetDataSource(&forras);
        for (const Eset& e : esetek) {
            // The scope is cleared before the seek, so FindExact searches the whole table; then
            // the scope is narrowed to the case's code.
            t->SetWhileTo("");
            t->FindExact(e.kod);
            t->SetWhileTo(QStringLiteral("kod='%1'").arg(e.kod));
            QStringList lathato;
            for (t->First(); !t->Eof(); t->Next()) lathato << t->FieldByName("KOD")->AsString();
            // QStringList(n, kod) expects n copies of the code: 2 for 00002 and 00004, none for
            // the missing codes.
            EXPECT_EQ(lathato, QStringList(e.tetelek, e.kod)) << e.kod << " with a window of " << sorok;
        }
    }
}

TEST_F(TzDbf, BookmarksAndTheRecordChangeHandler) {
    auto t = partners({{"1", "a"}, {"2", "b"}, {"3", "c"}});
    int calls = 0;
    // Setting the handler calls it once right away; after that it is called on record moves, so
    // First and Last add at least two calls.
    t->SetRecordChangeHandler([&] { ++calls; });
    EXPECT_EQ(calls, 1) << "called once at once";
    t->First();
    platform::TBookmark mark = t->GetBookmark();
    t->Last();
    EXPECT_GE(calls, 3);
    t->GotoBookmark(mark);
    EXPECT_EQ(t->FieldByName("NEV")->AsString(), "a");
    // Bookmark 99 is beyond the three records, so the cursor goes to the last one.
    t->GotoBookmark(99);
    EXPECT_EQ(t->FieldByName("NEV")->AsString(), "c") << "past the count: the end";
    // Closing removes the handler, so moves after reopening no longer call it.
    t->Close();
    t->Open();
    int before = calls;
    t->Next();
    EXPECT_EQ(calls, before) << "closing removed the handler";
}

TEST_F(TzDbf, SameComponentNameTwiceIsRefused) {
    auto a = partners({});
    auto b = table("TzDbfugyfelek", "ugyfelek", kPartnerFields, kPartnerIndex);
    // a, opened by partners, already holds the name TzDbfugyfelek. b's Open throws the engine's
    // EMorvanError and leaves b inactive.
    EXPECT_THROW(b->Open(), engine::EMorvanError);
    EXPECT_FALSE(b->Active());
}

TEST_F(TzDbf, IndexIsBuiltWhenMissingOrDamagedAndRebuiltWhenItsTagsChanged) {
    auto t = partners({{"2", "b"}, {"1", "a"}});
    t->Close();
    // With the .mdx file removed, Open creates it again, and the KOD order works.
    QFile::remove(path("ugyfelek.mdx"));
    t->Open();
    EXPECT_TRUE(QFile::exists(path("ugyfelek.mdx")));
    t->SetOrderTo(1);
    EXPECT_EQ(names(*t), (QStringList{"a", "b"}));
    t->Close();
    QFile f(path("ugyfelek.mdx"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Cutting the file to 2000 bytes damages it; the next Open rebuilds it to more than 3072
    // bytes.
    f.resize(2000);
    f.close();
    t->Open();
    EXPECT_GT(QFile(path("ugyfelek.mdx")).size(), 3072) << "a truncated index is rebuilt";
    t->Close();
    // The NEV tag's second flag becomes T. With ciVerifyHeader, Open compares the stored tags to
    // the list and rebuilds the changed one.
    t->IndexList = {"KOD,F,F,kod", "", "NEV,T,F,upper(nev)", ""};
    t->CreateIndex = ciVerifyHeader;
    t->Open();
    t->SetOrderTo(2);
    EXPECT_EQ(names(*t), (QStringList{"b", "a"})) << "the changed tag was rebuilt descending";
}

TEST_F(TzDbf, CalculatedFieldsAndTheGridWindow) {
    auto t = table("TzDbfar", "arak", {"nev, C, 10, 0", "ar, N, 10, 2"});
    // brutto is a calculated field owned by t and not stored in the file. OnCalcFields fills it
    // from AR times 1.27 for each record read.
    auto* calc = new platform::TFloatField(t.get(), "brutto", platform::fkCalculated);
    (void)calc;
    t->OnCalcFields = [](platform::TDataSet& ds) {
        ds.FieldByName("brutto")->SetAsFloat(ds.FieldByName("AR")->AsFloat() * 1.27);
    };
    t->Open();
    for (int i = 1; i <= 300; ++i) {
        t->Append();
        t->FieldByName("NEV")->SetAsString(QString::number(i));
        t->FieldByName("AR")->SetAsFloat(i);
        t->Post();
    }
    t->First();
    // From record 1, 150 steps reach the row with AR 151, so brutto is 151 × 1.27 = 191.77.
    EXPECT_EQ(t->MoveBy(150), 150);
    EXPECT_DOUBLE_EQ(t->FieldByName("brutto")->AsFloat(), 151 * 1.27);
    t->Last();
    EXPECT_EQ(t->FieldByName("NEV")->AsString(), "300");
}

}  // namespace
}  // namespace dataset::testing
