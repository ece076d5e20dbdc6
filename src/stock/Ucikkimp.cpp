/*
 * Builds the article master's edit form over a data source the caller supplies. Each field editor
 * is made by Mezo or Jelolo and placed by Hely in a two-column grid. Editors that are not
 * read-only join the Enter chain that ends on Rendben. Leaving the code field checks that it is
 * unique, and leaving the retail price seeds the four other price levels. The group, tariff and
 * supplier buttons run picker windows, whose text XXX means no choice. The form's modosit value,
 * MOD or INS, decides whether the code is locked and whether cancel deletes the new record.
 */
#include "stock/Ucikkimp.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "data/Ucikkfocsoportok.h"
#include "data/Uadat.h"
#include "data/Uugyfelek.h"
#include "data/Uvtsz.h"
#include "data/enter_lanc.h"
#include "data/runtime.h"
#include "data/torzs_logika.h"
#include "dataset/tz_dbf.h"
#include "engine/latin2.h"
#include "platform/dialogs.h"
#include "stock/arak.h"
#include "stock/cikk_lepesek.h"
#include "stock/fenykep.h"
#include "stock/tabla.h"

namespace stock {
namespace {

// Field names are ASCII, so a Latin-1 conversion is enough.
QString F(const char* name) { return QString::fromLatin1(name); }

// Shows picker window T modally and answers the text it left in betuk; the window is destroyed on
// return.
template <class T>
QString Valasztas(data::Tadat& adat, data::TRuntime& runtime) {
    std::unique_ptr<T> ablak(platform::CreateForm<T>(adat, runtime));
    ablak->ShowModal();
    return ablak->betuk->Text();
}

}  // namespace

Tcikkimp::Tcikkimp(data::Tadat& adat, data::TRuntime& runtime, platform::TDataSource* forras, QWidget* owner)
    : platform::TForm(owner), adat_(adat), runtime_(runtime), forras_(forras) {
    SetName(QStringLiteral("Tcikkimp"));
    SetCaption(QStringLiteral("Anyagok,termékek,tevékenységek,szolgáltatások adatainak felvitele,módosítása"));
    auto* fo = new QVBoxLayout(this);
    racs_ = new QGridLayout;
    fo->addLayout(racs_);

    DBEdit1 = Mezo(F("KOD"), 11);
    CsoportGomb = new platform::TBitBtn(this, QStringLiteral("SpeedButton1"), QStringLiteral(">"));
    Hely(QStringLiteral("Cikkszám"), DBEdit1, CsoportGomb);
    DBEdit2 = Mezo(F("NEV"), 50);
    Hely(QStringLiteral("Megnevezés"), DBEdit2);
    // Bound to the data source in the loop below, once all three combo boxes exist.
    afa = new data::TDBComboBox(this, QStringLiteral("DBComboBox1"));
    afa->SetItems({"25", "20", "15", "5", "0"});
    Hely(QStringLiteral("ÁFA %"), afa);
    afanev = new data::TDBComboBox(this, QStringLiteral("DBComboBox2"));
    afanev->SetItems({"AKK", "TAM"});
    Hely(QStringLiteral("H 0% = AKK/TAM"), afanev);
    megyseg = Mezo(F("MEGYSEG"), 5);
    Hely(QStringLiteral("Mennyiségi egység"), megyseg);
    itjsztj = Mezo(F("ITJSZTJ"), 12);
    itjsztj->setToolTip(QStringLiteral("PL: VTSZ 1234.1233 vagy SZJ 710 stb."));
    VtszGomb = new platform::TBitBtn(this, QStringLiteral("SpeedButton2"), QStringLiteral(">"));
    Hely(QStringLiteral("VTSZ / SZJ"), itjsztj, VtszGomb);
    vonalkod = Mezo(F("VONALKOD"), 15);
    Hely(QStringLiteral("Vonalkód"), vonalkod);
    kedvkat = new data::TDBComboBox(this, QStringLiteral("DBComboBox3"));
    QStringList kategoriak;
    // Categories 00 to 25, always two digits.
    for (int i = 0; i <= 25; ++i) kategoriak << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    kedvkat->SetItems(kategoriak);
    Hely(QStringLiteral("Kedvezmény kategória"), kedvkat);
    // The combo boxes join the Enter chain here by hand, since Mezo and Jelolo add only the
    // editors they create.
    for (auto* c : {afa, afanev, kedvkat}) {
        c->SetDataSource(forras);
        lanc_ << c;
    }
    afa->SetDataField(F("AFA"));
    afanev->SetDataField(F("AFANEV"));
    kedvkat->SetDataField(F("KEDV_KAT"));
    szallito = Mezo(F("SZALLITO"), 5);
    SzallitoGomb = new platform::TBitBtn(this, QStringLiteral("SpeedButton3"), QStringLiteral(">"));
    Hely(QStringLiteral("Szállító"), szallito, SzallitoGomb);
    Hely(QStringLiteral("Gyári azonosító"), Mezo(F("GYARIKOD"), 15));
    Hely(QStringLiteral("Gyári azonosító I."), Mezo(F("GYARIKOD1"), 20));
    Hely(QStringLiteral("Gyári azonosító II."), Mezo(F("GYARIKOD2"), 20));
    Hely(QStringLiteral("Minimum készlet"), Mezo(F("MINKESZLET")));
    Hely(QStringLiteral("Maximum készlet"), Mezo(F("MAXKESZLET")));
    // Read-only fields stay out of the Enter chain.
    Hely(QStringLiteral("Lekötve"), Mezo(F("LEKOTVE"), 0, true));
    Hely(QStringLiteral("Rendelve"), Mezo(F("RENDELVE"), 0, true));
    Hely(QStringLiteral("Vásárolt érték"), Mezo(F("BEERTEK"), 0, true));
    Hely(QStringLiteral("Eladott érték"), Mezo(F("KIERTEK"), 0, true));
    utbeszar = Mezo(F("UTBESZAR"));
    Hely(QStringLiteral("Utolsó beszerzési ár"), utbeszar);
    eladar = Mezo(F("ELADAR"));
    Hely(QStringLiteral("Eladási egységár (kisker)"), eladar);
    Hely(QStringLiteral("Kisker. ár szorzó"), Mezo(F("ARSZKISKER")), Jelolo(F("ARK_KISKER"), QStringLiteral("Számolt")));
    Hely(QStringLiteral("Kisker. tizedes"), Mezo(F("TIZ_KISKER"), 1));
    // Each price level n = k + 1 gets one row with ELADARn, ARSZORZOn and TIZ_ARn, plus the
    // BESZARBOLn check box beside it.
    for (int k = 0; k < 4; ++k) {
        const QString n = QString::number(k + 1);
        eladarK[k] = Mezo(F("ELADAR") + n);
        arszorzo[k] = Mezo(F("ARSZORZO") + n);
        beszarbol[k] = Jelolo(F("BESZARBOL") + n, QStringLiteral("Számolt"));
        tizAr[k] = Mezo(F("TIZ_AR") + n, 1);
        auto* sor = new QWidget(this);
        auto* h = new QHBoxLayout(sor);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(eladarK[k]);
        h->addWidget(new platform::TLabel(sor, {}, QStringLiteral("százalék")));
        h->addWidget(arszorzo[k]);
        h->addWidget(new platform::TLabel(sor, {}, QStringLiteral("tizedes")));
        h->addWidget(tizAr[k]);
        Hely(QStringLiteral("Veduded ár %1").arg(n), sor, beszarbol[k]);
    }
    Hely(QStringLiteral("Ártizedesek (0, 1, 2)"), Mezo(F("TIZEDES"), 1));
    Hely(QStringLiteral("Garancia hónap"), Mezo(F("GARHONAP"), 3), Jelolo(F("K_GARJEGY"), QStringLiteral("Kell garanciajegy")));
    Hely(QStringLiteral("Szavatosság lejár"), Mezo(F("SZAV_LEJAR")));
    Hely({}, Jelolo(F("BIZOMANYOS"), QStringLiteral("Az anyag bizományos azaz nem saját tulajdon")));
    Hely({}, Jelolo(F("KESZLETBOL"), QStringLiteral("A kiadási bizonylatok csökkentik a készletet")));
    Hely({}, Jelolo(F("KEDV_LEHET"), QStringLiteral("A vevő kedvezménye csökkenti az eladási árat")));
    fenykep = new platform::TImage(this, QStringLiteral("fenykep"));
    fenykep->setToolTip(QStringLiteral("A fénykép kiválasztásához kattintson a képre"));
    fenykep->setFixedSize(80, 60);
    fenykep->setFrameShape(QFrame::Box);
    fenykep->SetStretch(true);
    Hely(QStringLiteral("Fénykép"), Mezo(F("KEP"), 40), fenykep);
    Hely(QStringLiteral("Megjegyzés 1"), Mezo(F("MEGJEGYZ1"), 80));
    Hely(QStringLiteral("Megjegyzés 2"), Mezo(F("MEGJEGYZ2"), 80));
    auto* info = new platform::TDBMemo(this, QStringLiteral("DBMemo1"));
    info->SetDataSource(forras);
    info->SetDataField(F("INFORMACIO"));
    info->setMaximumHeight(60);
    Hely(QStringLiteral("Informácó:"), info);

    auto* gombok = new QHBoxLayout;
    gombok->addStretch();
    Rendben = new platform::TBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("&Rendben"));
    Megse = new platform::TBitBtn(this, QStringLiteral("BitBtn2"), QStringLiteral("&Mégse"));
    gombok->addWidget(Rendben);
    gombok->addWidget(Megse);
    fo->addLayout(gombok);
    // The Enter chain follows the order in which the fields were created, then ends on Rendben.
    auto* enter = new data::TEnterLanc(this);
    enter->Beallit(lanc_ + QList<QWidget*>{Rendben});

