/*
 * Turns a finished invoice layout into a delivery-note-style report. SzallitoJelentes wraps the
 * header so its currency reads as empty and builds the invoice layout through SzamlaJelentes. It
 * then edits the result: it swaps caption texts, replaces the hooks of item labels and chains
 * extra before-print steps. Utana adds each step after the report's existing hook, so the
 * invoice's own refresh runs first and these steps overwrite what it set. Each kind's TSzallitoLap
 * is a function-local static, built once on first use.
 */
#include "print/szallito_elrendezes.h"

#include "print/osszeg_betuvel.h"
#include "print/szamla_blokkok.h"
#include "print/szamla_jelentes.h"
#include "report/number_format.h"

namespace print {
namespace {

// The header as a forint document: its currency code reads as empty.
class TForintosFej : public report::TXRData {
public:
    // The wrapper holds the header and passes every walk and field call through unchanged, except
    // those for VALUTAKOD.
    explicit TForintosFej(report::TXRDataPtr fej) : fej_(std::move(fej)) {}
    void BeginWalk() override { fej_->BeginWalk(); }
    void EndWalk() override { fej_->EndWalk(); }
    void First() override { fej_->First(); }
    void Next() override { fej_->Next(); }
    bool Eof() const override { return fej_->Eof(); }
    bool HasField(const QString& name) const override { return fej_->HasField(name); }
    QVariant Value(const QString& name) const override {
        return Deviza(name) ? QVariant() : fej_->Value(name);
    }
    QString DisplayText(const QString& name) const override {
        return Deviza(name) ? QString() : fej_->DisplayText(name);
    }

private:
    // Matched without regard to case, so "valutakod" is blanked too.
    static bool Deviza(const QString& name) { return name.compare(QLatin1String("VALUTAKOD"), Qt::CaseInsensitive) == 0; }
    report::TXRDataPtr fej_;
};

// Every caption of the report that reads `regi` reads `uj` instead.
void FeliratCsere(report::TXReport& r, const QString& regi, const QString& uj) {
    // Only exact whole-text matches are replaced. A caption that differs by a colon or a blank
    // stays as it is, which is why callers pass the portrait and landscape forms separately.
    for (report::TXRBand* band : r.AllBands())
        for (const auto& item : band->Items())
            if (auto* szoveg = dynamic_cast<report::TXRTextItem*>(item.get()); szoveg && szoveg->Text() == regi)
                szoveg->SetText(uj);
}

// The values of every item are printed, text lines too; the VAT column
// shows the rate.
void TetelErtekek(report::TXReport& r, const report::TXRDataPtr& tetel) {
    // Clearing the invoice layout's hooks on these labels leaves them to print without those
    // hooks.
    for (const char* mezo : {"tKESZLET", "tMEGYSEG", "tEGYSEGAR", "tERTEK", "tAFAERTEK"})
        if (report::TXRLabel* l = r.FindLabel(QLatin1String(mezo))) l->BeforePrint = nullptr;
    if (report::TXRLabel* l = r.FindLabel(QStringLiteral("tbruttoertek")))
        l->BeforePrint = [tetel](report::TXRLabel& c) {
            c.SetText(report::FormatNumber(kPenzFormatum, Szam(*tetel, "ERTEK") + Szam(*tetel, "AFAERTEK")));
        };
    if (report::TXRLabel* l = r.FindLabel(QStringLiteral("tAFA")))
        l->BeforePrint = [tetel](report::TXRLabel& c) { c.SetText(QString::number(Szam(*tetel, "AFA"))); };
}

// f runs before every run of the report, after what ran before.
void Utana(report::TXReport& r, std::function<void()> f) {
    // The previous hook is copied into the new lambda, so repeated calls nest. Steps run in the
    // order Utana was called, each after all earlier ones.
    auto elozo = r.BeforePrint;
    r.BeforePrint = [elozo, f](report::TXReport& rep) {
        if (elozo) elozo(rep);
        f();
    };
}

// The five VAT rows shared by the offer and the customer order, built on the first call.
const std::vector<TAfaSor>& OtSor() {
    static const std::vector<TAfaSor> sorok = {{" 0%", "AFAALAP0", 0, false},
                                               {" 5%", "AFAALAP5", 5, true},
                                               {"12%", "AFAALAP12", 12, true},
                                               {"15%", "AFAALAP15", 15, true},
                                               {"25%", "AFAALAP25", 25, true}};
    return sorok;
}

}  // namespace

const TSzallitoLap& SzallitoLevelLap() {
    // Aggregate order: portrait captions, landscape captions, VAT rows, then the copy-label flag.
    // Only the delivery note has the 20% row, six rows in all.
    static const TSzallitoLap lap{
        {QStringLiteral("SZÁLLíTÓLEVÉL"), QStringLiteral("Szállító kelte"), QStringLiteral("Szállítólevélszám"),
         QStringLiteral("Szállító")},
        {QStringLiteral("SZÁLLITÓLEVÉL"), QStringLiteral("Szállító kelte:"), QStringLiteral("Sorszám:"),
         QStringLiteral("Bizonylat")},
        {{" 0%", "AFAALAP0", 0, false},
         {" 5%", "AFAALAP5", 5, true},
         {"12%", "AFAALAP12", 12, true},
         {"15%", "AFAALAP15", 15, true},
         {"20%", "AFAALAP20", 20, true},
         {"25%", "AFAALAP25", 25, true}},
        true};
    return lap;
}

const TSzallitoLap& AjanlatLap() {
    static const TSzallitoLap lap{
        {QStringLiteral("AJÁNLAT"), QStringLiteral("Ajánlat kelte"), QStringLiteral("Ajánlatszám"),
         QStringLiteral("Ajánlat")},
        {QStringLiteral("AJÁNLAT"), QStringLiteral("Ajánlat kelte:"), QStringLiteral("Ajánlatszám:"),
         QStringLiteral("Ajánlat")},
        OtSor(),
        true};
    return lap;
}

const TSzallitoLap& VevoRendelesLap() {
    static const TSzallitoLap lap{
        {QStringLiteral("Vevő rendelése"), QStringLiteral("Ajánlat kelte"), QStringLiteral("Rend.sorszám"),
         QStringLiteral("Rendelés")},
        {QStringLiteral("Vevő rendelés"), QStringLiteral("Ajánlat kelte:"), QStringLiteral("Rend.sorszám"),
         QStringLiteral("Rendelés")},
        OtSor(),
        false};
    return lap;
}

std::unique_ptr<report::TXReport> SzallitoJelentes(const TSzallitoLap& lap, TSzamlaForras forras) {
    // A header without ALLO_SZAML set prints landscape.
    const bool fekvo = !Logikai(*forras.fej, "ALLO_SZAML");
    const TSzallitoLap::TFeliratok& f = fekvo ? lap.fekvo : lap.allo;
    // forras is taken by value, so wrapping its header leaves the caller's source alone. The
    // layout, the title and the hooks below all read through the wrapper.
    forras.fej = std::make_shared<TForintosFej>(forras.fej);
    forras.mod = TJelentesMod::Szamla;
    forras.bizonylatNev = f.nev;
    forras.afaSorok = lap.afaSorok;
    auto r = SzamlaJelentes(fekvo ? TSzamlaElrendezes::Fekvo : TSzamlaElrendezes::Allo, forras);

    r->SetLabelText(QStringLiteral("cim"), f.cim);
    r->SetTitle(f.cim + QLatin1Char(' ') + Szoveg(*forras.fej, "KOD"));
    // The invoice's captions end in a colon only in landscape, so the text to search for depends
    // on the orientation.
    FeliratCsere(*r, fekvo ? QStringLiteral("Számla kelte:") : QStringLiteral("Számla kelte"), f.kelte);
    FeliratCsere(*r, fekvo ? QStringLiteral("Számlaszám:") : QStringLiteral("Számlaszám"), f.szam);
    FeliratCsere(*r, QStringLiteral("Besorolási kód"), QStringLiteral("VTSZ"));
    TetelErtekek(*r, forras.tetelek);
    for (const char* nev : {"peldanyfelirat", "keszult"})
        if (!lap.peldanyFeliratok) r->FindItem(QLatin1String(nev))->SetVisible(false);

    // After the invoice's own refresh: the number as stored and no storno
    // line.
    Utana(*r, [fej = forras.fej, szam = r->FindLabel(QStringLiteral("szamlaszam")),
               storno = r->FindLabel(QStringLiteral("storno"))] {
        // Runs after the invoice's refresh, so KOD replaces the number that refresh wrote.
        szam->SetText(Szoveg(*fej, "KOD"));
        storno->SetVisible(false);
    });
    // Registered after the step above, so the forint wording is the last text written into "azaz".
    ForintAzaz(*r, forras.fej, QStringLiteral("  00/100 Ft"));
    return r;
}

void ForintAzaz(report::TXReport& r, report::TXRDataPtr fej, const QString& zaro) {
    auto* azaz = dynamic_cast<report::TXRMemo*>(r.FindItem(QStringLiteral("azaz")));
    Utana(r, [fej, azaz, zaro] {
        const std::optional<QString> szavak =
            OsszegBetuvel(Brutto(Szam(*fej, "SZAMLFT"), Szam(*fej, "AFA_ERTEK"), QString()));
        azaz->SetText(szavak ? QStringLiteral("azaz  ") + *szavak + zaro : QString());
        // Hidden when there are no words, such as for NaN or an amount above kLegnagyobbBetuvel,
        // rather than leaving a blank line.
        azaz->SetVisible(szavak.has_value());
    });
}

}  // namespace print
