// Document numbers and invoice serials.
#include "bizonylat_fixture.h"
#include "documents/szamozas.h"

namespace documents::testing {
namespace {

TEST(Bizonylatszam, NextNumberContinuesTheLastSequence) {
    struct Eset {
        const char *utolso, *ev, *vart;
    };
    const Eset esetek[] = {
        {"", "2004", "2004-00001"},           {"2004-00007", "2004", "2004-00008"},
        {"2004-09999", "2004", "2004-10000"},  // no restart past 09999
        {"2004-10000", "2004", "2004-10001"},  {"2004-00041", "2005", "2005-00042"},  // a new year continues
        {"2004-99999", "2004", ""},           // five digits are used up
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(KovetkezoBizonylatszam(QString::fromLatin1(e.utolso), QString::fromLatin1(e.ev)),
                  QString::fromLatin1(e.vart))
            << e.utolso;
}

TEST_F(BizonylatTest, NewHeaderTakesTheYearReadInsideTheLockAndStepsOverExistingNumbers) {
    // The workstation still believes in 2004; the settings say 2005.
    rt.aktev = QStringLiteral("2004");
    system->First();
    system->Edit();
    system->FieldByName(QStringLiteral("AKTEV"))->SetAsString(QStringLiteral("2005"));
    system->Post();
    Feltolt("mszkifej.dbf", {{{"KOD", "2005-00007"}}, {{"KOD", "2006-00003"}}});
    // Last in KOD order is 2006-00003: 2005-00004 is next and free.
    EXPECT_EQ(UjFejlecSzammal(*fej, [&] { return lepesek->Aktev(); }), "2005-00004");
    // The last is still 2006-00003: 2005-00004 and the numbers after it
    // exist now and are stepped over.
    Feltolt("mszkifej.dbf", {{{"KOD", "2005-00005"}}, {{"KOD", "2005-00006"}}});
    fej->Close();
    fej->Open();
    EXPECT_EQ(UjFejlecSzammal(*fej, [&] { return lepesek->Aktev(); }), "2005-00008");
}

TEST_F(BizonylatTest, SerialCounterIsReadIncreasedAndWrittenBack) {
    EXPECT_EQ(UjSorozatszam(*system, "SZAMLASZAM", QStringLiteral("2006")), "2006-00001");
    EXPECT_EQ(UjSorozatszam(*system, "SZAMLASZAM", QStringLiteral("2006")), "2006-00002");
    system->Close();
    system->Open();
    EXPECT_EQ(Mezo(*system, "SZAMLASZAM"), "00002");
    EXPECT_EQ(UjSorozatszam(*system, "ELOLEG_SZ", QStringLiteral("2006")), "2006-00001") << "empty counter";
}

}  // namespace
}  // namespace documents::testing