    Rendben->OnClick = [this](QObject*) { RendbenClick(); };
    Megse->OnClick = [this](QObject*) { MegseClick(); };
    CsoportGomb->OnClick = [this](QObject*) { CsoportClick(); };
    VtszGomb->OnClick = [this](QObject*) { VtszClick(); };
    SzallitoGomb->OnClick = [this](QObject*) { SzallitoClick(); };
    fenykep->OnClick = [this](QObject*) { FenykepClick(); };
    DBEdit1->OnExit = [this](QObject*) { KodExit(); };
    itjsztj->OnExit = [this](QObject*) { ItjsztjExit(); };
    eladar->OnExit = [this](QObject*) { EladarExit(); };
    // Escape in the code field cancels the whole form, just as Mégse does.
    DBEdit1->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape) {
            key = 0;
            MegseClick();
        }
    };
    // In MOD mode the code is read-only and the group button, which changes the code, is disabled.
    // OnDeactivate undoes both.
    OnActivate = [this](platform::TForm&) {
        const bool mod = modosit == QLatin1String("MOD");
        DBEdit1->SetReadOnly(mod);
        CsoportGomb->setEnabled(!mod);
        // The article's photo, or the placeholder, without a word.
        const QString kep = DS().FieldByName(F("KEP"))->AsString().trimmed();
        // An empty KEP, or a file that fails to load, shows nincs_kep.jpg instead.
        if (kep.isEmpty() || !fenykep->LoadFromFile(kep)) fenykep->LoadFromFile(QStringLiteral("nincs_kep.jpg"));
        DBEdit2->setFocus();
    };
    OnDeactivate = [this](platform::TForm&) {
        DBEdit1->SetReadOnly(false);
        CsoportGomb->setEnabled(true);
    };
    // Each handler checks that its picker is set and treats an unset one as XXX.
    csoportValaszto = [this] { return Valasztas<data::Tcikkfocsoportok>(adat_, runtime_); };
    vtszValaszto = [this] { return Valasztas<data::Tvtsz>(adat_, runtime_); };
    szallitoValaszto = [this] {
        std::unique_ptr<data::Tfugyfelek> ablak(platform::CreateForm<data::Tfugyfelek>(adat_, runtime_, nullptr));
        ablak->ShowModal();
        return ablak->betuk->Text();
    };
    resize(760, 900);
}

