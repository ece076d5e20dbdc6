// The first run on a new data directory: the settings record with the demo
// company's data, the sound events, and the owner's own data typed into the
// first-data dialog. The program then asks to be started again.
#include <QDate>

#include <memory>

#include "app/Uregadatini.h"
#include "app/inicializalas.h"
#include "data/Uadat.h"
#include "data/alap_zar.h"
#include "data/alapbeallitas.h"
#include "app/sounds.h"
#include "data/runtime.h"
#include "dataset/tz_dbf.h"
#include "platform/data_source.h"
#include "platform/dialogs.h"

namespace app {
namespace {

const char* const kUjraInditas =
    "A program felépítette  az adatbázist, a ~kelvira-nagyker-raktar könyvtárba. A telepítés korrekt "
    "befejezéséhez ujra kell inditani. A program most befejezi müködését.";

struct TKezdoErtek {
    const char* mezo;
    const char* ertek;  // UTF-8
};

// The demo company a new installation starts with.
const TKezdoErtek kSzovegek[] = {
    {"ADOSZAM", "12345678901"},
    {"SZAMLASZAM", "00000"},
    {"TULAJDONOS", "Bemutató KFT"},
    {"TULAJDON1", "Kereskedelmi és Szolgáltató"},
    {"CIM", "Fő utca 1."},
    {"VAROS", "Budapest"},
    {"IRSZAM", "1011"},
    {"ALAIRAS", "Bemutató Béla ügyvezető"},
    {"BANK", "12345678-12345678-12345678"},
    {"SZ_SZOVEG", "Köszönjük hogy nálunk vásárolt."},
    {"K_SZOVEG", "A késedelmi kamat kétszerese. Ezt érvényesítjük."},
};

const std::pair<const char*, bool> kKapcsolok[] = {
    {"KELLJELSZO", false}, {"KELLSOUND", false}, {"KELLLOGO", true},
    {"KELLSZOVEG", false}, {"LEPORELLO", true},  {"OKTATOMOD", true},
};

}  // namespace

void TInicializalas::ElsoInditas(const QString& konyvtar) {
    dataset::TTzDbf& t = *Tzsystem;
    const data::TAlapBeallitas alap = data::TAlapBeallitas::Betolt();
    bool masikKeszitette = false;
    {
        // Two programs starting at once on a new directory: the second
        // waits here, then finds the defaults made and makes none.
        const data::TAlapZar zar(dataset::FilePath(t.DbfFileName()));
        t.Close();
        t.Open();
        masikKeszitette = BeallitottRekord(t);
        if (!masikKeszitette) {
            // The settings record comes last: it marks the setup as done, so
            // a start cut off before it is set up again (each step adds only
            // what is missing).
            if (data::Tadat::hasInstance()) data::AlapDolgozokFelvetele(data::Tadat::instance(), alap);
            Tzhang->Open();
            HangokFeltoltese(*Tzhang);
            Tzhang->Close();
            AlapRekord(t, konyvtar, data::ElsoBeallitasiJelszo(alap));
        }
        t.Close();
    }
    if (!masikKeszitette) SajatAdatok(t);
    platform::ShowMessage(QString::fromUtf8(kUjraInditas));
}

// Whatever the table holds (a blank or half-written record) goes; then one
// record with the demo values and the data directory.
void TInicializalas::AlapRekord(dataset::TTzDbf& t, const QString& konyvtar, const QString& jelszoHash) {
    while (!t.IsEmpty()) {
        t.First();
        t.Delete();
    }
    t.Pack();
    t.Append();
    t.FieldByName(QStringLiteral("AKTEV"))->SetAsString(QString::number(QDate::currentDate().year()));
    for (const TKezdoErtek& e : kSzovegek)
        t.FieldByName(QString::fromLatin1(e.mezo))->SetAsString(QString::fromUtf8(e.ertek));
    for (const auto& [mezo, ertek] : kKapcsolok) t.FieldByName(QString::fromLatin1(mezo))->SetAsBoolean(ertek);
    t.FieldByName(QStringLiteral("PELDANYSZ"))->SetAsInteger(2);
    t.FieldByName(QStringLiteral("NET_UTVONA"))->SetAsString(konyvtar);
    t.FieldByName(QStringLiteral("LOK_UTVONA"))->SetAsString(konyvtar);
    t.FieldByName(QStringLiteral("JELSZO"))->SetAsString(jelszoHash);
    t.Post();
    t.Close();
}

// The dialog posts the owner's data on "Tovább"; closing it otherwise keeps
// the demo values.
void TInicializalas::SajatAdatok(dataset::TTzDbf& t) {
    t.Open();
    t.First();
    platform::TDataSource source;
    source.SetDataSet(&t);
    std::unique_ptr<Tregadatini> dialog(platform::CreateForm<Tregadatini>(&source));
    dialog->ShowModal();
    if (t.State() == platform::dsEdit) t.Cancel();
    dialog.reset();
    t.Close();
}

}  // namespace app
