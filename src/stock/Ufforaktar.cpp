/*
 * Runs the article master window over cikktorzs.dbf. The constructor describes the generic master
 * window (search, sort orders, filters, action labels), adds read-only posted-quantity fields and
 * calculated fields, and builds the grid, the lower tabs, the price panel and the photo. Szamitott
 * fills the calculated fields of each record from arlista and arszint. A new article goes through
 * UjRekord, which either appends a typed record or takes the next number under the shared append
 * lock, and PanelNyitas then shows the Tcikkimp form. Valasztas lets other dialogs use the window,
 * kept in g_rezidens, as a modal picker.
 */
#include "stock/Ufforaktar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/Uadat.h"
#include "data/numbering.h"
#include "data/runtime.h"
#include "engine/latin2.h"
#include "platform/containers.h"
#include "platform/dialogs.h"
#include "platform/fields.h"
#include "stock/cikk_lepesek.h"
#include "stock/fenykep.h"

namespace stock {
namespace {

// The field names passed here are plain ASCII literals.
QString F(const char* name) { return QString::fromLatin1(name); }

data::TTorzsLeiras AblakLeiras() {
    data::TTorzsLeiras l;
    l.nev = QStringLiteral("Tfforaktar");
    l.felirat = QStringLiteral("Cikkszámok és föraktár készletek táblázata");
    l.tabla = "cikktorzs.dbf";
    l.komponens = QStringLiteral("TzDbfcikktorzs");
    l.kereses = {1, 2, {0, "KOD"}, {0, "NEV"}, true, false};
    l.rendezes1 = {QStringLiteral("Sorszám"), 1};
    l.rendezes2 = {QStringLiteral("Termék neve"), 2};
    l.alapRendezes = 2;
    l.szuroNevek = {QStringLiteral("Megnevezés"), QStringLiteral("Cikkszám"), QStringLiteral("Mennyiségi egység")};
    l.szuroMezok = {QStringLiteral("upper(nev)"), QStringLiteral("upper(kod)"), QStringLiteral("upper(megyseg)")};
    l.hatter = QStringLiteral("kekhatter.png");
    l.ujMuvelet = QStringLiteral("új tétel ->");
    l.javitMuvelet = QStringLiteral("modositás ->");
    l.torlesMuvelet = QStringLiteral("törlés->");
    l.panel = false;
    return l;
}

// The window registered through SetRezidens; the destructor clears it so Rezidens never hands out
// a destroyed window.
Tfforaktar* g_rezidens = nullptr;

// The quantities and values only the postings, their reversals and the
// repair change: shown everywhere, typed nowhere.
const char* const kKonyveltMezok[] = {"KESZLET", "OKESZLET", "ERTEK",    "OERTEK",   "BEERTEK",
                                      "KIERTEK", "LEKOTVE",  "RENDELVE", "EGYSEGAR", "MAXBESZAR"};

const char* const kZarUzenet = "Egy másik munkahely éppen új tételt vesz fel. Próbálja újra később.";

}  // namespace

Tfforaktar::Tfforaktar(data::Tadat& adat, data::TRuntime& runtime, QWidget* owner)
    : TTorzsAblak(AblakLeiras(), adat, runtime, owner) {
    // Creating these field objects read-only keeps every grid and edit bound to them from changing
    // the posted values.
    for (const char* f : kKonyveltMezok) (new dataset::TTzFloatField(Tabla, F(f)))->SetReadOnly(true);
    // These fields exist only in memory and are filled by Szamitott for each record.
    for (const char* f : {"brutto_eladar", "aktear", "eaktear", "aktertek"}) {
        auto* mezo = new platform::TFloatField(Tabla, F(f), platform::fkCalculated);
        if (QLatin1String(f) == QLatin1String("brutto_eladar")) mezo->SetDisplayFormat(QStringLiteral("0."));
    }
    for (const char* f : {"craktarbol", "c_kgarjegy", "cbizomanyos"})
        new platform::TStringField(Tabla, F(f), 1, platform::fkCalculated);
    Tabla->OnCalcFields = [this](platform::TDataSet& ds) { Szamitott(ds); };

    const QList<QPair<QString, QString>> oszlopok = {
        {"KOD", "Cikkszám"}, {"NEV", "Megnevezés"}, {"AFA", "ÁFA"}, {"AFANEV", "0 ért"},
        {"KESZLET", "Készleten"}, {"MEGYSEG", "m.e."}, {"ELADAR", "Nettó eladási ár"},
        {"brutto_eladar", "Bruttó elad.ár"}, {"craktarbol", "R"}, {"c_kgarjegy", "G"}, {"cbizomanyos", "B"},
        {"KEDV_KAT", "K.K."}};
    // Only the name column gets a fixed width of 240.
    for (const auto& [mezo, cim] : oszlopok) DBGrid1->AddColumn(mezo, cim, mezo == QLatin1String("NEV") ? 240 : 0);

    // The record form shares DataSource1, so it edits the record under the grid's cursor.
    cikkimp = platform::CreateForm<Tcikkimp>(adat, runtime, DataSource1, this);
    AlapElrendezes(AlsoResz());
    // The menu's new and delete items go through the same steps as the buttons, including the
    // delete checks.
    Ujtetel1->OnClick = [this](QObject*) { UjtetelClick(); };
    Torles1->OnClick = [this](QObject*) { CikkTorlesClick(); };
    resize(1000, 740);
}

Tfforaktar::~Tfforaktar() {
    if (g_rezidens == this) g_rezidens = nullptr;
}

Tfforaktar* Tfforaktar::Rezidens() { return g_rezidens; }
void Tfforaktar::SetRezidens(Tfforaktar* ablak) { g_rezidens = ablak; }

// Each tab grid uses the same data source, so all tabs follow the main grid's current record.
platform::TDBGrid* Tfforaktar::Racs(QWidget* lap, const QList<QPair<QString, QString>>& oszlopok) {
    auto* racs = new platform::TDBGrid(lap);
    racs->SetDataSource(DataSource1);
    for (const auto& [mezo, cim] : oszlopok) racs->AddColumn(mezo, cim, mezo == QLatin1String("NEV") ? 240 : 0);
    auto* l = new QVBoxLayout(lap);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(racs);
    racs->setMinimumHeight(90);
    return racs;
}

QWidget* Tfforaktar::AlsoResz() {
    auto* also = new QWidget(this);
    auto* v = new QVBoxLayout(also);
    v->setContentsMargins(0, 0, 0, 0);

    auto* sor = new QHBoxLayout;
    BitBtn11 = new platform::TBitBtn(also, QStringLiteral("BitBtn11"), QStringLiteral("Új"));
    BitBtn11->setToolTip(QStringLiteral("Uj anyag felvitele, Ins bill."));
    BitBtn12 = new platform::TBitBtn(also, QStringLiteral("BitBtn12"), QStringLiteral("Javít"));
    BitBtn12->setToolTip(QStringLiteral("Adatsor módosítása, alt-M bill."));
    BitBtn10 = new platform::TBitBtn(also, QStringLiteral("BitBtn10"), QStringLiteral("Töröl"));
    BitBtn10->setToolTip(QStringLiteral("Adatsor törlése, alt-del bill."));
    BitBtn13 = new platform::TBitBtn(also, QStringLiteral("BitBtn13"), QStringLiteral("Nyomt."));
    BitBtn13->setToolTip(QStringLiteral("Anyagtörzs nyomtatása "));
    for (auto* b : {BitBtn11, BitBtn12, BitBtn10, BitBtn13}) sor->addWidget(b);
    sor->addSpacing(16);
    sor->addWidget(new platform::TLabel(also, QStringLiteral("Label7"), QStringLiteral("Gyári kód szerinti szűrés")));
    gyszuro = new platform::TEdit(also, QStringLiteral("gyszuro"));
    gyszuro->setMaxLength(20);
    sor->addWidget(gyszuro, 1);
    Chk_kellcikkszam =
        new platform::TCheckBox(also, QStringLiteral("Chk_kellcikkszam"), QStringLiteral("A cikkszámot a gép generálja automatikusan "));
    // Checked by default, so UjRekord generates the number unless the user turns it off.
    Chk_kellcikkszam->SetChecked(true);
    sor->addWidget(Chk_kellcikkszam);
    v->addLayout(sor);

    PageControl1 = new platform::TPageControl(also, QStringLiteral("PageControl1"));
    Racs(PageControl1->AddPage(QStringLiteral("TabSheet2"), QStringLiteral("Mininum - maximum készletek")),
         {{"NEV", "Megnevezés"}, {"KESZLET", "Készlet"}, {"MEGYSEG", "m.e."}, {"MINKESZLET", "Minimum"},
          {"MAXKESZLET", "Maximum"}});
    Racs(PageControl1->AddPage(QStringLiteral("TabSheet3"), QStringLiteral("Veduded árak")),
         {{"NEV", "Megnevezés"}, {"MEGYSEG", "m.e."}, {"ELADAR1", "1. ár"}, {"ELADAR2", "2. ár"},
          {"ELADAR3", "3. ár"}, {"ELADAR4", "4. ár"}});
    Racs(PageControl1->AddPage(QStringLiteral("TabSheet4"), QStringLiteral("Rendelések - lekötések")),
         {{"NEV", "Megnevezés"}, {"KESZLET", "Főraktárban"}, {"OKESZLET", "Összesen"}, {"MEGYSEG", "m.e."},
          {"LEKOTVE", "Rendelt me."}, {"RENDELVE", "B. alati me."}});
    Racs(PageControl1->AddPage(QStringLiteral("TabSheet6"), QStringLiteral("Megjegyzések")),
         {{"MEGJEGYZ1", "Megjegyzés 1"}, {"MEGJEGYZ2", "Megjegyzés 2"}});
    auto* kulonleges = PageControl1->AddPage(QStringLiteral("TabSheet5"), QStringLiteral("Speciális funciók"));
    auto* g = new QGridLayout(kulonleges);
    g->addWidget(new platform::TLabel(kulonleges, QStringLiteral("Label10"),
                                      QStringLiteral("Javasolt  a biztonsági mentés készitése mielőtt megváltoztatná az eladási árait")),
                 0, 0, 1, 3);
    afaValasztas = new platform::TRadioGroup(kulonleges, QStringLiteral("RadioGroup1"), QStringLiteral("ÁFA"));
    afaValasztas->SetItems({QStringLiteral("Nem érdekes az ÁFA"), QStringLiteral("Csak ahol 25% az ÁFA"),
                            QStringLiteral("Csak ahol 15% az ÁFA"), QStringLiteral("Csak ahol   5% az ÁFA"),
                            QStringLiteral("Csak ahol 27% az ÁFA"), QStringLiteral("Csak ahol 18% az ÁFA")});
    // The first option is the default, with no restriction by VAT rate.
    afaValasztas->SetItemIndex(0);
    kerekites = new platform::TRadioGroup(kulonleges, QStringLiteral("RadioGroup2"), QStringLiteral("Kerekítés"));
    kerekites->SetItems({QStringLiteral("Uj egységár automatikus kerekitése egészre"),
                         QStringLiteral("Uj egységár kerekités nélküli")});
    kerekites->SetItemIndex(0);
    g->addWidget(afaValasztas, 1, 0, 2, 1);
    g->addWidget(kerekites, 1, 1, 2, 1);
    g->addWidget(new platform::TLabel(kulonleges, QStringLiteral("Label11"), QStringLiteral("Szorzó: [0,1  -> 9,9 ]")), 1, 2);
    szorzo = new platform::TEdit(kulonleges, QStringLiteral("szorzo"));
    szorzo->SetText(QStringLiteral("1,00"));
    g->addWidget(szorzo, 2, 2);
    Button2 = new platform::TBitBtn(kulonleges, QStringLiteral("Button2"), QStringLiteral("Árváltozás végrehajtása"));
    g->addWidget(Button2, 3, 2);
    aktualis = new platform::TLabel(kulonleges, QStringLiteral("aktualis"), {});
    g->addWidget(aktualis, 3, 0, 1, 2);
    PageControl1->setMaximumHeight(190);
    v->addWidget(PageControl1);

    // The price panel.
    auto* arak = new QHBoxLayout;
    // These price edits are read-only here, so prices change only through the record form or the
    // bulk price change.
    const char* mezok[5] = {"ELADAR", "ELADAR1", "ELADAR2", "ELADAR3", "ELADAR4"};
    for (const char* m : mezok) {
        auto* e = new platform::TDBEdit(also, QStringLiteral("DB") + F(m));
        e->SetDataSource(DataSource1);
        e->SetDataField(F(m));
        e->SetReadOnly(true);
        arak->addWidget(new platform::TLabel(also, {}, F(m)));
        arak->addWidget(e);
    }
    L_aktualisar = new platform::TLabel(also, QStringLiteral("L_aktualisar"), {});
    arak->addWidget(L_aktualisar);
    auto* akt = new platform::TDBEdit(also, QStringLiteral("DBEaktear"));
    akt->SetDataSource(DataSource1);
    akt->SetDataField(QStringLiteral("eaktear"));
    akt->SetReadOnly(true);
    akt->setToolTip(QStringLiteral("Aktuális ( kiválasztott ) ár"));
    arak->addWidget(akt);
    fenykep = new platform::TImage(also, QStringLiteral("fenykep"));
    fenykep->setToolTip(QStringLiteral("A megjelenitéshez kattintson a képre"));
    fenykep->setFixedSize(120, 90);
    fenykep->setFrameShape(QFrame::Box);
    fenykep->SetStretch(true);
    // With a closed or empty table, an empty path is shown instead of reading KEP.
    fenykep->OnClick = [this](QObject*) {
        if (Tabla->Active() && !Tabla->IsEmpty()) FenykepMutatas(*fenykep, Tabla->FieldByName(F("KEP"))->AsString());
        else FenykepMutatas(*fenykep, {});
    };
    arak->addWidget(fenykep);
    v->addLayout(arak);
    auto* info = new platform::TDBMemo(also, QStringLiteral("DBMemo1"));
    info->SetDataSource(DataSource1);
    info->SetDataField(QStringLiteral("INFORMACIO"));
    info->SetReadOnly(true);
    info->setMaximumHeight(48);
    v->addWidget(info);

    BitBtn11->OnClick = [this](QObject*) { UjtetelClick(); };
    BitBtn12->OnClick = [this](QObject*) { ModositasClick(); };
    BitBtn10->OnClick = [this](QObject*) { CikkTorlesClick(); };
    // Printing happens only if nyomtatas was set; otherwise the button does nothing.
    BitBtn13->OnClick = [this](QObject*) {
        if (nyomtatas) nyomtatas();
    };
    Button2->OnClick = [this](QObject*) { Button2Click(); };
    gyszuro->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Zeroing the key marks Enter as handled before the filter is applied.
            key = 0;
            gyszuroEnter();
        }
    };
    return also;
}

