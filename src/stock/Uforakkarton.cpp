/*
 * Shows the stock card of one article from forg100.dbf. The constructor binds that table with four
 * calculated in/out fields, lays out the read-only header fields, three grid pages and a totals
 * row. Every grid and the report read the same data source, so they share one cursor and one
 * filter. Each activation reads the article's name and stock figures from cikktorzs.dbf, filters
 * the card to that article and sums the quantities. The print report is built on first use and
 * kept. AnyagkartonMegnyitas runs the picker, the rebuild and then this window as a modal form.
 */
#include "stock/Uforakkarton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/Uadat.h"
#include "data/runtime.h"
#include "engine/latin2.h"
#include "engine/safe_literal.h"
#include "platform/fields.h"
#include "stock/Ufforaktar.h"
#include "stock/arak.h"
#include "stock/karton_epites.h"

namespace stock {
namespace {

// Field names are plain ASCII literals; fromLatin1 turns them into QString byte for byte.
QString F(const char* name) { return QString::fromLatin1(name); }

// Two decimals with a decimal comma and no thousands separator, e.g. 1234.5 gives "1234,50".
QString Szam(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// Every value field of this window is display only, so each one is created read-only here.
platform::TEdit* Mezo(QWidget* parent, const QString& name) {
    auto* e = new platform::TEdit(parent, name);
    e->setReadOnly(true);
    return e;
}

}  // namespace

Tforakkarton::Tforakkarton(data::TRuntime& runtime, const QString& cikkszam, QWidget* owner)
    : platform::TForm(owner), runtime_(runtime), cikkszam_(cikkszam) {
    SetName(QStringLiteral("Tforakkarton"));
    SetCaption(QStringLiteral("Egy anyag kartonja."));
    TzDbfforg100 = new dataset::TTzDbf(this);
    TzDbfforg100->SetName(QStringLiteral("TzDbfforg100"));
    TzDbfforg100->ShowProgress = false;
    data::BindToCatalogue(*TzDbfforg100, "forg100.dbf", runtime);
    // The calculated fields must exist before the table is opened; their values come only from
    // Szamitott through OnCalcFields.
    for (const char* f : {"be_keszlet", "ki_keszlet", "be_ertek", "ki_ertek"})
        new platform::TFloatField(TzDbfforg100, F(f), platform::fkCalculated);
    TzDbfforg100->OnCalcFields = [this](platform::TDataSet& ds) { Szamitott(ds); };
    Dforg100 = new platform::TDataSource(this);
    Dforg100->setObjectName(QStringLiteral("Dforg100"));
    Dforg100->SetDataSet(TzDbfforg100);

    auto* fo = new QVBoxLayout(this);
    auto* fej = new QGridLayout;
    mcikkszam = Mezo(this, QStringLiteral("mcikkszam"));
    dbcikknev = new platform::TLabel(this, QStringLiteral("dbcikknev"), {});
    keszlet = Mezo(this, QStringLiteral("DBEdit1"));
    rendelve = Mezo(this, QStringLiteral("DBEdit2"));
    lekotve = Mezo(this, QStringLiteral("DBEdit3"));
    fej->addWidget(new platform::TLabel(this, {}, QStringLiteral("Cikkszám:")), 0, 0);
    fej->addWidget(mcikkszam, 0, 1);
    fej->addWidget(dbcikknev, 0, 2, 1, 3);
    fej->addWidget(new platform::TLabel(this, {}, QStringLiteral("Raktár készlet:")), 1, 0);
    fej->addWidget(keszlet, 1, 1);
    fej->addWidget(new platform::TLabel(this, {}, QStringLiteral("Rendelés szállitó felé")), 1, 2);
    fej->addWidget(rendelve, 1, 3);
    fej->addWidget(new platform::TLabel(this, {}, QStringLiteral("Rendelés vevőtöl")), 1, 4);
    fej->addWidget(lekotve, 1, 5);
    fo->addLayout(fej);

    PageControl1 = new platform::TPageControl(this, QStringLiteral("PageControl1"));
    const QStringList lapok = {QStringLiteral("Anyagmozgás karton"), QStringLiteral("Bizonymányos karton"),
                               QStringLiteral("Rendelés - lekötés karton")};
    // Each page gets its own grid, but all three are bound to Dforg100 and show the same filtered
    // rows; only the first grid is kept as DBGrid1.
    for (int i = 0; i < lapok.size(); ++i) {
        auto* lap = PageControl1->AddPage(QStringLiteral("TabSheet%1").arg(i + 1), lapok[i]);
        auto* racs = new platform::TDBGrid(lap, QStringLiteral("DBGrid%1").arg(i + 1));
        racs->SetDataSource(Dforg100);
        const QList<QPair<const char*, const char*>> oszlopok = {
            {"SSZ", "Ssz"}, {"KOD", "Bizszám"}, {"DATUM", "Kiállítva"}, {"MOZGNEM", "J"}, {"AVNEV", "Ügyfél neve"},
            {"be_keszlet", "bev.me"}, {"BESZAR", "Besz.eár"}, {"ki_keszlet", "Kia_me."}, {"ELADAR", "Elad.eár"},
            {"EGYSEGAR", "Átlagár"}, {"EGYENLEG", "Egyenleg"}};
        // AVNEV asks for a width of 200; every other column passes 0.
        for (const auto& [mezo, cim] : oszlopok)
            racs->AddColumn(F(mezo), QString::fromUtf8(cim), QLatin1String(mezo) == QLatin1String("AVNEV") ? 200 : 0);
        auto* l = new QVBoxLayout(lap);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(racs);
        if (i == 0) DBGrid1 = racs;
    }
    fo->addWidget(PageControl1, 1);

    auto* also = new QHBoxLayout;
    bevossz = Mezo(this, QStringLiteral("bevossz"));
    kiadossz = Mezo(this, QStringLiteral("kiadossz"));
    keszleten = Mezo(this, QStringLiteral("keszleten"));
    also->addWidget(new platform::TLabel(this, {}, QStringLiteral("Bevét:")));
    also->addWidget(bevossz);
    also->addWidget(new platform::TLabel(this, QStringLiteral("Label8"), QStringLiteral("---")));
    also->addWidget(kiadossz);
    also->addWidget(new platform::TLabel(this, QStringLiteral("Label9"), QStringLiteral("=")));
    also->addWidget(keszleten);
    also->addStretch();
    BitBtn1 = new platform::TBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("&Nyomtatás"));
    BitBtn2 = new platform::TBitBtn(this, QStringLiteral("BitBtn2"), QStringLiteral("OK/vissza"));
    also->addWidget(BitBtn1);
    also->addWidget(BitBtn2);
    fo->addLayout(also);

