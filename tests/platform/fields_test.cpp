// Field values as text: number and date formats, typed text, conversions
// and memo streams.
#include "test_tables.h"

#include "platform/fields.h"
#include "platform/format_text.h"

#include <QIODevice>

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

// Decimal comma, space as thousands separator; "0." rounds to a whole number (1234.56 gives 1235);
// -0.4 under "0" prints no minus; optional "#" digits drop (2 gives "2"); the section after ";"
// formats negatives without the sign; literal text is kept; "#.##" gives no leading zero.
TEST(FormatText, FormatFloatPatterns) {
    struct Case { const char* pattern; double value; const char* text; };
    const Case cases[] = {
        {"0.00", 1234.5, "1234,50"},      {"#,##0.00", 1234.5, "1 234,50"}, {"0.", 1234.56, "1235"},
        {"0", -0.4, "0"},                 {"#,##0", -1234567, "-1 234 567"}, {"0.##", 2.5, "2,5"},
        {"0.##", 2, "2"},                 {"0.00;(0.00)", -3, "(3,00)"},    {"Ft #,##0", 2500, "Ft 2 500"},
        {"#.##", 0.25, ",25"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.pattern, c.value), c.text) << c.pattern << " " << c.value;
}

// Numbers take comma or dot and outer or thousands spaces; empty text or a trailing letter is
// refused.
TEST(FormatText, TypedNumbersAndDates) {
    struct Num { const char* text; bool ok; double value; };
    const Num numbers[] = {{"12,5", true, 12.5}, {"12.5", true, 12.5}, {" 1 234,5 ", true, 1234.5},
                           {"-1250", true, -1250}, {"", false, 0}, {"12a", false, 0}};
    for (const Num& n : numbers) {
        double v = 0;
        EXPECT_EQ(TryStrToFloat(n.text, v), n.ok) << n.text;
        if (n.ok) {
            EXPECT_DOUBLE_EQ(v, n.value) << n.text;
        }
    }
    struct Day { const char* text; QDate date; };
    // Parts may have one digit, a two-digit year counts as 20xx (24 gives 2024), dashes work too;
    // an impossible day or a missing part is refused and the date stays null.
    const Day days[] = {{"2024.02.29", QDate(2024, 2, 29)}, {"2024.2.3", QDate(2024, 2, 3)},
                        {"2023.02.29", QDate()},           {"24.12.31", QDate(2024, 12, 31)},
                        {"2024-01-05", QDate(2024, 1, 5)},  {"2024.01", QDate()}};
    for (const Day& d : days) {
        QDate date;
        EXPECT_EQ(TryStrToDate(d.text, date), d.date.isValid()) << d.text;
        EXPECT_EQ(date, d.date) << d.text;
    }
    EXPECT_EQ(DateToStr(QDate(2006, 5, 10)), "2006.05.10");
    EXPECT_EQ(BlankDateText(), "    .  .  ");
    // 0.1 + 0.2 prints as "0,3", without the binary rounding error.
    EXPECT_EQ(FloatToStr(0.1 + 0.2), "0,3");
}

// Each test starts with one article record in edit state.
class FieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        table = Articles(1);
        table->Open();
        table->Edit();
    }
    TField* Field(const char* name) { return table->FieldByName(name); }
    std::unique_ptr<TMemDataSet> table;
};

TEST_F(FieldsTest, TypedTextIsParsedOrRefused) {
    struct Case { const char* field; const char* typed; const char* shown; const char* error; };
    const Case cases[] = {
        {"DATUM", "2024.02.29", "2024.02.29", nullptr},
        {"DATUM", "    .  .  ", "", nullptr},
        {"DATUM", "2024.13.01", "2024.01.02", "'2024.13.01' is not a valid date"},
        {"DB", "17", "17", nullptr},
        {"DB", "", "", nullptr},
        {"DB", "17x", "1", "'17x' is not a valid integer value"},
        {"AR", "1250,75", "1250,75", nullptr},
        {"AR", "-", "1,5", "'-' is not a valid floating point value"},
        {"NEV", "Árvíztűrő tükörfúrógép és még", "Árvíztűrő tükörfúróg", nullptr},  // cut to 20
        {"AKTIV", "tr", "True", nullptr},
        {"AKTIV", "F", "False", nullptr},
        {"AKTIV", "talán", "False", "'talán' is not a valid boolean value"},
    };
    // Cancel and Edit before each case restore the stored values, so a refused case shows the
    // stored value: date 2024.01.02, DB 1, AR 1,5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        table->Cancel();
        table->Edit();
        TField* f = Field(c.field);
        if (c.error) {
            try {
                f->SetText(c.typed);
                ADD_FAILURE() << "no error";
            } catch (const EDatabaseError& e) {
                EXPECT_EQ(e.Message(), c.error);
            }
        } else {
            f->SetText(c.typed);
        }
        // NEV keeps its first 20 characters; the boolean field takes prefixes such as "tr" and
        // "F".
        EXPECT_EQ(f->DisplayText(), c.shown);
    }
    EXPECT_TRUE(Field("DATUM")->IsNull() == false);
    // Empty text clears a date to null.
    Field("DATUM")->SetText("");
    EXPECT_TRUE(Field("DATUM")->IsNull());
}