// Fills the calculated fields of one record. The fields are read from ds, the record being
// calculated.
void Tfforaktar::Szamitott(platform::TDataSet& ds) {
    auto num = [&ds](const char* f) { return ds.FieldByName(F(f))->AsFloat(); };
    auto jel = [&ds](const char* f, const char* betu) {
        return ds.FieldByName(F(f))->AsBoolean() ? F(betu) : QStringLiteral("-");
    };
    const QString afa = ds.FieldByName(F("AFA"))->AsString().trimmed();
    static const QStringList kulcsok{QStringLiteral("0"),  QStringLiteral("5"),  QStringLiteral("05"),
                                     QStringLiteral("12"), QStringLiteral("15"), QStringLiteral("18"),
                                     QStringLiteral("20"), QStringLiteral("25"), QStringLiteral("27")};
    // The gross price is set only for the listed rate codes; for example AFA "27" and ELADAR 1000
    // give 1270, and "05" counts as 5 %. Any other code leaves brutto_eladar untouched.
    if (kulcsok.contains(afa))
        ds.FieldByName(F("brutto_eladar"))->SetAsFloat(num("ELADAR") * (1 + afa.toInt() / 100.0));
    // arlista chooses the current price column case-insensitively, and any other value falls back
    // to ELADAR. For example, KESZLET 12 and a price of 250 give aktertek 3000.
    const QString lista = arlista.toLower();
    const char* akt = lista == QLatin1String("utbeszar")    ? "UTBESZAR"
                      : lista == QLatin1String("maxbeszar") ? "MAXBESZAR"
                      : lista == QLatin1String("egysegar")  ? "EGYSEGAR"
                      : lista == QLatin1String("beszar")    ? "BESZAR"
                                                            : "ELADAR";
    ds.FieldByName(F("aktear"))->SetAsFloat(num(akt));
    ds.FieldByName(F("aktertek"))->SetAsFloat(num("KESZLET") * num(akt));
    static const char* const szintek[6] = {"ELADAR", "ELADAR1", "ELADAR2", "ELADAR3", "ELADAR4", "UTBESZAR"};
    // Only the first character of arszint counts. For example, "3" selects ELADAR2, while an empty
    // or non-digit value gives 0 or -1 and leaves eaktear unset.
    const int szint = arszint.isEmpty() ? 0 : arszint.at(0).digitValue();
    if (szint >= 1 && szint <= 6) ds.FieldByName(F("eaktear"))->SetAsFloat(num(szintek[szint - 1]));
    ds.FieldByName(F("craktarbol"))->SetAsString(jel("KESZLETBOL", "R"));
    ds.FieldByName(F("c_kgarjegy"))->SetAsString(jel("K_GARJEGY", "G"));
    ds.FieldByName(F("cbizomanyos"))->SetAsString(jel("BIZOMANYOS", "B"));
}