    BitBtn1->OnClick = [this](QObject*) { NyomtatasClick(); };
    BitBtn2->OnClick = [this](QObject*) { SetModalResult(platform::mrOk); };
    // The data is loaded on each activation, not in the constructor.
    OnActivate = [this](platform::TForm&) { FormActivate(); };
    resize(980, 620);
}

// Closes the card table when the form is destroyed.
Tforakkarton::~Tforakkarton() { TzDbfforg100->Close(); }

// Runs for each row. The movement code decides the direction: a code accepted by BejovoKod is
// incoming, any other non-blank code is outgoing, and a blank code counts as neither. Example:
// incoming, KESZLET 5, BESZAR 100 gives be_keszlet 5, ki_keszlet 0, be_ertek 500 and ki_ertek 0.
void Tforakkarton::Szamitott(platform::TDataSet& ds) {
    const QString m = ds.FieldByName(F("MOZGNEM"))->AsString();
    const double q = ds.FieldByName(F("KESZLET"))->AsFloat();
    const bool be = BejovoKod(m.toStdString());
    const bool ki = !be && !m.trimmed().isEmpty();
    ds.FieldByName(F("be_keszlet"))->SetAsFloat(be ? q : 0);
    ds.FieldByName(F("ki_keszlet"))->SetAsFloat(ki ? q : 0);
    ds.FieldByName(F("be_ertek"))->SetAsFloat((be ? q : 0) * ds.FieldByName(F("BESZAR"))->AsFloat());
    ds.FieldByName(F("ki_ertek"))->SetAsFloat((ki ? q : 0) * ds.FieldByName(F("ELADAR"))->AsFloat());
}

void Tforakkarton::FormActivate() {
    engine::Engine& e = engine::Engine::global();
    // The tables keep their text in Latin-2, so the article number is converted before lookups and
    // filtering.
    const std::string kod = engine::utf8ToLatin2(cikkszam_.toStdString());
    {
        // The block limits the article table to this lookup. If the article is not found, the
        // three stock fields and nev_ keep their earlier contents.
        Tabla cikk(e, runtime_.netUtvona.toStdString(), "cikktorzs.dbf", 1);
        if (cikk.Keres(kod)) {
            nev_ = QString::fromStdString(engine::latin2ToUtf8(engine::RTrimStr(cikk.Szoveg("NEV"))));
            keszlet->SetText(Szam(cikk.Szam("KESZLET")));
            rendelve->SetText(Szam(cikk.Szam("RENDELVE")));
            lekotve->SetText(Szam(cikk.Szam("LEKOTVE")));
        }
    }
    mcikkszam->SetText(cikkszam_);
    dbcikknev->SetCaption(nev_);
    if (!TzDbfforg100->Active()) TzDbfforg100->Open();
    // The rebuild wrote the lines in date order: the table's own order.
    TzDbfforg100->SetOrderTo(0);
    // The filter literal is built from the Latin-2 code by exprLiteral, then converted back to
    // UTF-8 for the filter string.
    TzDbfforg100->SetFilterTo(QStringLiteral("cikkszam = ") +
                              QString::fromStdString(engine::latin2ToUtf8(engine::exprLiteral(kod))));
    double be = 0, ki = 0;
    // Controls are disabled so the grids do not follow the summing loop row by row. The later
    // First leaves the cursor on the first card line before they are enabled again.
    TzDbfforg100->DisableControls();
    for (TzDbfforg100->First(); !TzDbfforg100->Eof(); TzDbfforg100->Next()) {
        be += TzDbfforg100->FieldByName(F("be_keszlet"))->AsFloat();
        ki += TzDbfforg100->FieldByName(F("ki_keszlet"))->AsFloat();
    }
    TzDbfforg100->First();
    TzDbfforg100->EnableControls();
    // Both totals are rounded to two decimals, but the balance is taken from the unrounded sums.
    // Example: be 10 and ki 3.5 show "10,00", "3,50" and "6,50".
    bevossz->SetText(Szam(KerekitParos(be, 2)));
    kiadossz->SetText(Szam(KerekitParos(ki, 2)));
    keszleten->SetText(Szam(be - ki));
}

// Only the first call builds the report; later calls return the one stored in jelentes_.
report::TXReport& Tforakkarton::Jelentes() {
    if (jelentes_) return *jelentes_;
    auto* r = new report::TXReport(this);
    r->SetName(QStringLiteral("XReport1"));
    r->SetTitle(QStringLiteral("Egy anyag kartontja"));
    auto* fej = r->AddHeader(QStringLiteral("fejlec"), 34);
    fej->AddLabel(QStringLiteral("TXRLabel1"), {0, 0, 120, 5}, runtime_.tulajdonos);
    fej->AddLabel(QStringLiteral("TXRLabel2"), {0, 5, 120, 5}, runtime_.tulajdon1);
    fej->AddLabel(QStringLiteral("TXRLabel3"), {120, 0, 70, 5}, runtime_.programCim + " " + runtime_.verzio);
    auto* oldal = fej->AddLabel(QStringLiteral("TXRLabel4"), {150, 5, 40, 5});
    oldal->SetSystemData(report::TXRSystemData::PageNumber, QStringLiteral("%1. oldal"));
    auto* cim = fej->AddLabel(QStringLiteral("TXRLabel5"), {0, 12, 190, 7}, QStringLiteral("Egy anyag kartontja"));
    cim->SetAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The title line uses nev_ as read by the last activation.
    fej->AddLabel(QStringLiteral("TXRLabel6"), {0, 20, 190, 5}, cikkszam_ + " " + nev_);
    struct Oszlop { const char* mezo; const char* cim; double x, w; bool szam; };
    const Oszlop oszlopok[] = {{"KOD", "Bizszám", 0, 22, false},           {"DATUM", "Dátum", 22, 20, false},
                               {"AVKOD", "Ügyfél kódja megnevezése", 42, 14, false}, {"AVNEV", "", 56, 50, false},
                               {"be_keszlet", "Bev.me.", 106, 18, true},  {"BESZAR", "Egységár (Ft)", 124, 22, true},
                               {"ki_keszlet", "Kia.me.", 146, 18, true},  {"ELADAR", "Egységár (Ft)", 164, 26, true}};
    auto* tetelek = r->AddDetail(QStringLiteral("tetelek"), 5);
    tetelek->SetDataSource(Dforg100);
    // Label names are numbered from 10 upward. Each column adds one detail label and, when its
    // caption is not empty, one header label. AVNEV has no caption, so the eight columns use
    // TXRLabel10 to TXRLabel24, which stays below the summary's TXRLabel40.
    int n = 10;
    for (const Oszlop& o : oszlopok) {
        if (*o.cim) fej->AddLabel(QStringLiteral("TXRLabel%1").arg(n++), {o.x, 28, o.w, 5}, QString::fromUtf8(o.cim));
        auto* l = tetelek->AddLabel(QStringLiteral("TXRLabel%1").arg(n++), {o.x, 0, o.w, 5});
        l->SetDataSource(Dforg100);
        l->SetDataField(F(o.mezo));
        if (o.szam) {
            l->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->SetDisplayFormat(QStringLiteral("0.00"));
        }
    }
    // The two sums add up be_keszlet and ki_keszlet over the detail rows and feed the two summary
    // labels.
    auto* be = r->AddSum(QStringLiteral("be"));
    be->SetDataSource(Dforg100, QStringLiteral("be_keszlet"));
    auto* ki = r->AddSum(QStringLiteral("ki"));
    ki->SetDataSource(Dforg100, QStringLiteral("ki_keszlet"));
    auto* ossz = r->AddSummary(QStringLiteral("osszesito"), 8);
    ossz->AddLabel(QStringLiteral("TXRLabel40"), {60, 2, 40, 5}, QStringLiteral("Összesen:"));
    auto* s1 = ossz->AddLabel(QStringLiteral("TXRLabel41"), {106, 2, 18, 5});
    s1->SetSum(be);
    auto* s2 = ossz->AddLabel(QStringLiteral("TXRLabel42"), {146, 2, 18, 5});
    s2->SetSum(ki);
    for (auto* s : {s1, s2}) {
        s->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
        s->SetDisplayFormat(QStringLiteral("0.00"));
    }
    jelentes_ = r;
    return *r;
}

void Tforakkarton::NyomtatasClick() {
    // The report's detail band reads through the same data source as the grids, so a bookmark
    // brings the grids back to their line after the preview.
    const platform::TBookmark b = TzDbfforg100->GetBookmark();
    Jelentes().Preview();
    TzDbfforg100->GotoBookmark(b);
}

// runtime.Push returns the previous status, and Restore puts it back on both paths. When the
// picker returns nothing, no card is built. The unique_ptr deletes the form after ShowModal
// returns, and its destructor closes the card table.
void AnyagkartonMegnyitas(data::TRuntime& runtime, Tfforaktar& foraktar) {
    const QString elotte = runtime.Push(QStringLiteral("Főraktár anyagkartonja ->"));
    const std::optional<QString> kod = foraktar.Valasztas();
    if (kod) {
        runtime.Uzenetbe(QStringLiteral("Karton összeállítása..."));
        KartonEpites(engine::Engine::global(), runtime.netUtvona.toStdString(), runtime.lokUtvona.toStdString(),
                     engine::utf8ToLatin2(kod->toStdString()));
        runtime.Uzenetki();
        std::unique_ptr<Tforakkarton> karton(platform::CreateForm<Tforakkarton>(runtime, *kod));
        karton->ShowModal();
    }
    runtime.Restore(elotte);
}

}  // namespace stock
