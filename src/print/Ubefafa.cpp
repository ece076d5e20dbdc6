/*
 * Builds and runs the VAT summary window over one header table: either the goods-receipt headers
 * or the sales-invoice headers, depending on vasarlas. The period controls (the month, quarter and
 * year lists and the two date edits) only rewrite the date edits. Every action then rereads those
 * edits through Szures, which checks them and sets a filter expression on the headers.
 * BitBtn1Click totals the filtered headers with AfaOsszesites into read-only boxes found by name
 * in dobozok. Jelentes builds a list report of one rate, or the EVA list for 0, over the same
 * filter, and AfaKimutatas creates the window and shows it modally.
 */
#include "print/Ubefafa.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/Uadat.h"
#include "data/runtime.h"
#include "platform/dialogs.h"
#include "platform/format_text.h"
#include "print/lista_jelentes.h"
#include "report/report_data.h"

namespace print {

namespace {

// Position matters: honapokChange passes index + 1 as the month number, so the entries must stay
// in order from January to December.
const QStringList kHonapok = {
    QStringLiteral("01 Január"),   QStringLiteral("02 Február"), QStringLiteral("03 Március"),
    QStringLiteral("04 Április "), QStringLiteral("05 Május"),   QStringLiteral("06 Junius"),
    QStringLiteral("07 Julius"),   QStringLiteral("08 Augusztus"), QStringLiteral("09 Szeptember"),
    QStringLiteral("10 Oktober"),  QStringLiteral("11 November"), QStringLiteral("12 Devember")};
// Position + 1 is the quarter number passed to NegyedevTartomany.
const QStringList kNegyedevek = {
    QStringLiteral("I.   Január    - Március"), QStringLiteral("II.  Április      - Junius"),
    QStringLiteral("III. Julius      - Szeptember"), QStringLiteral("IV. Oktober  - December")};

// From 2004 (the first year the summary counts right) to the year after
// this one.
QStringList Evek() {
    QStringList years;
    // The upper bound is at least 2013. In 2025 the list runs from 2004 to 2026, so the current
    // year is always present.
    for (int y = 2004; y <= std::max(2013, QDate::currentDate().year() + 1); ++y) years << QString::number(y);
    return years;
}

platform::TLabel* Cimke(QWidget* parent, const QString& name, const QString& text) {
    return new platform::TLabel(parent, name, text);
}

}  // namespace

Tbefafa::Tbefafa(data::TRuntime& rt, bool vasarlas, QWidget* owner)
    : platform::TForm(owner), rt_(rt), vasarlas_(vasarlas) {
    SetName(QStringLiteral("Tbefafa"));
    SetCaption(vasarlas ? QStringLiteral("Visszaigényelhető ÁFA kimutatása vásárlások szerint")
                        : QStringLiteral("Befizetendő ÁFA kimutatása a számlák alapján."));
    // The table is chosen by vasarlas before it is bound. The form owns it through the unique_ptr,
    // and it is opened only at the end of the constructor, after every control exists.
    fejek = std::make_unique<dataset::TTzDbf>();
    fejek->SetName(vasarlas ? QStringLiteral("TzDbfkulbefej") : QStringLiteral("TzDbfmszkifej"));
    fejek->ShowProgress = false;
    data::BindToCatalogue(*fejek, vasarlas ? "kulbefej.dbf" : "mszkifej.dbf", rt_);
    Dfejek.SetDataSet(fejek.get());

    honapok = new platform::TComboBox(this, QStringLiteral("honapok"), platform::csDropDownList);
    honapok->SetItems(kHonapok);
    negyedev = new platform::TComboBox(this, QStringLiteral("negyedev"), platform::csDropDownList);
    negyedev->SetItems(kNegyedevek);
    ev = new platform::TComboBox(this, QStringLiteral("ev"), platform::csDropDownList);
    ev->SetItems(Evek());
    datumtol = new platform::TEdit(this, QStringLiteral("datumtol"));
    datumig = new platform::TEdit(this, QStringLiteral("datumig"));

    auto* valaszto = new QGridLayout;
    valaszto->addWidget(Cimke(this, QStringLiteral("Label1"), QStringLiteral("Hónapok")), 0, 0);
    valaszto->addWidget(honapok, 0, 1);
    valaszto->addWidget(Cimke(this, QStringLiteral("Label2"), QStringLiteral("Negyedév ")), 0, 2);
    valaszto->addWidget(negyedev, 0, 3);
    valaszto->addWidget(Cimke(this, QStringLiteral("Label3"), QStringLiteral("Év")), 0, 4);
    valaszto->addWidget(ev, 0, 5);
    valaszto->addWidget(Cimke(this, QStringLiteral("Label4"), QStringLiteral("Kezdő dátum: ")), 1, 0);
    valaszto->addWidget(datumtol, 1, 1);
    valaszto->addWidget(Cimke(this, QStringLiteral("Label5"), QStringLiteral("Záró dátum: ")), 1, 2);
    valaszto->addWidget(datumig, 1, 3);

    auto* eredmeny = new QGridLayout;
    // Creates a read-only, right-aligned result edit and its label in the column pair 2*oszlop and
    // 2*oszlop+1. It registers the edit in dobozok under name, which is how BitBtn1Click finds it;
    // the label's name is name prefixed with L.
    auto doboz = [&](const QString& name, const QString& felirat, int sor, int oszlop) {
        auto* e = new platform::TEdit(this, name);
        e->SetReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setMinimumWidth(120);
        eredmeny->addWidget(Cimke(this, QStringLiteral("L") + name, felirat), sor, 2 * oszlop);
        eredmeny->addWidget(e, sor, 2 * oszlop + 1);
        dobozok[name] = e;
    };
    int sor = 0;
    // One row per rate in kAfaKulcsok. For example, rate 5 gives the boxes alap5, afa5 and ossz5.
    for (int k : kAfaKulcsok) {
        const QString p = QString::number(k);
        doboz(QStringLiteral("alap") + p, p + QStringLiteral("% alap összesen "), sor, 0);
        doboz(QStringLiteral("afa") + p, p + QStringLiteral("% ÁFA összesen "), sor, 1);
        doboz(QStringLiteral("ossz") + p, p + QStringLiteral("% alap+ÁFA összesen "), sor, 2);
        ++sor;
    }
    // The rows after the rates hold the zero-rate base and the taxable totals, then the EVA base
    // and EVA in columns 1 and 2.
    doboz(QStringLiteral("nulla"), QStringLiteral("0%. alap összesen "), sor, 0);
    doboz(QStringLiteral("befalap"), QStringLiteral("Bef. alap összesen "), sor, 1);
    doboz(QStringLiteral("befafa"), QStringLiteral("Bef. ÁFA összesen "), sor, 2);
    ++sor;
    doboz(QStringLiteral("evaalap"), QStringLiteral("EVA alap összesen"), sor, 1);
    doboz(QStringLiteral("eva"), QStringLiteral("Befizetendő EVA "), sor, 2);

    auto* gombok = new QHBoxLayout;
    BitBtn1 = new platform::TBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Mennyi ?"));
    gombok->addWidget(BitBtn1);
    // Print buttons are added in reverse rate order. Each captures its rate k, so its click prints
    // that rate.
    for (auto it = std::rbegin(kAfaKulcsok); it != std::rend(kAfaKulcsok); ++it) {
        const int k = *it;
        auto* b = new platform::TBitBtn(this, QStringLiteral("Nyomtatas%1").arg(k),
                                        QStringLiteral("Nyomtatás %1%").arg(k));
        b->OnClick = [this, k](QObject*) { NyomtatasClick(k); };
        nyomtatas[k] = b;
        gombok->addWidget(b);
    }
    BitBtn5 = new platform::TBitBtn(this, QStringLiteral("BitBtn5"), QStringLiteral("Nyomtatás EVA"));
    BitBtn6 = new platform::TBitBtn(this, QStringLiteral("BitBtn6"), QStringLiteral("Kilépés"));
    // Kilépés has no click handler; it carries mrCancel as its modal result.
    BitBtn6->SetModalResult(platform::mrCancel);
    gombok->addWidget(BitBtn5);
    gombok->addWidget(BitBtn6);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(valaszto);
    layout->addLayout(eredmeny);
    layout->addLayout(gombok);

    BitBtn1->OnClick = [this](QObject*) { BitBtn1Click(); };
    BitBtn5->OnClick = [this](QObject*) { BitBtn5Click(); };
    ev->OnChange = [this](QObject*) { evChange(); };
    honapok->OnChange = [this](QObject*) { honapokChange(); };
    negyedev->OnChange = [this](QObject*) { negyedevChange(); };
    // Leaving a date edit replaces its text with what rt_.datumell returns for it, given the
    // message for a wrong date.
    datumtol->OnExit = [this](QObject*) { datumtol->SetText(rt_.datumell(datumtol->Text(), QStringLiteral("Hibás kezdö dátum"))); };
    datumig->OnExit = [this](QObject*) { datumig->SetText(rt_.datumell(datumig->Text(), QStringLiteral("Hibás záró dátum"))); };

    // The current year, unfiltered.
    const int year = QDate::currentDate().year();
    // Mutat is called directly below, so the edits show the whole current year whether or not
    // setting the index triggers evChange.
    ev->SetItemIndex(ev->findText(QString::number(year)));
    Mutat(data::EvTartomany(year));
    fejek->Open();
}

// The table is closed before the unique_ptr destroys it.
Tbefafa::~Tbefafa() { fejek->Close(); }

int Tbefafa::Ev() const {
    const int y = ev->Text().toInt();
    // An empty or non-numeric text gives 0 from toInt, which falls back to the current year.
    return y > 0 ? y : QDate::currentDate().year();
}

void Tbefafa::Mutat(const data::TDatumTartomany& t) {
    // Both edits are written as yyyy.mm.dd, the text Szures and DatumSzuro later check.
    datumtol->SetText(platform::FormatDate(QStringLiteral("yyyy.mm.dd"), t.tol));
    datumig->SetText(platform::FormatDate(QStringLiteral("yyyy.mm.dd"), t.ig));
}

void Tbefafa::evChange() { Mutat(data::EvTartomany(Ev())); }
void Tbefafa::honapokChange() {
    // ItemIndex is -1 when nothing is selected, and that case is ignored. Index 2 gives month 3.
    if (honapok->ItemIndex() >= 0) Mutat(data::HonapTartomany(Ev(), honapok->ItemIndex() + 1));
}
void Tbefafa::negyedevChange() {
    if (negyedev->ItemIndex() >= 0) Mutat(data::NegyedevTartomany(Ev(), negyedev->ItemIndex() + 1));
}

// Checks both dates (a wrong one becomes today's after its message) and
// filters the headers by them, and by the extra condition when given.
bool Tbefafa::Szures(const QString& feltetel) {
    // Only checks that the text parses; the parsed date itself is not used.
    auto ellenoriz = [](const QString& s) { return data::DatumSzovegbol(s).has_value(); };
    if (!ellenoriz(datumtol->Text())) {
        platform::ShowMessage(QStringLiteral("Hibás kezdö dátum."));
        datumtol->SetText(platform::FormatDate(QStringLiteral("yyyy.mm.dd"), QDate::currentDate()));
    }
    if (!ellenoriz(datumig->Text())) {
        platform::ShowMessage(QStringLiteral("Hibás záró dátum."));
        datumig->SetText(platform::FormatDate(QStringLiteral("yyyy.mm.dd"), QDate::currentDate()));
    }
    const std::optional<QString> szuro = DatumSzuro(datumtol->Text(), datumig->Text());
    if (!szuro) return false;
    // The extra condition is and-ed in parentheses. For example, with a date filter D and rate 5
    // the result is "(D) .and. (afaalap5 <> 0)".
    fejek->SetFilterTo(feltetel.isEmpty() ? *szuro : QStringLiteral("(%1) .and. (%2)").arg(*szuro, feltetel));
    fejek->First();
    return true;
}

void Tbefafa::BitBtn1Click() {
    // The table is reopened each time before filtering.
    fejek->Close();
    fejek->Open();
    // Without a valid filter, the boxes keep their previous values.
    if (!Szures()) return;
    // The result is kept for Eredmeny(). The rate numbers in kulcsok build the box names, so each
    // rate finds its three boxes.
    eredmeny_ = AfaOsszesites(*fejek);
    for (const TAfaKulcsOsszeg& k : eredmeny_.kulcsok) {
        const QString p = QString::number(k.kulcs);
        dobozok[QStringLiteral("alap") + p]->SetText(Osszeg(k.alap));
        dobozok[QStringLiteral("afa") + p]->SetText(Osszeg(k.afa));
        dobozok[QStringLiteral("ossz") + p]->SetText(Osszeg(k.osszes));
    }
    dobozok[QStringLiteral("nulla")]->SetText(Osszeg(eredmeny_.nullasAlap));
    dobozok[QStringLiteral("befalap")]->SetText(Osszeg(eredmeny_.befAlap));
    dobozok[QStringLiteral("befafa")]->SetText(Osszeg(eredmeny_.befAfa));
    dobozok[QStringLiteral("evaalap")]->SetText(Osszeg(eredmeny_.evaAlap));
    dobozok[QStringLiteral("eva")]->SetText(Osszeg(eredmeny_.eva));
}

std::unique_ptr<report::TXReport> Tbefafa::Jelentes(int kulcs) {
    const QString mezo = AlapMezo(kulcs);
    // For a rate, only headers with a nonzero base of that rate are listed, e.g. rate 5 adds
    // "afaalap5 <> 0". Rate 0 means the EVA list over the dates alone.
    if (!Szures(kulcs ? QStringLiteral("%1 <> 0").arg(mezo.toLower()) : QString())) return nullptr;
    TListaLeiras l;
    l.alcim = Idoszak(datumtol->Text(), datumig->Text());
    std::map<QString, TSzamitottAdat::Szamitas> szamitott;
    auto szam = [](const report::TXRData& r, const char* m) { return r.Value(QString::fromLatin1(m)).toDouble(); };
    if (kulcs) {
        l.nev = QStringLiteral("afalista");
        l.cim = (vasarlas_ ? QStringLiteral("Visszaigényelhető ") : QStringLiteral("Befizetendő ")) +
                QString::number(kulcs) + QStringLiteral("%-os ÁFA kimutatás");
        l.oszlopok = {{QStringLiteral("Bizonylatszám"), {QStringLiteral("KOD")}, 0, 28},
                      {QStringLiteral("Ügyfél sorszáma és  neve"), {QStringLiteral("AVKOD"), QStringLiteral("AVNEV")}, 30, 80},
                      {QStringLiteral("Nettó érték (Ft)"), {QStringLiteral("akt_alap")}, 112, 38, QStringLiteral("0.00")},
                      {QStringLiteral("ÁFA érték (Ft)"), {QStringLiteral("akt_afa")}, 152, 38, QStringLiteral("0.00")}};
        l.osszegek = {{QStringLiteral("akt_alap"), 112, 38, QStringLiteral("0. Ft")},
                      {QStringLiteral("akt_afa"), 152, 38, QStringLiteral("0.00")}};
        // akt_alap is this rate's base and akt_afa is base / 100 * rate, both computed per record.
        // For example, a base of 2000 at rate 5 gives 100.
        szamitott[QStringLiteral("akt_alap")] = [mezo](const report::TXRData& r) { return r.Value(mezo).toDouble(); };
        szamitott[QStringLiteral("akt_afa")] = [mezo, kulcs](const report::TXRData& r) {
            return r.Value(mezo).toDouble() / 100.0 * kulcs;
        };
    } else {
        l.nev = QStringLiteral("evalista");
        l.cim = QStringLiteral("Befizetendő EVA");
        l.oszlopok = {{QStringLiteral("Számlaszám"), {QStringLiteral("KOD")}, 0, 28},
                      {QStringLiteral("Vevő sorszáma és  neve"), {QStringLiteral("AVKOD"), QStringLiteral("AVNEV")}, 30, 80},
                      {QStringLiteral("Bruttó érték (Ft)"), {QStringLiteral("szeva_alap")}, 112, 38, QStringLiteral("0.00")},
                      {QStringLiteral("EVA (Ft)"), {QStringLiteral("szeva_ertek")}, 152, 38, QStringLiteral("0.00")}};
        l.osszegek = {{QStringLiteral("szeva_alap"), 112, 38, QStringLiteral("0. Ft")},
                      {QStringLiteral("szeva_ertek"), 152, 38, QStringLiteral("0.00")}};
        // The EVA base is SZAMLFT plus AFA_ERTEK, and the EVA is that sum times 0.15. For example,
        // 1000 + 250 gives a base of 1250 and an EVA of 187.5.
        szamitott[QStringLiteral("szeva_alap")] = [szam](const report::TXRData& r) {
            return szam(r, "SZAMLFT") + szam(r, "AFA_ERTEK");
        };
        szamitott[QStringLiteral("szeva_ertek")] = [szam](const report::TXRData& r) {
            return (szam(r, "SZAMLFT") + szam(r, "AFA_ERTEK")) * 0.15;
        };
    }
    l.osszegFelirat = QStringLiteral("Összérték : (Ft)");
    // The computed fields sit over the data set behind Dfejek, so the report reads the headers as
    // Szures has just filtered them.
    auto adat = std::make_shared<TSzamitottAdat>(report::DataSetData(&Dfejek), std::move(szamitott));
    return ListaJelentes(l, adat, rt_);
}

void Tbefafa::NyomtatasClick(int kulcs) {
    if (auto r = Jelentes(kulcs)) r->Preview();
    // Refiltering on the dates alone drops the rate condition Jelentes added.
    Szures();  // back to the date range alone
}

// The EVA list always covers the dates shown.
void Tbefafa::BitBtn5Click() {
    // Jelentes(0) adds no extra condition, so the table is left filtered on the dates alone.
    if (auto r = Jelentes(0)) r->Preview();
}

void AfaKimutatas(data::TRuntime& rt, bool vasarlas) {
    // aktev is compared as text. For four-digit years this orders like numbers: "2003" is refused
    // and "2004" passes.
    if (rt.aktev <= QLatin1String("2003")) {
        platform::ShowMessage(
            QStringLiteral("Ez a verzió, csak a 2003-at követő években kiállított számlákkal számol helyesen !"));
        return;
    }
    // The unique_ptr destroys the window once ShowModal returns.
    std::unique_ptr<Tbefafa> ablak(platform::CreateForm<Tbefafa>(rt, vasarlas));
    ablak->ShowModal();
}

}  // namespace print
