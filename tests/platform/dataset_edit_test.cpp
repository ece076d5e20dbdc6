// The dataset state machine: events of open and the edit cycle, refused
// writes, calculated fields and DisableControls.
#include "test_tables.h"

#include "platform/fields.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

using Events = std::vector<std::string>;

// Code of the active record; FieldByName throws EDatabaseError when the field does not exist.
QString Kod(TDataSet& ds) { return ds.FieldByName("KOD")->AsString(); }

// Each Take is compared with only the events since the previous Take, so every expectation covers
// one call or one pair of calls.
TEST(DataSetEdit, EventOrderOfOpenAndTheEditCycle) {
    auto ds = Articles(3);
    EventLog log;
    log.Attach(*ds);
    ds->Open();
    // Opening a filled table ends with AfterScroll, for landing on the first record.
    EXPECT_EQ(log.Take(), (Events{"BeforeOpen", "AfterOpen", "AfterScroll"}));
    ds->Append();
    EXPECT_EQ(ds->State(), dsInsert);
    // Append scrolls to the new record; OnNewRecord runs before AfterInsert, so defaults are in
    // place when AfterInsert handlers see the record.
    EXPECT_EQ(log.Take(), (Events{"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}));
    ds->FieldByName("KOD")->AsString();
    ds->FieldByName("KOD")->SetAsString("00004");
    ds->Post();
    // Post stays on the record: no scroll events.
    EXPECT_EQ(log.Take(), (Events{"BeforePost", "AfterPost"}));
    ds->Edit();
    ds->Cancel();
    // Edit followed by Cancel stays on the same record, so no scroll events either.
    EXPECT_EQ(log.Take(), (Events{"BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel"}));
    ds->Insert();
    // The events of Insert are dropped; only those of Cancel are checked.
    log.Take();
    ds->Cancel();
    // Cancelling an insert drops the new record and moves back, so unlike cancelling an edit it is
    // wrapped in BeforeScroll and AfterScroll.
    EXPECT_EQ(log.Take(), (Events{"BeforeScroll", "BeforeCancel", "AfterCancel", "AfterScroll"}));
    ds->Delete();
    // Delete moves to a neighbour, hence the scroll events between BeforeDelete and AfterDelete.
    EXPECT_EQ(log.Take(), (Events{"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}));
    ds->Close();
    EXPECT_EQ(log.Take(), (Events{"BeforeClose", "AfterClose"}));

    // An empty table has no record to land on, so Open raises no AfterScroll; the log is attached
    // to the new dataset first.
    auto empty = Articles(0);
    log.Attach(*empty);
    empty->Open();
    EXPECT_EQ(log.Take(), (Events{"BeforeOpen", "AfterOpen"}));
}

// Articles(n) holds codes 00001 to 0000n in order; Append adds at the end, Insert before the
// active record.
TEST(DataSetEdit, AppendInsertAndDeleteKeepTheOrder) {
    auto ds = Articles(3);
    ds->Open();
    ds->Append();
    ds->FieldByName("KOD")->SetAsString("00009");
    ds->Post();
    EXPECT_EQ(Kod(*ds), "00009");
    EXPECT_EQ(ds->RecordCount(), 4);
    ds->First();
    ds->Next();
    ds->Insert();  // before record 2
    ds->FieldByName("KOD")->SetAsString("00005");
    ds->Post();
    EXPECT_EQ(Kod(*ds), "00005");
    std::vector<QString> order;
    for (ds->First(); !ds->Eof(); ds->Next()) order.push_back(Kod(*ds));
    // After First and Next the active record was 00002, so the inserted 00005 sits before it and
    // the appended 00009 at the end.
    EXPECT_EQ(order, (std::vector<QString>{"00001", "00005", "00002", "00003", "00009"}));

    ds->Delete();  // the last one: the new last becomes active
    // Deleting 00009, the last record, makes 00003 active.
    EXPECT_EQ(Kod(*ds), "00003");
    ds->First();
    ds->Delete();
    // Deleting the first record makes its successor, 00005, active.
    EXPECT_EQ(Kod(*ds), "00005");
    while (!ds->IsEmpty()) ds->Delete();
    // On an empty table Bof and Eof both hold, and Delete throws instead of doing nothing.
    EXPECT_TRUE(ds->Bof() && ds->Eof());
    EXPECT_THROW(ds->Delete(), EDatabaseError);
    ds->Edit();  // on an empty table: a new record
    EXPECT_EQ(ds->State(), dsInsert);
}

// Cancel puts back the stored values of an edited record; cancelling Insert returns to the record
// it was inserted before, cancelling Append to the last one.
TEST(DataSetEdit, CancelRestoresTheRecord) {
    auto ds = Articles(5);
    ds->Open();
    // MoveBy(2) from the first record reaches the third, "Cikk 3".
    ds->MoveBy(2);
    ds->Edit();
    ds->FieldByName("NEV")->SetAsString("Átírt");
    ds->Cancel();
    EXPECT_EQ(ds->FieldByName("NEV")->AsString(), "Cikk 3");
    ds->Insert();
    ds->FieldByName("NEV")->SetAsString("Új");
    ds->Cancel();
    EXPECT_EQ(Kod(*ds), "00003");
    EXPECT_EQ(ds->RecordCount(), 5);
    ds->Append();
    ds->Cancel();
    EXPECT_EQ(Kod(*ds), "00005");
}

// Leaving an edited record posts it: after Next the state is browse and 77 is there on return. An
// appended record holding only OnNewRecord defaults is dropped by First, so the count stays 5.
TEST(DataSetEdit, MovingPostsAModifiedRecordAndDropsAnUntouchedOne) {
    auto ds = Articles(5);
    ds->OnNewRecord = [](TDataSet& d) { d.FieldByName("NEV")->SetAsString("alapérték"); };
    ds->Open();
    ds->Edit();
    ds->FieldByName("DB")->SetAsInteger(77);
    ds->Next();
    EXPECT_EQ(ds->State(), dsBrowse);
    ds->Prior();
    EXPECT_EQ(ds->FieldByName("DB")->AsInteger(), 77);
    ds->Append();  // defaults of OnNewRecord are no modification
    ds->First();
    EXPECT_EQ(ds->RecordCount(), 5);
}

// A refused write raises out of Post, Delete and Append's Post; the
// dataset stays where it was with the values the user entered.
TEST(DataSetEdit, RefusedWriteKeepsStateAndValues) {
    auto ds = LockingTable(3);
    ds->Open();
    ds->Next();
    ds->Edit();
    ds->FieldByName("NEV")->SetAsString("Módosított");
    // Setting failures to 1 makes the next write fail and the following one succeed, as the second
    // Post shows.
    ds->failures = 1;
    try {
        ds->Post();
        FAIL() << "Post must fail";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Lock failed [Post]");
    }
    // The refused Post leaves the dataset in edit with the entered text, so the user can try
    // again.
    EXPECT_EQ(ds->State(), dsEdit);
    EXPECT_EQ(ds->FieldByName("NEV")->AsString(), "Módosított");
    ds->Post();  // the lock is free again
    EXPECT_EQ(ds->State(), dsBrowse);
    // Coming back to record 2 shows the retried Post was stored.
    ds->First();
    ds->Next();
    EXPECT_EQ(ds->FieldByName("NEV")->AsString(), "Módosított");

    ds->Append();
    ds->FieldByName("KOD")->SetAsString("00010");
    ds->failures = 1;
    EXPECT_THROW(ds->Post(), EDatabaseError);
    EXPECT_EQ(ds->State(), dsInsert);
    EXPECT_EQ(Kod(*ds), "00010");
    ds->failures = 1;
    EXPECT_THROW(ds->Next(), EDatabaseError) << "leaving the record posts it, which fails again";
    EXPECT_EQ(ds->State(), dsInsert);
    ds->failures = 0;
    ds->Cancel();
    // The appended record never reached the table: the count is back to 3.
    EXPECT_EQ(ds->RecordCount(), 3);

    ds->failures = 1;
    // A refused Delete keeps the record.
    EXPECT_THROW(ds->Delete(), EDatabaseError);
    EXPECT_EQ(ds->RecordCount(), 3);
}

// OnPostError runs once per failure; daRetry repeats the Post, so two failures mean two calls and
// the third attempt stores 5. In OnDeleteError, daAbort turns the failure into EAbort instead of
// EDatabaseError.
TEST(DataSetEdit, ErrorEventsRetryOrAbort) {
    auto ds = LockingTable(2);
    ds->Open();
    int calls = 0;
    ds->OnPostError = [&](TDataSet&, EDatabaseError& e, TDataAction& action) {
        ++calls;
        EXPECT_EQ(e.Message(), "Lock failed [Post]");
        action = daRetry;
    };
    ds->Edit();
    ds->FieldByName("DB")->SetAsInteger(5);
    ds->failures = 2;
    ds->Post();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(ds->FieldByName("DB")->AsInteger(), 5);

    ds->OnDeleteError = [](TDataSet&, EDatabaseError&, TDataAction& action) { action = daAbort; };
    ds->failures = 1;
    EXPECT_THROW(ds->Delete(), EAbort);
    EXPECT_EQ(ds->RecordCount(), 2);
}

// Field writes outside edit or insert are refused, and so are writes to a read-only field, named
// in the message. A throwing OnValidate keeps the old value and leaves Modified false. OnChange
// runs once per accepted write.
TEST(DataSetEdit, FieldWritesAreChecked) {
    auto ds = Articles(2);
    ds->Open();
    TField* nev = ds->FieldByName("NEV");
    try {
        nev->SetAsString("x");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Dataset not in edit or insert mode");
    }
    ds->Edit();
    TField* kod = ds->FieldByName("KOD");
    kod->SetReadOnly(true);
    try {
        kod->SetAsString("99999");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'KOD' cannot be modified");
    }
    nev->OnValidate = [](TField& f) {
        if (f.AsString().isEmpty()) DatabaseError("A név nem lehet üres");
    };
    EXPECT_THROW(nev->SetAsString(""), EDatabaseError);
    EXPECT_EQ(nev->AsString(), "Cikk 1");
    EXPECT_FALSE(ds->Modified());
    int changes = 0;
    nev->OnChange = [&](TField&) { ++changes; };
    nev->SetAsString("Cikk egy");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(ds->Modified());
    // For an unknown name FieldByName throws while FindField returns null; FindField also ignores
    // case.
    EXPECT_THROW(ds->FieldByName("NINCS"), EDatabaseError);
    EXPECT_EQ(ds->FindField("nincs"), nullptr);
    EXPECT_EQ(ds->FindField("nev"), nev);
}

// OnCalcFields runs in dsCalcFields state once per fetched record: the link shows 4 rows of 4
// records, hence 4 calls. Calculated fields come after the data fields.
TEST(DataSetEdit, CalculatedFieldsPerRecordAndOnChange) {
    auto ds = Articles(4);
    auto* ertek = new TFloatField(ds.get(), "ertek", fkCalculated);
    auto* ssz = new TIntegerField(ds.get(), "ssz", fkCalculated);
    int calls = 0;
    ds->OnCalcFields = [&](TDataSet& d) {
        ++calls;
        EXPECT_EQ(d.State(), dsCalcFields);
        ertek->SetAsFloat(d.FieldByName("AR")->AsFloat() * d.FieldByName("DB")->AsInteger());
        ssz->SetAsInteger(d.RecNo());
    };
    TDataSource source;
    source.SetDataSet(ds.get());
    CountingLink grid(source, 4);
    ds->Open();
    EXPECT_EQ(calls, 4) << "once per fetched record";
    EXPECT_EQ(ds->Fields().back(), ssz);  // after the data fields
    ds->Last();
    // On the last record the handler gives AR times DB, 6.0 * 4 = 24, and its position, 4.
    EXPECT_DOUBLE_EQ(ertek->AsFloat(), 6.0 * 4);
    EXPECT_EQ(ssz->AsInteger(), 4);
    ds->Edit();
    ds->FieldByName("DB")->SetAsInteger(10);
    // Changing DB recalculates at once, before Post: 6.0 * 10 = 60.
    EXPECT_DOUBLE_EQ(ertek->AsFloat(), 60.0);
    ds->Post();
    EXPECT_DOUBLE_EQ(ertek->AsFloat(), 60.0);

    ds->OnCalcFields = [](TDataSet& d) { d.FieldByName("DB")->SetAsInteger(1); };
    // A handler that writes a data field makes Refresh throw; it is cleared afterwards because
    // Open would run it again.
    EXPECT_THROW(ds->Refresh(), EDatabaseError);
    ds->OnCalcFields = nullptr;
    ds->Close();
    ds->Open();  // the calculated fields outlive Close
    EXPECT_EQ(ds->FindField("ertek"), ertek);
}

// DisableControls nests: after two calls the first EnableControls still keeps the controls silent
// through 20 edits, and only the last sends a single refresh to the link and to OnDataChange.
TEST(DataSetEdit, DisableControlsNestsAndRefreshesOnce) {
    auto ds = Articles(20);
    TDataSource source;
    source.SetDataSet(ds.get());
    int dataChanges = 0;
    source.OnDataChange = [&](TDataSource&, TField*) { ++dataChanges; };
    CountingLink grid(source, 5);
    ds->Open();
    // Clear the notifications that Open caused.
    grid.changes = dataChanges = 0;
    ds->DisableControls();
    ds->DisableControls();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        ds->Edit();
        ds->FieldByName("DB")->SetAsInteger(0);
        ds->Post();
    }
    ds->EnableControls();
    EXPECT_EQ(grid.changes + grid.recordChanges + dataChanges, 0);
    EXPECT_TRUE(ds->ControlsDisabled());
    ds->EnableControls();
    EXPECT_FALSE(ds->ControlsDisabled());
    EXPECT_EQ(grid.changes, 1);
    EXPECT_EQ(dataChanges, 1);
    ds->Next();
    // Next at Eof moves nothing, so the link gets no change; Prior does move and sends one.
    EXPECT_EQ(grid.changes, 1) << "at the end already";
    ds->Prior();
    EXPECT_EQ(grid.changes, 2);

    ds->DisableControls();  // closing still reaches the controls: fields go
    ds->Close();
    // Although controls are disabled, Close still deactivates the link.
    EXPECT_FALSE(grid.Active());
    // Balances the DisableControls above.
    ds->EnableControls();
}

// The source reports each state it sees: disabling it reports dsInactive, enabling it again the
// dataset's dsBrowse. Field writes report the field; other changes pass null, recorded as "*".
TEST(DataSetEdit, DataSourceFollowsStateAndFields) {
    auto ds = Articles(3);
    TDataSource source;
    std::vector<TDataSetState> states;
    std::vector<QString> changed;
    source.OnStateChange = [&](TDataSource& s) { states.push_back(s.State()); };
    source.OnDataChange = [&](TDataSource&, TField* f) { changed.push_back(f ? f->FieldName() : "*"); };
    source.SetDataSet(ds.get());
    ds->Open();
    ds->Edit();
    ds->FieldByName("NEV")->SetAsString("x");
    ds->Post();
    source.SetEnabled(false);
    ds->Next();
    source.SetEnabled(true);
    ds->Close();
    EXPECT_EQ(states, (std::vector<TDataSetState>{dsBrowse, dsEdit, dsBrowse, dsInactive, dsBrowse, dsInactive}));
    EXPECT_EQ(changed, (std::vector<QString>{"*", "*", "NEV", "*", "*"}));
}

// FindField ignores case, and a field created while the dataset is closed is found after the next
// Open.
TEST(DataSetEdit, FieldLookupFollowsTheFieldsOfEachOpening) {
    auto ds = Articles(2);
    ds->Open();
    TField* nev = ds->FindField("NEV");
    ASSERT_NE(nev, nullptr);
    EXPECT_EQ(ds->FindField("nev"), nev) << "any spelling";
    EXPECT_EQ(ds->FindField("Nev"), nev);
    EXPECT_EQ(ds->FindField("uj"), nullptr);
    ds->Close();
    auto* uj = new TStringField(ds.get(), "uj", 3, fkCalculated);
    ds->Open();
    EXPECT_EQ(ds->FindField("uj"), uj) << "a field added while closed is found after the next Open";
    EXPECT_EQ(ds->FindField("UJ"), uj);
    EXPECT_EQ(ds->FindField("nev"), ds->FieldByName("NEV"));
}

// Deleting a field removes it from its dataset; destroying the dataset leaves the source with a
// null DataSet and the link inactive; destroying the source leaves the link with a null
// DataSource.
TEST(DataSetEdit, FieldsSurviveTheDataSetInAnyOrder) {
    auto ds = Articles(2);
    auto* calc = new TStringField(ds.get(), "c", 3, fkCalculated);
    delete calc;  // leaves the dataset
    ds->Open();
    EXPECT_EQ(ds->FindField("c"), nullptr);
    auto source = std::make_unique<TDataSource>();
    source->SetDataSet(ds.get());
    CountingLink link(*source);
    ds.reset();  // the source and the link see an inactive dataset
    EXPECT_EQ(source->DataSet(), nullptr);
    EXPECT_FALSE(link.Active());
    source.reset();
    EXPECT_EQ(link.DataSource(), nullptr);
}

}  // namespace
}  // namespace platform::testing