// Requires the data source to have a dataset; the pointer is dereferenced unchecked.
platform::TDataSet& Tcikkimp::DS() const { return *forras_->DataSet(); }

// The editor is named DB plus the field name. A width of 0 sets no maximum length, and a read-only
// editor is left out of the Enter chain.
platform::TDBEdit* Tcikkimp::Mezo(const QString& field, int width, bool readOnly) {
    auto* e = new platform::TDBEdit(this, QStringLiteral("DB") + field);
    e->SetDataSource(forras_);
    e->SetDataField(field);
    if (width > 0) e->setMaxLength(width);
    if (readOnly) e->SetReadOnly(true);
    else lanc_ << e;
    return e;
}

platform::TDBCheckBox* Tcikkimp::Jelolo(const QString& field, const QString& caption) {
    auto* c = new platform::TDBCheckBox(this, QStringLiteral("DB") + field, caption);
    c->SetDataSource(forras_);
    c->SetDataField(field);
    lanc_ << c;
    return c;
}

// Columns 0 to 2 hold the label, the editor and the extra widget. After 24 rows the next call
// starts again at row 0 in columns 3 to 5, and this happens only once; for example, the 25th call
// lands on row 0, column 3.
void Tcikkimp::Hely(const QString& felirat, QWidget* w, QWidget* extra) {
    // Two columns of rows: the first half of the fields left, the rest right.
    if (sor_ >= 24 && oszlop_ == 0) {
        oszlop_ = 3;
        sor_ = 0;
    }
    if (!felirat.isEmpty()) racs_->addWidget(new platform::TLabel(this, {}, felirat), sor_, oszlop_);
    racs_->addWidget(w, sor_, oszlop_ + 1);
    if (extra) racs_->addWidget(extra, sor_, oszlop_ + 2);
    ++sor_;
}

