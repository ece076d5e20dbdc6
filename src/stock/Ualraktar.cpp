/*
 * A modal stock browser over keszlet.dbf for one warehouse, optionally narrowed to one article.
 * The constructor builds the dataset with calculated value and flag columns, adds the grids and
 * buttons, and wires them. On activation the form sets order 5, applies the base filter and seeks
 * the warehouse plus article. Choosing a line writes its article number to betuk and its AVCKGYRSZ
 * key to Kulcs; leaving with X writes XXX. FoRaktarSorValasztas runs the one-article variant for
 * the main warehouse and reads the chosen line again by that key.
 */
#include "stock/Ualraktar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/Uadat.h"
#include "data/runtime.h"
#include "data/torzs_logika.h"
#include "engine/latin2.h"
#include "engine/safe_literal.h"
#include "platform/fields.h"

namespace stock {
namespace {

// Field names are plain ASCII, so a Latin-1 conversion is enough.
QString F(const char* name) { return QString::fromLatin1(name); }

// Turns typed text into an expression literal. The text is trimmed and converted to Latin-2 for
// exprLiteral, then converted back so it can be spliced into the filter strings.
QString Literal(const QString& text) {
    return QString::fromStdString(
        engine::latin2ToUtf8(engine::exprLiteral(engine::utf8ToLatin2(text.trimmed().toStdString()))));
}

}  // namespace

Tfalraktar::Tfalraktar(data::TRuntime& runtime, const QString& raktar, const QString& cikkszam, QWidget* owner)
    : platform::TForm(owner), raktar_(raktar), cikkszam_(cikkszam), runtime_(runtime) {
    SetName(QStringLiteral("Tfalraktar"));
    SetCaption(QStringLiteral("Alraktár készlet"));
    TzDbfkeszlet = new dataset::TTzDbf(this);
    TzDbfkeszlet->SetName(QStringLiteral("TzDbfkeszlet"));
    TzDbfkeszlet->ShowProgress = false;
    // Binds the table to keszlet.dbf through the catalogue of the runtime given.
    data::BindToCatalogue(*TzDbfkeszlet, "keszlet.dbf", runtime);
    // Calculated columns do not exist in the file; Szamitott fills them for each record.
    new platform::TFloatField(TzDbfkeszlet, F("ertek"), platform::fkCalculated);
    for (const char* f : {"raktarbol", "c_kgarjegy", "cbizomanyos"})
        new platform::TStringField(TzDbfkeszlet, F(f), 1, platform::fkCalculated);
    TzDbfkeszlet->OnCalcFields = [this](platform::TDataSet& ds) { Szamitott(ds); };
    Dkeszlet = new platform::TDataSource(this);
    Dkeszlet->SetDataSet(TzDbfkeszlet);

    auto* fo = new QVBoxLayout(this);
    auto* kereso = new QHBoxLayout;
    betuk = new platform::TEdit(this, QStringLiteral("betuk"));
    betuk->setToolTip(QStringLiteral("Keresési kulcs"));
    mszuro = new platform::TEdit(this, QStringLiteral("mszuro"));
    mszuro->setMaxLength(40);
    mszuromezo = new platform::TComboBox(this, QStringLiteral("mszuromezo"));
    mszuromezo->SetItems({QStringLiteral("Cikkszám"), QStringLiteral("Megnevezés"), QStringLiteral("Mennyiségi egység")});
    mszuromezo->SetItemIndex(0);
    kereso->addWidget(new platform::TLabel(this, {}, QStringLiteral("Keresési kulcs")));
    kereso->addWidget(betuk, 1);
    kereso->addWidget(new platform::TLabel(this, {}, QStringLiteral("Szótöredék")));
    kereso->addWidget(mszuro, 1);
    kereso->addWidget(mszuromezo);
    fo->addLayout(kereso);
    DBGrid1 = new platform::TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(Dkeszlet);
    const QList<QPair<const char*, const char*>> oszlopok = {
        {"CIKKSZAM", "Cikkszám"}, {"NEV", "Megnev3ezése"}, {"KESZLET", "Készlet"}, {"EGYSEGAR", "Egységár"},
        {"ertek", "Értéke"},      {"raktarbol", "R"},       {"c_kgarjegy", "G"},    {"cbizomanyos", "B"}};
    // Only NEV gets a width of 260; every other column is added with 0.
    for (const auto& [m, c] : oszlopok) DBGrid1->AddColumn(F(m), QString::fromUtf8(c), QLatin1String(m) == QLatin1String("NEV") ? 260 : 0);
    DBGrid2 = new platform::TDBGrid(this, QStringLiteral("DBGrid2"));
    DBGrid2->SetDataSource(Dkeszlet);
    DBGrid2->AddColumn(F("MEGJEGYZ1"), QStringLiteral("Megjegyzés 1"), 220);
    DBGrid2->AddColumn(F("MEGJEGYZ2"), QStringLiteral("Megjegyzés 2"), 220);
    DBGrid2->AddColumn(F("GYARISZAM"), QStringLiteral("Gyáriszám"), 160);
    DBGrid2->AddColumn(F("GARHONAP"), QStringLiteral("G.H"));
    DBGrid2->setMaximumHeight(120);
    // Stock lines are shown here, never edited.
    DBGrid1->SetReadOnly(true);
    DBGrid2->SetReadOnly(true);
    fo->addWidget(DBGrid1, 1);
    fo->addWidget(DBGrid2);
    auto* gombok = new QHBoxLayout;
    gombok->addStretch();
    BitBtn1 = new platform::TBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Kilépés érvényes adattal"));
    BitBtn2 = new platform::TBitBtn(this, QStringLiteral("BitBtn2"), QStringLiteral("X"));
    BitBtn2->setToolTip(QStringLiteral("Kilépés  érvénytelen adattal"));
    gombok->addWidget(BitBtn1);
    gombok->addWidget(BitBtn2);
    fo->addLayout(gombok);

    // On an empty table the choice acts like a cancel for callers that test betuk: betuk gets XXX
    // and Kulcs is cleared, although the modal result is still OK.
    auto valaszt = [this] {
        const bool ures = TzDbfkeszlet->IsEmpty();
        betuk->SetText(ures ? QStringLiteral("XXX") : TzDbfkeszlet->FieldByName(F("CIKKSZAM"))->AsString());
        Kulcs = ures ? QString() : TzDbfkeszlet->FieldByName(F("AVCKGYRSZ"))->AsString();
        SetModalResult(platform::mrOk);
    };
    BitBtn1->OnClick = [valaszt](QObject*) { valaszt(); };
    DBGrid1->OnDblClick = [valaszt](QObject*) { valaszt(); };
    // Cancel is signalled through the XXX text in betuk, which FoRaktarSorValasztas tests, rather
    // than only through the modal result.
    BitBtn2->OnClick = [this](QObject*) {
        betuk->SetText(QStringLiteral("XXX"));
        SetModalResult(platform::mrCancel);
    };
    // Setting key to 0 keeps the Enter from being handled further; it only applies the fragment
    // filter.
    mszuro->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            mszuroEnter();
        }
    };
    betuk->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            betukEnter();
        }
    };
    OnActivate = [this](platform::TForm&) { FormActivate(); };
    // The table is closed only when the form is really hidden, not when focus merely moves to
    // another window.
    OnDeactivate = [this](platform::TForm&) {
        if (!isVisible()) TzDbfkeszlet->Close();
    };
    resize(900, 600);
}

