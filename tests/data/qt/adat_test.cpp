// The data module: components follow the run-time directories, missing
// tables are created with their catalogue layout, missing indexes rebuilt in
// the declared tag order, and the gross price is calculated.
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
        runtime.netUtvona = path("") + "/";
        runtime.lokUtvona = path("") + "/";
        module = std::make_unique<Tadat>(runtime);
    }
    void TearDown() override {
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
    EXPECT_EQ(module->Tugyfelek->FieldCount(), 64);
    module->Tugyfelek->Close();
    module->Tugyfelek->Open();  // found again, not created again
    module->Tugyfelek->Close();
    QFile::remove(path("ugyfelek.mdx"));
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
    EXPECT_EQ(module->Tugyfelek->FieldByName("KOD")->AsString(), "00001");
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
    const Case cases[] = {{"20", 100, true, 120}, {"5", 200, true, 210}, {"", 100, false, 0}, {"7", 100, false, 0}};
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

TEST_F(Adat, WorkTablesLiveInTheLocalDirectory) {
    QDir(path("")).mkdir("helyi");
    runtime.lokUtvona = path("helyi") + "/";
    module->TzDbfbizfej_work->Open();
    EXPECT_TRUE(QFile::exists(path("helyi/bizfej_work.dbf")));
    EXPECT_FALSE(QFile::exists(path("bizfej_work.dbf")));
}

TEST_F(Adat, ZappingATable) {
    module->Tvarosok->Open();
    module->Tvarosok->Append();
    module->Tvarosok->FieldByName("KOD")->SetAsString("9021");
    module->Tvarosok->FieldByName("NEV")->SetAsString("Győr");
    module->Tvarosok->Post();
    module->Tvarosok->Close();
    module->ZapTable("varosok.dbf");
    module->Tvarosok->Open();
    EXPECT_EQ(module->Tvarosok->RecordCount(), 0);
}

}  // namespace
}  // namespace data::testing