// AsString is plain, DisplayFormat shapes DisplayText and also Text until an EditFormat is set,
// and the shown Text parses back. AsInteger rounds halves to even: 2.5 gives 2, 3.5 gives 4.
TEST_F(FieldsTest, ConversionsAndDisplayFormats) {
    auto* ar = static_cast<TFloatField*>(Field("AR"));
    ar->SetAsFloat(1234.5);
    EXPECT_EQ(ar->AsString(), "1234,5");
    ar->SetDisplayFormat("#,##0.00");
    EXPECT_EQ(ar->DisplayText(), "1 234,50");
    EXPECT_EQ(ar->Text(), "1 234,50");
    ar->SetEditFormat("0.00");
    EXPECT_EQ(ar->Text(), "1234,50");
    ar->SetText(ar->Text());  // what the user sees reads back
    EXPECT_DOUBLE_EQ(ar->AsFloat(), 1234.5);
    ar->SetAsFloat(2.5);
    EXPECT_EQ(ar->AsInteger(), 2) << "halves round to even";
    ar->SetAsFloat(3.5);
    EXPECT_EQ(ar->AsInteger(), 4);
    EXPECT_EQ(ar->Alignment(), taRightJustify);

    TField* db = Field("DB");
    // An integer field stores 2.5 as 2 and has no boolean value.
    db->SetAsFloat(2.5);
    EXPECT_EQ(db->AsInteger(), 2);
    EXPECT_THROW(db->AsBoolean(), EDatabaseError);

    TField* kod = Field("KOD");
    // A string field converts to integer only when it is all digits.
    kod->SetAsString("00042");
    EXPECT_EQ(kod->AsInteger(), 42);
    kod->SetAsString("A0042");
    EXPECT_THROW(kod->AsInteger(), EDatabaseError);

    auto* aktiv = static_cast<TBooleanField*>(Field("AKTIV"));
    // Display values for true;false, matched without regard to case by SetAsString.
    aktiv->SetDisplayValues("Igen;Nem");
    aktiv->SetAsString("nem");
    EXPECT_FALSE(aktiv->AsBoolean());
    EXPECT_EQ(aktiv->DisplayText(), "Nem");

    auto* datum = static_cast<TDateField*>(Field("DATUM"));
    datum->SetAsDate(QDate(2024, 3, 9));
    // The display format changes only DisplayText; Text keeps year.month.day.
    datum->SetDisplayFormat("dd.mm.yyyy");
    EXPECT_EQ(datum->DisplayText(), "09.03.2024");
    EXPECT_EQ(datum->Text(), "2024.03.09");
    EXPECT_DOUBLE_EQ(datum->AsFloat(), 45360);
}

// An empty memo displays "(memo)", one with content "(MEMO)"; the content reads back through a
// blob stream as UTF-8, and writing in browse state throws.
TEST_F(FieldsTest, MemoGoesThroughTheBlobStream) {
    TField* info = Field("INFO");
    EXPECT_EQ(info->DisplayText(), "(memo)");
    info->SetAsString("Első sor\nMásodik sor");
    table->Post();
    EXPECT_EQ(info->AsString(), "Első sor\nMásodik sor");
    EXPECT_EQ(info->DisplayText(), "(MEMO)");
    auto stream = table->CreateBlobStream(info, bmRead);
    EXPECT_EQ(stream->readAll(), QString("Első sor\nMásodik sor").toUtf8());
    EXPECT_THROW(info->SetAsString("x"), EDatabaseError) << "browse state";
    table->Edit();
    {
        auto append = table->CreateBlobStream(info, bmReadWrite);
        // Seeking to the end makes the write an append.
        append->seek(append->size());
        append->write("!");
    }  // written when the stream goes
    EXPECT_EQ(info->AsString(), "Első sor\nMásodik sor!");
}

}  // namespace
}  // namespace platform::testing
