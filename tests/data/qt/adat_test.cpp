// The data module: components follow the run-time directories, missing
// tables are created with their catalogue layout, missing indexes rebuilt in
// the declared tag order, and the gross price is calculated.
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "data/Uadat.h"
#include "data/runtime.h"
#include "dataset_fixture.h"

namespace data::testing {
namespace {

class Adat : public dataset::testing::DatasetTest {
protected:
    void SetUp() override {
        DatasetTest::SetUp();
        // Both directories point at the fixture directory with a trailing slash, so table file
        // names are appended directly. Later tests change runtime after the module is built and
        // expect the next Open to use the new value.
        runtime.netUtvona = path("") + "/";
        runtime.lokUtvona = path("") + "/";
        module = std::make_unique<Tadat>(runtime);
    }
    void TearDown() override {
        // The module goes first so its components close before the base class clears the
        // directory.
        module.reset();
        DatasetTest::TearDown();
    }
    TRuntime runtime;
    std::unique_ptr<Tadat> module;
};

TEST_F(Adat, TablesAreCreatedInTheRuntimeDirectoryWithTheirTags) {
    module->Tugyfelek->Open();
    EXPECT_TRUE(QFile::exists(path("ugyfelek.dbf")));
    EXPECT_TRUE(QFile::exists(path("ugyfelek.mdx")));
    // A newly created table must have its full catalogue layout of 64 fields.
    EXPECT_EQ(module->Tugyfelek->FieldCount(), 64);
    module->Tugyfelek->Close();
    module->Tugyfelek->Open();  // found again, not created again
    module->Tugyfelek->Close();
    QFile::remove(path("ugyfelek.mdx"));
    // With the index file deleted, this Open must rebuild it. SetOrderTo(2) then selects KOD only
    // if the tags are rebuilt in their declared order.
    module->Tugyfelek->Open();
    module->Tugyfelek->SetOrderTo(2);  // tag 2 is KOD
    module->Tugyfelek->Append();
    module->Tugyfelek->FieldByName("KOD")->SetAsString("00002");
    module->Tugyfelek->FieldByName("NEV1")->SetAsString("A");
    module->Tugyfelek->Post();
    module->Tugyfelek->Append();
    module->Tugyfelek->FieldByName("KOD")->SetAsString("00001");
    module->Tugyfelek->FieldByName("NEV1")->SetAsString("B");
    module->Tugyfelek->Post();
    module->Tugyfelek->First();
    // 00002 was appended before 00001, so getting 00001 first shows the rebuilt KOD tag orders the
    // records.
    EXPECT_EQ(module->Tugyfelek->FieldByName("KOD")->AsString(), "00001");
}

// The registers' and the article master's tables are opened shared by the
// data module and by a window at once; another workstation can open them
// shared, and no one exclusively while they are open.
TEST_F(Adat, BusinessTablesOpenSharedBesideEachOther) {
    // The two arrays are parallel: entry i of one is the component for file i of the other.
    platform::TDataSet* modul[] = {module->Tugyfelek, module->Tvarosok, module->Titjsztj, module->Tnaptar,
                                   module->tcikktorzs, module->tmegyek, module->tcikkfocsoport, module->Tuzletkotok};
    const char* fajlok[] = {"ugyfelek.dbf", "varosok.dbf", "itjsztj.dbf", "naptar1.dbf",
                            "cikktorzs.dbf", "megyek.dbf", "focsoportok.dbf", "uzletkotok.dbf"};
    for (size_t i = 0; i < std::size(fajlok); ++i) {
        modul[i]->Open();
        // A separate component bound through the catalogue is opened while the module's own
        // component is still open.
        dataset::TTzDbf ablak;  // a register window's own component
        ablak.SetName(QStringLiteral("ablak"));
        ablak.ShowProgress = false;
        BindToCatalogue(ablak, fajlok[i], runtime);
        ablak.Open();
        EXPECT_TRUE(ablak.Active()) << fajlok[i];

        const std::string file = path(fajlok[i]).toStdString();
        // The forked child uses its own engine. An exclusive open must fail with error code 32 and
        // a shared open must then succeed. Exit codes 1, 2 and 3 tell which step went wrong.
        const pid_t pid = ::fork();
        if (pid == 0) {
            engine::Engine masik;
            masik.setErrorHandler([](uint16_t, const std::string&) {});
            masik.Select(1);
            if (masik.USE(file + " EXCLUSIVE")) ::_exit(1);
            if (masik.errorCode() != 32) ::_exit(2);
            ::_exit(masik.USE(file) ? 0 : 3);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_EQ(WEXITSTATUS(status), 0) << fajlok[i];
        modul[i]->Close();
    }
}

TEST_F(Adat, TheGrossPriceFollowsTheVatRate) {
    auto* t = module->tcikktorzs;
    t->Open();
    struct Case {
        const char* afa;
        double eladar;
        bool set;
        double brutto;
    };
    // Numeric rates give net times (1 + rate/100), e.g. 200 at 5 gives 210. The codes AKK and TAM
    // leave gross equal to net, and an empty rate leaves brutto_eladar null.
    const Case cases[] = {{"20", 100, true, 120}, {"5", 200, true, 210}, {"27", 100, true, 127},
                          {"18", 100, true, 118},  {"0", 100, true, 100},  {"AKK", 100, true, 100},
                          {"TAM", 50, true, 50},   {"", 100, false, 0}};
    for (const Case& c : cases) {
        t->Append();
        t->FieldByName("KOD")->SetAsString("AAA00000001");
        t->FieldByName("AFA")->SetAsString(c.afa);
        t->FieldByName("ELADAR")->SetAsFloat(c.eladar);
        t->Post();
        EXPECT_EQ(!t->FieldByName("brutto_eladar")->IsNull(), c.set) << c.afa;
        if (c.set) {
            EXPECT_DOUBLE_EQ(t->FieldByName("brutto_eladar")->AsFloat(), c.brutto) << c.afa;
        }
    }
}

// Paths are the file system's bytes: a directory with accented letters
// holds tables, indexes and memos like any other.
TEST_F(Adat, ADataDirectoryWithAccentedLettersHoldsTables) {
    // The accented directory must hold the table, index and memo files like any other directory.
    ASSERT_TRUE(QDir(path("")).mkdir("Letöltések"));
    runtime.netUtvona = path("Letöltések") + "/";
    module->Tugyfelek->Open();
    EXPECT_TRUE(QFile::exists(path("Letöltések/ugyfelek.dbf")));
    EXPECT_TRUE(QFile::exists(path("Letöltések/ugyfelek.mdx")));
    EXPECT_TRUE(QFile::exists(path("Letöltések/ugyfelek.dbt")));
    module->Tugyfelek->Append();
    module->Tugyfelek->FieldByName("KOD")->SetAsString("00001");
    module->Tugyfelek->FieldByName("INFORMACIO")->SetAsString("Ékezetes könyvtár");
    module->Tugyfelek->Post();
    module->Tugyfelek->Close();
    module->Tugyfelek->Open();
    // The accented memo text must read back unchanged after closing and reopening the table.
    EXPECT_EQ(module->Tugyfelek->FieldByName("INFORMACIO")->AsString(), "Ékezetes könyvtár");
}

TEST_F(Adat, WorkTablesLiveInTheLocalDirectory) {
    QDir(path("")).mkdir("helyi");
    runtime.lokUtvona = path("helyi") + "/";
    module->TzDbfbizfej_work->Open();
    EXPECT_TRUE(QFile::exists(path("helyi/bizfej_work.dbf")));
    // Work tables follow the local directory and never the network one.
    EXPECT_FALSE(QFile::exists(path("bizfej_work.dbf")));
}

TEST_F(Adat, ZappingATable) {
    module->Tvarosok->Open();
    module->Tvarosok->Append();
    module->Tvarosok->FieldByName("KOD")->SetAsString("9021");
    module->Tvarosok->FieldByName("NEV")->SetAsString("Győr");
    module->Tvarosok->Post();
    module->Tvarosok->Close();
    // ZapTable works by file name while the component is closed. After reopening, the table has no
    // records.
    module->ZapTable("varosok.dbf");
    module->Tvarosok->Open();
    EXPECT_EQ(module->Tvarosok->RecordCount(), 0);
}

}  // namespace
}  // namespace data::testing