// The window is shown modally with betuk prefilled, and the result is whatever betuk holds on
// close. An empty or blank text, or "XXX", means no choice.
std::optional<QString> Tfforaktar::Valasztas(const QString& elotolt) {
    betuk->SetText(elotolt);
    ShowModal();
    // Closed without a choice: nothing was picked.
    const QString kod = betuk->Text();
    if (kod.trimmed().isEmpty() || kod == QLatin1String("XXX")) return std::nullopt;
    return kod;
}

// Each activation resets the current price list to ELADAR. With an open table, the filter is
// dropped and the record held in the bookmark is restored after the base activation repositions
// the table.
void Tfforaktar::Aktivalas() {
    RadioButton2->SetChecked(true);
    arlista = QStringLiteral("eladar");
    L_aktualisar->SetCaption(QStringLiteral("Árszint: ") + arszint);
    if (Tabla->Active()) {
        const platform::TBookmark b = Tabla->GetBookmark();
        SzuroKi();
        TTorzsAblak::Aktivalas();
        Tabla->GotoBookmark(b);
    } else {
        TTorzsAblak::Aktivalas();
    }
    // A prefilled search text is searched at once.
    if (VanElofeltoltes()) betukEnter();
}

// On leaving, the filter is cleared and the table is put back on sort order 1 at the same article.
// The current record after Valasztas is therefore the chosen one.
void Tfforaktar::Deaktivalas() {
    if (!Tabla->Active()) return;
    const QString kod = Tabla->IsEmpty() ? QString() : Tabla->FieldByName(F("KOD"))->AsString();
    // The chosen price is kept only when the picker was not cancelled and the table has a record.
    if (betuk->Text() != QLatin1String("XXX") && !Tabla->IsEmpty())
        arValasztott = Tabla->FieldByName(F("eaktear"))->AsFloat();
    SzuroKi();
    Tabla->SetOrderTo(1);
    if (!kod.isEmpty()) Tabla->FindExact(kod);
}