void Tcikkimp::RendbenClick() {
    // Posts only a pending edit or insert, then closes with OK.
    if (DS().State() == platform::dsEdit || DS().State() == platform::dsInsert) DS().Post();
    SetModalResult(platform::mrOk);
}

void Tcikkimp::MegseClick() {
    // Pending changes are dropped. In INS mode a record that still exists afterwards is deleted
    // too, because KodExit may already have posted it.
    DS().Cancel();
    if (modosit == QLatin1String("INS") && !DS().IsEmpty()) DS().Delete();
    SetModalResult(platform::mrCancel);
}

void Tcikkimp::KodExit() {
    // Skipped while the code is locked, and when the dataset is not a TTzCDataSet.
    if (DBEdit1->ReadOnly()) return;
    auto* t = dynamic_cast<dataset::TTzCDataSet*>(&DS());
    if (!t) return;
    // A number another article has is refused before anything is stored.
    const QString kod = DBEdit1->Text().trimmed();
    // Passes the record's own number so an article does not clash with itself. It is 0 while
    // inserting or on an empty table, so every existing article counts.
    const uint32_t sajat = DS().State() == platform::dsInsert || DS().IsEmpty() ? 0 : static_cast<uint32_t>(t->RecNo());
    // A true answer refuses the code and returns focus to it, with nothing posted.
    if (MasikCikkKoddal(engine::Engine::global(), runtime_.netUtvona.toStdString(),
                        engine::utf8ToLatin2(kod.toStdString()), sajat)) {
        platform::ShowMessage(QStringLiteral("Már létező cikkszám."));
        DBEdit1->setFocus();
        return;
    }
    // A unique code is posted at once and editing resumes, so the remaining fields are typed in
    // edit state.
    if (DS().State() == platform::dsEdit || DS().State() == platform::dsInsert) DS().Post();
    DS().Edit();
}

void Tcikkimp::ItjsztjExit() {
    // Only a warning: an empty tariff number is still accepted.
    if (DS().FieldByName(F("ITJSZTJ"))->AsString().trimmed().isEmpty())
        platform::ShowMessage(QStringLiteral("A számlán nem maradhat üresen a termék besorolási kódja!"));
}

