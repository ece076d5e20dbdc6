/*
 * Builds the delivery-note list over the computed header and item tables, with Tszallitoimp as its
 * item form. Oszlopok adjusts inherited buttons and adds portrait and landscape buttons that write
 * ALLO_SZAML on the highlighted header. It also adds a remark memo, finance and VAT tabs and the
 * item columns. Valasztas turns the list into a modal picker: it disables the new, modify and
 * storno buttons, filters headers to a customer code and returns the chosen note's KOD on
 * confirmation. Afterwards it restores the filter and the buttons.
 */
#include "sales/Uszallitok.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/Uadat.h"
#include "engine/latin2.h"
#include "engine/safe_literal.h"
#include "platform/field.h"
#include "sales/Uszallitoimp.h"
#include "sales/bizonylat_mezok.h"

namespace sales {

Tszallitok::Tszallitok(const documents::TBizonylatFajta& fajta, data::Tadat& adat, data::TRuntime& runtime,
                       QWidget* owner)
    : documents::TBizonylatLista(fajta, FejSzamitott(*adat.Tszallkifej), TetelSzamitott(*adat.Tszktet),
                                 new Tszallitoimp(runtime), runtime, owner) {
    // The list opens as a picker over the invoice list, whose settings
    // table is open under the framework's name.
    TzDbfsystem->SetName(QStringLiteral("TzDbfsystemSzallito"));
    Oszlopok();
}

Tszallitok::~Tszallitok() = default;

// The cast holds because the constructor hands a Tszallitoimp to the base list.
Tszallitoimp& Tszallitok::Tetelek() { return static_cast<Tszallitoimp&>(TBizonylatLista::Tetelek()); }

void Tszallitok::Oszlopok() {
    BitBtn7->setToolTip(QStringLiteral("Uj számla készítése."));
    BitBtn3->setToolTip(QStringLiteral("Számla módosítása."));
    BitBtn12->setToolTip(QStringLiteral("Bizonylat stornózása"));
    BitBtn11->setToolTip(QStringLiteral("Bizonylat csö,kkenti a raktárkészletet."));
    BitBtn8->SetCaption(QStringLiteral("x pld"));
    // BitBtn9 and BitBtn13 are hidden, while BitBtn8 stays visible with the caption "x pld".
    BitBtn9->hide();
    BitBtn13->hide();
    betuk->setToolTip(QStringLiteral("Számlát számlaszám szerint kereső ablak"));
    BitBtnAllo = new platform::TBitBtn(this, QStringLiteral("BitBtnAllo"), QStringLiteral("Álló"));
    BitBtnAllo->setToolTip(QStringLiteral("Számla elrendezése legyen A4 álló."));
    BitBtnFekvo = new platform::TBitBtn(this, QStringLiteral("BitBtnFekvo"), QStringLiteral("Fekvő"));
    BitBtnFekvo->setToolTip(QStringLiteral("Számla elrendezése legyen A4 fekvő."));
    NyomtatoGombok()->addWidget(new platform::TLabel(this, {}, QStringLiteral("Bizonylat elrendezés:")));
    NyomtatoGombok()->addWidget(BitBtnAllo);
    NyomtatoGombok()->addWidget(BitBtnFekvo);
    // Both buttons share Elrendezes: true means portrait and false means landscape.
    BitBtnAllo->OnClick = [this](QObject*) { platform::SafeCall([this] { Elrendezes(true); }); };
    BitBtnFekvo->OnClick = [this](QObject*) { platform::SafeCall([this] { Elrendezes(false); }); };

    PageControl1->setTabText(0, QStringLiteral("Bizonylatok"));
    const TOszlop bizonylatok[] = {{"KOD", "Bizonylatszám", 85},   {"AVKOD", "Vevő", 50},
                                   {"AVNEV", "Vevő neve", 190},    {"SZAMLFT", "Alap.össz(Ft)", 90},
                                   {"AFA_ERTEK", "ÁFA érték(Ft)", 85}, {"DATUM", "Kiáll.dátuma", 85},
                                   {"LEZARVA", "Z", 18},           {"NY_PELDANY", "P", 25},
                                   {"CALLO", "A", 18},             {"SZAMLASZAM", "Számlaszám", 85},
                                   {"STORNO", "Stornózva", 85}};
    sales::Oszlopok(DBGrid1, bizonylatok);
    // The remark memo is bound to MEGJEGYZES on Dfej and sits under the main grid on the first
    // page.
    DBMemo1 = new platform::TDBMemo(FoLap(), QStringLiteral("DBMemo1"));
    DBMemo1->SetDataSource(Dfej);
    DBMemo1->SetDataField(QStringLiteral("MEGJEGYZES"));
    DBMemo1->setMaximumHeight(48);
    FoLap()->layout()->addWidget(DBMemo1);

    // Each extra tab holds a read-only grid on Dfej, showing the same header rows as the main
    // grid.
    auto lap = [&](const char* nev, const char* felirat, const char* racs) {
        platform::TTabSheet* l = PageControl1->AddPage(QLatin1String(nev), QString::fromUtf8(felirat));
        auto* g = new platform::TDBGrid(l, QLatin1String(racs));
        g->SetReadOnly(true);
        g->SetDataSource(Dfej);
        (new QVBoxLayout(l))->addWidget(g);
        return g;
    };
    DBGrid3 = lap("TabSheet2", "Pénzügy orientált megjelenítés.", "DBGrid3");
    const TOszlop penzugy[] = {{"KOD", "Számlaszám", 85},      {"FIZMOD", "Fizetés módja", 85},
                               {"SZAMLFT", "Alap.össz:", 90},  {"AFA_ERTEK", "ÁFA érték", 85},
                               {"TELJ_DAT", "Kiáll.dátuma", 80}, {"FIZ_HAT", "Fiz.határidö", 80},
                               {"TELJESITVE", "Átutalva", 80}, {"LEZARVA", "Z", 18}};
    sales::Oszlopok(DBGrid3, penzugy);
    DBGrid4 = lap("TabSheet3", "ÁFA összesítés.", "DBGrid4");
    const TOszlop afa[] = {{"SZAMLFT", "Nettó összesen", 90}, {"AFA_ERTEK", "ÁFA összesen", 85},
                           {"AFAALAP27", "Alap 27%", 75},     {"AFAALAP18", "Alap 18%", 75},
                           {"AFAALAP0", "Alap 0%", 75},       {"AFAALAP5", "Alap 5%", 75},
                           {"AFAALAP12", "Alap 12%", 75},     {"AFAALAP15", "Alap 15%", 75},
                           {"AFAALAP20", "Alap 20%", 75},     {"AFAALAP25", "Alap 25%", 75}};
    sales::Oszlopok(DBGrid4, afa);

    DBGrid2->setToolTip(QStringLiteral("Sávval jelzett számla tételei."));
    const TOszlop tetelek[] = {{"CIKKSZAM", "Cikkszám", 95}, {"NEV", "Tétel megnevezése", 220}, {"AFA", "ÁFA", 40},
                               {"AFANEV", "0.ért ", 40},     {"KESZLET", "Kia.me.", 65},         {"MEGYSEG", "M.e.", 40},
                               {"EGYSEGAR", "Egységár", 85}, {"ERTEK", "Érték", 90},             {"KEDVEZMENY", "K.%", 40},
                               {"GYARIKOD", "Gyári kód", 90}, {"raktarbol", "R", 18},            {"c_kgarjegy", "G", 18},
                               {"cbizomanyos", "B", 18}};
    sales::Oszlopok(DBGrid2, tetelek);
}

// Pending edits are posted first. An empty set or a header whose LEZARVA is "L" is left unchanged.
// Otherwise the row is edited, set and posted in one step.
void Tszallitok::Elrendezes(bool allo) {
    Fej.CheckBrowseMode();
    if (Fej.IsEmpty() || Fej.FieldByName(QStringLiteral("LEZARVA"))->AsString() == QLatin1String("L")) return;
    Fej.Edit();
    Fej.FieldByName(QStringLiteral("ALLO_SZAML"))->SetAsBoolean(allo);
    Fej.Post();
}

std::optional<QString> Tszallitok::Valasztas(const QString& avkod) {
    // New, modify and storno are disabled for as long as the list serves as a picker.
    for (platform::TBitBtn* b : {BitBtn7, BitBtn3, BitBtn12}) b->setEnabled(false);
    if (!Fej.Active()) Fej.Open();
    // The filter applies only for a non-blank code. For example, " 123 " is trimmed to "123",
    // converted to Latin-2 for exprLiteral and back to UTF-8, giving "avkod == " followed by that
    // literal.
    if (!avkod.trimmed().isEmpty())
        Fej.SetFilterTo(QStringLiteral("avkod == ") +
                        QString::fromStdString(engine::latin2ToUtf8(
                            engine::exprLiteral(engine::utf8ToLatin2(avkod.trimmed().toStdString())))));
    std::optional<QString> out;
    const platform::TModalResult r = ShowModal();
    // A KOD is returned only on OK with a non-empty set and when betuk does not read exactly
    // "XXX". It is trimmed first.
    if (r == platform::mrOk && betuk->Text() != QLatin1String("XXX") && !Fej.IsEmpty())
        out = Fej.FieldByName(QStringLiteral("KOD"))->AsString().trimmed();
    // The filter is cleared and the buttons re-enabled whatever the user chose.
    Fej.SetFilterTo(QString());
    for (platform::TBitBtn* b : {BitBtn7, BitBtn3, BitBtn12}) b->setEnabled(true);
    return out;
}

}  // namespace sales