void Tfforaktar::UjRekord() {
    // The record form's data is entered by the user when the machine does not generate the number.
    if (!Chk_kellcikkszam->Checked()) {
        // A typed number takes no group defaults: sales lower its stock.
        TTorzsAblak::UjRekord();
        Tabla->FieldByName(F("KESZLETBOL"))->SetAsBoolean(true);
        return;
    }
    // The filter is dropped first so the later FindExact can reach the new record whatever filter
    // was on.
    SzuroKi();
    engine::Engine& e = engine::Engine::global();
    const std::string dir = runtime_.netUtvona.toStdString();
    // The shared numbering step holds the append lock; the number counts
    // deleted records too, so none is issued twice.
    UjCikkEredmeny r;
    data::TKodSzabaly szabaly;
    szabaly.kodTag = 1;
    // UjKod asks elso for the candidate number, and r keeps the engine's status for the append
    // callback to check.
    szabaly.elso = [&](dataset::TTzCDataSet&, bool) {
        r = KovetkezoCikkszam(e, dir);
        return QString::fromStdString(r.kod);
    };
    // Returning an empty string offers no further candidate after the first.
    szabaly.kovetkezo = [](const QString&) { return QString(); };
    bool nincs = false;
    // The callback appends and posts a placeholder record (KOD, AFA "27", NEV "ures"), so the
    // number is stored before UjKod returns.
    const data::TKiadottKod uj = data::UjKod(*Tabla, szabaly, [&](const QString& kod) {
        // The engine may still yield a number while reporting a status other than Rendben; the
        // user is warned, but the record is still appended.
        if (r.allapot != UjCikkEredmeny::Rendben) platform::ShowMessage(QString::fromUtf8(kKodHatar));
        Tabla->Append();
        Tabla->FieldByName(F("KOD"))->SetAsString(kod);
        Tabla->FieldByName(F("AFA"))->SetAsString(QStringLiteral("27"));  // today's general rate
        Tabla->FieldByName(F("NEV"))->SetAsString(QStringLiteral("ures"));
        Tabla->Post();
    }, data::TZarProba{zarProbak, zarSzunetMs});
    // The lock was not obtained within zarProbak tries spaced zarSzunetMs apart, so the new
    // article is abandoned with EAbort.
    if (!uj.zarolva) {
        platform::ShowMessage(QString::fromUtf8(kZarUzenet));
        throw platform::EAbort();
    }
    nincs = uj.kod.isEmpty();
    // An empty code means no number could be issued; the form is marked cancelled and the
    // operation is aborted.
    if (nincs) {
        platform::ShowMessage(QString::fromUtf8(kKodHatar));
        platform::ShowMessage(QString::fromUtf8(kNincsUjKod));
        SetModalResult(platform::mrCancel);
        throw platform::EAbort();
    }
    // Group defaults are written by the engine outside the table object. Refresh re-reads the
    // table, and FindExact on order 1 puts the cursor on the new article before it is opened for
    // editing.
    CsoportAlapertekekBeirasa(e, dir, uj.kod.toStdString());
    Tabla->Refresh();
    Tabla->SetOrderTo(1);
    Tabla->FindExact(uj.kod);
    Tabla->Edit();
}