void Tcikkimp::EladarExit() {
    // The dataset is put into edit state first, so the writes below are accepted.
    if (DS().State() != platform::dsEdit && DS().State() != platform::dsInsert) DS().Edit();
    const double ar = DS().FieldByName(F("ELADAR"))->AsFloat();
    const double szorzo = runtime_.szorzo1;
    // A level with a zero price copies ELADAR, and a zero multiplier takes szorzo1. The BESZARBOL
    // flag of every level is overwritten from SzorzoBe(szorzo1). For example, ELADAR 1000 with
    // ELADAR2 at 0 sets ELADAR2 to 1000.
    for (int k = 1; k <= 4; ++k) {
        const QString n = QString::number(k);
        if (DS().FieldByName(F("ELADAR") + n)->AsFloat() == 0) DS().FieldByName(F("ELADAR") + n)->SetAsFloat(ar);
        if (DS().FieldByName(F("ARSZORZO") + n)->AsFloat() == 0)
            DS().FieldByName(F("ARSZORZO") + n)->SetAsFloat(szorzo);
        // A multiplier of 0 is "off" like 1.
        DS().FieldByName(F("BESZARBOL") + n)->SetAsBoolean(SzorzoBe(szorzo));
    }
}

void Tcikkimp::CsoportClick() {
    // The article's number before the post, which may move the cursor.
    const QString regi = DS().FieldByName(F("KOD"))->AsString();
    if (DS().State() == platform::dsEdit || DS().State() == platform::dsInsert) DS().Post();
    // The chosen group prefix is used, but XXX or an empty answer falls back to the first three
    // characters of the old code.
    QString prefix = csoportValaszto ? csoportValaszto() : QStringLiteral("XXX");
    if (prefix == QLatin1String("XXX") || prefix.isEmpty()) prefix = regi.left(3);
    const std::string dir = runtime_.netUtvona.toStdString();
    engine::Engine& e = engine::Engine::global();
    auto* t = dynamic_cast<dataset::TTzCDataSet*>(&DS());
    const std::string uj = CsoportValtas(e, dir, engine::utf8ToLatin2(prefix.toStdString()),
                                         engine::utf8ToLatin2(regi.toStdString()));
    // An empty answer from CsoportValtas means the new code already exists; the form stays in edit
    // state on the old record.
    if (uj.empty()) {
        platform::ShowMessage(QStringLiteral("Már létező cikkszám.\nUj tétel felvitel megszakitása ESC billentyüvel lehetséges."));
        DS().Edit();
        return;
    }
    // The change went through the engine on the files of the central directory. The dataset is
    // therefore reopened and positioned on the new code in order 1.
    if (t) {
        t->Close();
        t->Open();
        t->SetOrderTo(1);
        t->FindExact(QString::fromStdString(engine::latin2ToUtf8(uj)));
    }
    DS().Edit();
    DBEdit2->setFocus();
}

void Tcikkimp::VtszClick() {
    const QString kod = vtszValaszto ? vtszValaszto() : QStringLiteral("XXX");
    // XXX from the picker leaves ITJSZTJ unchanged.
    if (kod == QLatin1String("XXX")) return;
    if (DS().State() != platform::dsEdit && DS().State() != platform::dsInsert) DS().Edit();
    DS().FieldByName(F("ITJSZTJ"))->SetAsString(kod);
}

void Tcikkimp::FenykepClick() {
    const std::optional<QString> nev = FenykepValasztas(DS().FieldByName(F("KEP"))->AsString());
    // With no file chosen, KEP and the image stay as they were.
    if (!nev) return;
    if (DS().State() != platform::dsEdit && DS().State() != platform::dsInsert) DS().Edit();
    DS().FieldByName(F("KEP"))->SetAsString(*nev);
    fenykep->LoadFromFile(*nev);
}

void Tcikkimp::SzallitoClick() {
    const QString kod = szallitoValaszto ? szallitoValaszto() : QStringLiteral("XXX");
    // XXX from the customer picker leaves SZALLITO unchanged; otherwise the chosen code is
    // written, entering edit state when needed.
    if (kod == QLatin1String("XXX")) return;
    if (DS().State() != platform::dsEdit && DS().State() != platform::dsInsert) DS().Edit();
    DS().FieldByName(F("SZALLITO"))->SetAsString(kod);
}

}  // namespace stock