// The table is closed here as well, for a form that is destroyed without a hidden deactivation.
Tfalraktar::~Tfalraktar() { TzDbfkeszlet->Close(); }

Tfalraktar_egycikk::Tfalraktar_egycikk(data::TRuntime& runtime, const QString& raktar, const QString& cikkszam,
                                       QWidget* owner)
    : Tfalraktar(runtime, raktar, cikkszam, owner) {
    setObjectName(QStringLiteral("Tfalraktar_egycikk"));
}

// Builds the base filter as a dBase-style expression. For warehouse W1 and article A7 it gives
// (keszlet > 0) .and. (trim(vozuzeszam) = literal of W1) .and. (trim(cikkszam) = literal of A7).
// An empty article number drops the last clause.
QString Tfalraktar::Alapszuro() const {
    QString s = QStringLiteral("(keszlet > 0) .and. (trim(vozuzeszam) = ") + Literal(raktar_) + ")";
    if (!cikkszam_.isEmpty()) s += QStringLiteral(" .and. (trim(cikkszam) = ") + Literal(cikkszam_) + ")";
    return s;
}

void Tfalraktar::FormActivate() {
    QString cim = raktar_ + QStringLiteral(" raktár aktuális készlete ");
    if (!cikkszam_.isEmpty()) cim += cikkszam_ + QStringLiteral(" cikkszám esetén. ");
    SetCaption(cim);
    // Order 5 is the warehouse + article + serial number key. The Find is given the trimmed
    // warehouse code followed by the trimmed article number, a leading part of that key.
    if (!TzDbfkeszlet->Active()) TzDbfkeszlet->Open();
    TzDbfkeszlet->SetOrderTo(5);
    TzDbfkeszlet->SetFilterTo(Alapszuro());
    TzDbfkeszlet->Find(raktar_.trimmed() + cikkszam_.trimmed());
}