void Tfforaktar::PanelNyitas() {
    cikkimp->modosit = modosit;
    cikkimp->ShowModal();
    // An edit or insert the form left open is cancelled, so nothing unposted remains on the table.
    if (Tabla->State() == platform::dsEdit || Tabla->State() == platform::dsInsert) Tabla->Cancel();
    PanelBezaras();
}

// The engine checks for stock and for references from documents or production sheets before the
// generic delete runs. The code is converted to Latin-2 for the engine.
void Tfforaktar::CikkTorlesClick() {
    if (!Tabla->Active() || Tabla->IsEmpty()) return;
    const QString kod = Tabla->FieldByName(F("KOD"))->AsString();
    switch (CikkTorolheto(engine::Engine::global(), runtime_.netUtvona.toStdString(),
                          engine::utf8ToLatin2(kod.toStdString()))) {
        case Torolheto::VanKeszlet:
            platform::ShowMessage(QStringLiteral("A cikk nem törölhető, mert van készlete."));
            return;
        case Torolheto::BizonylatonSzerepel:
            platform::ShowMessage(QStringLiteral("A cikk nem törölhető, mert bizonylat vagy gyártási lap hivatkozik rá."));
            return;
        case Torolheto::Igen: break;
    }
    TorlesClick();
}

void Tfforaktar::gyszuroEnter() {
    // The six factory codes are joined with "|" and uppercased, so one filter expression searches
    // all of them.
    const QString mezok = QStringLiteral(
        "upper(gyarikod+\"|\"+gyarikod1+\"|\"+gyarikod2+\"|\"+gyarikod3+\"|\"+gyarikod4+\"|\"+gyarikod5)");
    const QString kifejezes = data::SzuroKifejezes(gyszuro->Text(), mezok);
    // When SzuroKifejezes yields nothing, the filter is removed instead.
    if (kifejezes.isEmpty()) return SzuroKi();
    Tabla->SetFilterTo(kifejezes);
}

