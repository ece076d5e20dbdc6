/*
 * Implements the list form of the simple sales kinds. The constructor first gives the data
 * module's header and item components their calculated fields, with a VAT set chosen by TAfaMezok.
 * It then builds the framework list around a TEgyszeruTetelek item form, unbinds item editors
 * these kinds do not use and sets the item columns. Layout groups made by subclasses are kept in
 * csoportok_: PanelAllapot syncs each group's checked choice and enabled state with the
 * highlighted header, and a click writes the choice back. AtvetelGombok adds the take-over
 * buttons, and Valasztas runs the window as a modal picker.
 */
#include "sales/egyszeru_lista.h"

#include "documents/osszesites.h"
#include "engine/latin2.h"
#include "engine/safe_literal.h"
#include "platform/field.h"
#include "platform/fields.h"
#include "sales/Ueladasimp.h"

#include <QHBoxLayout>

namespace sales {
namespace {

// The flag is looked up with FieldByName, so the field is expected to exist in the component; a
// true value gives igen.
QString Jel(const platform::TDataSet& ds, const char* mezo, const char* igen, const char* nem) {
    return QLatin1String(ds.FieldByName(QLatin1String(mezo))->AsBoolean() ? igen : nem);
}

// A calculated amount: the field `alap` divided by 100 and multiplied by
// `szorzo`; with `kulcs` (an item's rate) not negative, only on items of
// that rate (0 otherwise).
struct TSzamitott {
    // nev is the calculated field that receives the result.
    QString nev;
    // alap is the stored field the amount is computed from.
    QString alap;
    // szorzo is applied after alap is divided by 100.
    double szorzo;
    // The default -1 computes the field on every record.
    int kulcs = -1;
};

// The VAT and gross amount of each of the header's bases.
std::vector<TSzamitott> FejAfaMezok(TAfaMezok m) {
    // With Harom, the three base fields 0, 12 and 25 hold the 5, 15 and 25 % bases. With Ot, each
    // base is at its own rate, so AFAALAP5 is taxed at 5 %.
    const std::vector<std::pair<const char*, int>> alapok =
        m == TAfaMezok::Harom
            ? std::vector<std::pair<const char*, int>>{{"0", 5}, {"12", 15}, {"25", 25}}
            : std::vector<std::pair<const char*, int>>{{"0", 0}, {"5", 5}, {"12", 12}, {"15", 15}, {"25", 25}};
    std::vector<TSzamitott> out;
    for (const auto& [utotag, kulcs] : alapok) {
        const QString alap = QStringLiteral("AFAALAP") + QLatin1String(utotag);
        out.push_back({QStringLiteral("afa") + QLatin1String(utotag), alap, double(kulcs)});
        // The VAT field uses the rate as its multiplier and the gross field uses 100 + rate.
        // Example: AFAALAP12 = 1000 under Harom gives afa12 = 1000/100*15 = 150 and ossz12 =
        // 1000/100*115 = 1150.
        out.push_back({QStringLiteral("ossz") + QLatin1String(utotag), alap, 100.0 + kulcs});
    }
    return out;
}

// On offer and order items: base, VAT and gross of the line, each only on
// lines at 5, 15 or 25 %.
std::vector<TSzamitott> TetelAfaMezok(TAfaMezok m) {
    // Harom kinds get no per-rate item fields, only bruttoertek.
    if (m == TAfaMezok::Harom) return {};
    std::vector<TSzamitott> out;
    for (const auto& [utotag, kulcs] : {std::pair{"0", 5}, {"12", 15}, {"25", 25}})
        for (const auto& [elotag, szorzo] : {std::pair{"alap", 100.0}, {"afa", double(kulcs)}, {"ossz", 100.0 + kulcs}})
            out.push_back({QLatin1String(elotag) + QLatin1String(utotag), QStringLiteral("ERTEK"), szorzo, kulcs});
    return out;
}

void Szamitas(platform::TDataSet& ds, const std::vector<TSzamitott>& mezok) {
    for (const TSzamitott& m : mezok) {
        // The item's AFA is compared for exact equality with the whole-number rate; fields with
        // kulcs below 0 skip the check.
        const bool szamit = m.kulcs < 0 || ds.FieldByName(QStringLiteral("AFA"))->AsFloat() == m.kulcs;
        const double alap = szamit ? ds.FieldByName(m.alap)->AsFloat() : 0.0;
        // Example: base 1000 with szorzo 25 gives 1000/100*25 = 250.
        ds.FieldByName(m.nev)->SetAsFloat(alap / 100 * m.szorzo);
    }
}

// The calculated fields, added once (the components outlive the window);
// deleted records are hidden from then on.
dataset::TTzDbf& Fejmezok(dataset::TTzDbf& t, TAfaMezok afa) {
    // osszesen marks an already extended component, so a second window over the same component
    // adds nothing.
    if (t.FindField(QStringLiteral("osszesen"))) return t;
    const bool nyitva = t.Active();
    if (nyitva) t.Close();
    t.HideDeletedRecs = true;
    new platform::TFloatField(&t, QStringLiteral("osszesen"), platform::fkCalculated);
    for (const char* n : {"raktarbol", "CALLO", "CGRAFIKUS"})
        new platform::TStringField(&t, QLatin1String(n), 1, platform::fkCalculated);
    const std::vector<TSzamitott> afaMezok = FejAfaMezok(afa);
    for (const TSzamitott& m : afaMezok) new platform::TFloatField(&t, m.nev, platform::fkCalculated);
    // The field list is captured by value, so the handler keeps it after this function returns.
    t.OnCalcFields = [afaMezok](platform::TDataSet& ds) {
        ds.FieldByName(QStringLiteral("osszesen"))
            ->SetAsFloat(documents::Osszesen(ds.FieldByName(QStringLiteral("SZAMLFT"))->AsFloat(),
                                             ds.FieldByName(QStringLiteral("AFA_ERTEK"))->AsFloat()));
        ds.FieldByName(QStringLiteral("raktarbol"))->SetAsString(Jel(ds, "EGYEDIVEVO", "R", "-"));
        ds.FieldByName(QStringLiteral("CALLO"))->SetAsString(Jel(ds, "ALLO_SZAML", "A", "F"));
        ds.FieldByName(QStringLiteral("CGRAFIKUS"))->SetAsString(Jel(ds, "GRAF_SZAML", "G", "N"));
        Szamitas(ds, afaMezok);
    };
    if (nyitva) t.Open();
    return t;
}

dataset::TTzDbf& Tetelmezok(dataset::TTzDbf& t, TAfaMezok afa) {
    // bruttoertek marks an already extended item component.
    if (t.FindField(QStringLiteral("bruttoertek"))) return t;
    const bool nyitva = t.Active();
    if (nyitva) t.Close();
    t.HideDeletedRecs = true;
    new platform::TFloatField(&t, QStringLiteral("bruttoertek"), platform::fkCalculated);
    const std::vector<TSzamitott> afaMezok = TetelAfaMezok(afa);
    for (const TSzamitott& m : afaMezok) new platform::TFloatField(&t, m.nev, platform::fkCalculated);
    t.OnCalcFields = [afaMezok](platform::TDataSet& ds) {
        ds.FieldByName(QStringLiteral("bruttoertek"))
            ->SetAsFloat(ds.FieldByName(QStringLiteral("ERTEK"))->AsFloat() +
                         ds.FieldByName(QStringLiteral("AFAERTEK"))->AsFloat());
        Szamitas(ds, afaMezok);
    };
    if (nyitva) t.Open();
    return t;
}

}  // namespace

void OszlopokHozzaadasa(platform::TDBGrid* g, std::initializer_list<TOszlop> oszlopok) {
    for (const TOszlop& c : oszlopok) g->AddColumn(QLatin1String(c.mezo), QString::fromUtf8(c.cim), c.szeles);
}

// Fejmezok and Tetelmezok run in the initializer list, so the base list receives components that
// already carry their calculated fields.
TEgyszeruLista::TEgyszeruLista(const documents::TBizonylatFajta& fajta, documents::TEgyszeruBeallitas beallitas,
                               TAfaMezok afa, dataset::TTzDbf& fej, dataset::TTzDbf& tet, data::TRuntime& runtime,
                               QWidget* owner)
    : documents::TBizonylatLista(fajta, Fejmezok(fej, afa), Tetelmezok(tet, afa),
                                 new documents::TEgyszeruTetelek(fajta, beallitas, runtime), runtime, owner) {
    TetelPanel->hide();
    // An empty DataField unbinds these item editors, which are not bound to any field on the
    // simple kinds.
    for (platform::TDBEdit* e : {DBMegj1, DBMegj2, DBGyariszam, DBGarhonap}) e->SetDataField(QString());
    for (platform::TDBCheckBox* c : {DBKeszletbol, DBGarjegy}) c->SetDataField(QString());
    BitBtn7->setToolTip(QStringLiteral("Uj bizonylat készítése."));
    BitBtn12->setToolTip(QStringLiteral("Bizonylat stornózása"));
    OszlopokHozzaadasa(DBGrid2, {{"ITJ", "VTSZ", 70},
                                 {"CIKKSZAM", "Cikkszám", 95},
                                 {"NEV", "Tétel megnevezése", 260},
                                 {"AFA", "ÁFA", 45},
                                 {"KESZLET", "Bev.me.", 70},
                                 {"MEGYSEG", "M.e.", 40},
                                 {"EGYSEGAR", "Egységár", 90},
                                 {"ERTEK", "Érték", 100}});
}

platform::TRadioGroup* TEgyszeruLista::ElrendezesCsoport(const char* nev, const char* felirat, const char* mezo,
                                                         std::initializer_list<TElrendezes> valasztasok) {
    auto* g = new platform::TRadioGroup(this, QLatin1String(nev), QString::fromUtf8(felirat));
    QStringList feliratok;
    // Values are stored in choice order, so a button's index selects its value.
    TCsoport cs{g, QLatin1String(mezo), {}};
    for (const TElrendezes& v : valasztasok) {
        feliratok << QString::fromUtf8(v.felirat);
        cs.ertekek.push_back(v.ertek);
    }
    g->SetItems(feliratok);
    g->SetColumns(1);  // stacked: the print row stays within a 1280 px screen
    int i = 0;
    // i counts every choice, including those without a hint, so the hint lands on the matching
    // button.
    for (const TElrendezes& v : valasztasok)
        if (const int n = i++; v.sugo) g->Button(n)->setToolTip(QString::fromUtf8(v.sugo));
    csoportok_.push_back(cs);
    // The handler holds a copy of cs, so it stays valid when later push_backs move csoportok_'s
    // elements.
    g->OnClick = [this, cs](QObject*) { platform::SafeCall([this, cs] { Elrendezes(cs, cs.csoport->ItemIndex()); }); };
    NyomtatoGombok()->addWidget(g);
    // Sets the new group's initial checked button and enabled state from the highlighted header.
    PanelAllapot();
    return g;
}

void TEgyszeruLista::Elrendezes(const TCsoport& cs, int index) {
    Fej.CheckBrowseMode();
    // An empty list or a LEZARVA of "L" writes nothing, and neither does an index of -1 or one
    // past the end of the values.
    const bool lezart = Fej.IsEmpty() || Fej.FieldByName(QStringLiteral("LEZARVA"))->AsString() == QLatin1String("L");
    if (!lezart && index >= 0 && index < static_cast<int>(cs.ertekek.size())) {
        Fej.Edit();
        Fej.FieldByName(cs.mezo)->SetValue(cs.ertekek[static_cast<size_t>(index)]);
        Fej.Post();
    }
    // Runs after every click, so a refused choice snaps back to the stored value.
    PanelAllapot();
}

void TEgyszeruLista::PanelAllapot() {
    TBizonylatLista::PanelAllapot();
    // Without an active, non-empty header every group gets index -1 and is disabled.
    const bool van = Fej.Active() && !Fej.IsEmpty();
    const bool lezart = van && Fej.FieldByName(QStringLiteral("LEZARVA"))->AsString() == QLatin1String("L");
    for (const TCsoport& cs : csoportok_) {
        int index = -1;
        if (van) {
            platform::TField* f = Fej.FieldByName(cs.mezo);
            for (size_t i = 0; i < cs.ertekek.size() && index < 0; ++i) {
                const QVariant& v = cs.ertekek[i];
                // Bool values are compared with AsBoolean and others with the trimmed field text,
                // so a stored "A " matches "A". The first match wins.
                const bool egyezik = v.typeId() == QMetaType::Bool ? f->AsBoolean() == v.toBool()
                                                                   : f->AsString().trimmed() == v.toString();
                if (egyezik) index = static_cast<int>(i);
            }
        }
        // No matching value gives -1, leaving no button checked.
        cs.csoport->SetItemIndex(index);
        cs.csoport->setEnabled(van && !lezart);
    }
}

void TEgyszeruLista::Elrejt(std::initializer_list<QWidget*> vezerlok) {
    for (QWidget* w : vezerlok) w->hide();
}

void TEgyszeruLista::AtvetelGombok(std::function<void()> ajanlatbol, TAjanlatAtvetel mod, data::Tadat& adat,
                                  data::TRuntime& rt) {
    documents::TEgyszeruTetelek& f = Tetelek();
    f.AtvetelGomb("BitBtnSzallito", QStringLiteral("&Szállítóból"),
                  QStringLiteral("Eladási tételek beemelése régebbi szállitólevélből"), [this, mod, &adat, &rt] {
                      SzallitobolAtvetel(Tetelek(), Lepesek(), adat, rt, mod);
                  });
    f.AtvetelGomb("BitBtnBevetel", QStringLiteral("&Bevételezésből"),
                  QStringLiteral("Eladási tételek beemelése régebbi bevetelezésből"), [this, mod] {
                      // bevetelValasztas is checked at click time, so it may be set after the
                      // buttons are made.
                      if (!bevetelValasztas) {
                          platform::ShowMessage(Teladasimp::NemElerheto());
                          return;
                      }
                      BevetelezesbolAtvetel(Tetelek(), Lepesek(), bevetelValasztas(), mod.jeloles);
                  });
    // An empty ajanlatbol is replaced by a no-op, so the button still exists but does nothing.
    f.AtvetelGomb("BitBtnAjanlat", QStringLiteral("&Ajánlatból"),
                  QStringLiteral("Eladási tételek beemelése régebbi ajánlatból"),
                  ajanlatbol ? std::move(ajanlatbol) : [] {});
}

std::optional<QString> TEgyszeruLista::Valasztas(const QString& avkod) {
    // BitBtn7 (new document) and BitBtn12 (storno) are disabled along with BitBtn3, and stay
    // disabled for this window.
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn7, BitBtn3, BitBtn12}) w->setEnabled(false);
    // Opened over an edit whose list holds system.dbf and perhaps the same
    // work table open: the picker's own components take other aliases.
    TzDbfsystem->SetName(TzDbfsystem->Name() + QStringLiteral("Valaszto"));
    Tetelek().TzDbfwork->SetName(Tetelek().TzDbfwork->Name() + QStringLiteral("Valaszto"));
    if (!avkod.isEmpty()) {
        if (!Fej.Active()) Fej.Open();
        // The customer code goes to Latin-2, is made into an expression literal and comes back to
        // UTF-8 before it is joined to the filter.
        Fej.SetFilterTo(QStringLiteral("avkod == ") +
                        QString::fromStdString(engine::latin2ToUtf8(engine::exprLiteral(engine::utf8ToLatin2(avkod.toStdString())))));
    }
    // betuk is cleared before showing, so only an "XXX" set while the window is open counts as
    // leaving without a choice.
    betuk->SetText(QString());
    ShowModal();
    std::optional<QString> out;
    // A choice also needs an active header with a current record, and the answer is that record's
    // KOD with spaces trimmed.
    if (betuk->Text() != QLatin1String("XXX") && Fej.Active() && !Fej.IsEmpty())
        out = Fej.FieldByName(QStringLiteral("KOD"))->AsString().trimmed();
    // The customer filter is removed only when one was set.
    if (!avkod.isEmpty()) Fej.SetFilterTo(QString());
    return out;
}

}  // namespace sales