void Tfalraktar::mszuroEnter() {
    // Indexed by the combo box's item index, which follows its three items in order. The index is
    // clamped, so -1 with no selection falls back to cikkszam.
    static const char* const mezok[3] = {"cikkszam", "nev", "megyseg"};
    const QString szoveg = mszuro->Text();
    // An empty fragment goes back to the base filter alone.
    if (szoveg.isEmpty()) return TzDbfkeszlet->SetFilterTo(Alapszuro());
    const QString lit = Literal(szoveg);
    // The typed fragment narrows the warehouse's lines; it never widens them.
    TzDbfkeszlet->SetFilterTo("(At(" + lit + "," + F(mezok[std::clamp(mszuromezo->ItemIndex(), 0, 2)]) + ")# 0) .and. " +
                              Alapszuro());
}

void Tfalraktar::betukEnter() {
    // When the window has an article, the typed key is ignored and the search goes to that
    // article. Otherwise the warehouse code plus the trimmed typed text is sought in the current
    // order.
    const QString kulcs = raktar_.trimmed() + (cikkszam_.isEmpty() ? betuk->Text().trimmed() : cikkszam_.trimmed());
    // A failed search only plays the runtime's nincs sound.
    if (!TzDbfkeszlet->Find(kulcs)) runtime_.Hang(QStringLiteral("nincs"));
}

void Tfalraktar::Szamitott(platform::TDataSet& ds) {
    // Each flag column shows its letter when the logical field is true and a dash otherwise.
    auto jel = [&ds](const char* f, const char* b) { return ds.FieldByName(F(f))->AsBoolean() ? F(b) : QStringLiteral("-"); };
    // ertek is KESZLET times EGYSEGAR; for example, 3 pieces at 250 give 750.
    ds.FieldByName(F("ertek"))->SetAsFloat(ds.FieldByName(F("KESZLET"))->AsFloat() *
                                           ds.FieldByName(F("EGYSEGAR"))->AsFloat());
    ds.FieldByName(F("raktarbol"))->SetAsString(jel("KESZLETBOL", "R"));
    ds.FieldByName(F("c_kgarjegy"))->SetAsString(jel("K_GARJEGY", "G"));
    ds.FieldByName(F("cbizomanyos"))->SetAsString(jel("BIZOMANYOS", "B"));
}

std::optional<documents::TTetelSor> FoRaktarSorValasztas(data::TRuntime& runtime, const QString& cikkszam) {
    const QString foraktar = QStringLiteral("00001");
    // A table object of its own, separate from the window's, so the window's filter and closing
    // leave it alone.
    dataset::TTzDbf keszlet;
    keszlet.SetName(QStringLiteral("TzDbfkeszletSor"));
    keszlet.ShowProgress = false;
    data::BindToCatalogue(keszlet, "keszlet.dbf", runtime);
    keszlet.Open();
    keszlet.SetOrderTo(4);  // AVCIKKSZAM: warehouse + article
    // With no line of the article in this warehouse, no window is shown.
    if (!keszlet.Find(foraktar + cikkszam.trimmed())) return std::nullopt;
    QString kulcs;
    {
        // The window lives only in this block and is destroyed after betuk and Kulcs are read.
        std::unique_ptr<Tfalraktar_egycikk> ablak(platform::CreateForm<Tfalraktar_egycikk>(runtime, foraktar, cikkszam.trimmed()));
        ablak->ShowModal();
        // XXX comes from the X button or from choosing on an empty table; either way nothing was
        // chosen.
        if (ablak->betuk->Text() == QLatin1String("XXX")) return std::nullopt;
        kulcs = ablak->Kulcs;
    }
    keszlet.SetOrderTo(5);  // AVCKGYRSZ: warehouse + article + serial number
    kulcs = kulcs.trimmed();
    // The key must be non-empty and found, and the found line's own key must equal it after
    // trimming, so a partial match is refused.
    if (kulcs.isEmpty() || !keszlet.Find(kulcs) || keszlet.FieldByName(F("AVCKGYRSZ"))->AsString().trimmed() != kulcs)
        return std::nullopt;
    // The current record, now the chosen line, becomes the item row.
    return documents::SorOlvasas(keszlet);
}

}  // namespace stock