// Applies the bulk price change. The multiplier may use a comma or a dot, so "1,15" reads as 1.15,
// and it must lie between kMinSzorzo and kMaxSzorzo.
void Tfforaktar::Button2Click() {
    bool ok = false;
    const QString szoveg = szorzo->Text().trimmed();
    const double x = QString(szoveg).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok) {
        platform::ShowMessage(QStringLiteral("'%1' is not a valid floating point value").arg(szoveg));
        return;
    }
    if (x < kMinSzorzo || x > kMaxSzorzo) {
        platform::ShowMessage(QStringLiteral("A szorzó 0,1 és 9,9 között lehet."));
        return;
    }
    // The index follows the radio items, and index 0 gives an empty rate. The index is clamped, so
    // a missing selection (-1) also maps to 0.
    static const char* const afak[6] = {"", "25", "15", "5", "27", "18"};
    const std::string afa = afak[std::clamp(afaValasztas->ItemIndex(), 0, 5)];
    runtime_.Uzenetbe(QStringLiteral("Árváltozás folyamatban..."));
    std::vector<std::string> kodok;
    // Disabling the controls stops the grids following the walk, and the bookmark restores the
    // user's position afterwards.
    Tabla->DisableControls();
    const platform::TBookmark b = Tabla->GetBookmark();
    // The codes are collected from every record that First and Next reach, and the name being read
    // is shown as progress.
    for (Tabla->First(); !Tabla->Eof(); Tabla->Next()) {
        aktualis->SetCaption(Tabla->FieldByName(F("NEV"))->AsString());
        kodok.push_back(engine::utf8ToLatin2(Tabla->FieldByName(F("KOD"))->AsString().toStdString()));
    }
    // The last argument turns on rounding to whole numbers when the first rounding option is
    // selected. The engine returns the codes it could not change because they were locked.
    const auto zarolt = ArValtozas(engine::Engine::global(), runtime_.netUtvona.toStdString(), kodok, x, afa,
                                   kerekites->ItemIndex() == 0);
    Tabla->Refresh();
    Tabla->GotoBookmark(b);
    Tabla->EnableControls();
    runtime_.Uzenetki();
    if (!zarolt.empty()) {
        QString lista;
        // The locked codes come back in Latin-2 and are converted for display.
        for (const std::string& k : zarolt) lista += QString::fromStdString(engine::latin2ToUtf8(k)) + " ";
        platform::ShowMessage(QStringLiteral("Ezeknek a cikkeknek az ára nem változott, mert más munkahely zárolta őket: ") +
                              lista);
    }
}

}  // namespace stock
