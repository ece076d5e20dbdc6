/*
 * Builds the receipt as one portrait report, adding bands top to bottom through a TTervezo bound
 * to the source: a first-page header with the title, copy labels, seller and a framed date and
 * number row, then the item table, a summary with the total and its words, the exemption band, a
 * signature band and the footer. The total and its words are not fixed when the report is built; a
 * callback registered with Frissites fills them from the header data.
 */
#include "print/nyugta_jelentes.h"

#include "print/osszeg_betuvel.h"
#include "print/szamla_blokkok.h"
#include "report/number_format.h"
#include "report/report_settings.h"

namespace print {

std::unique_ptr<report::TXReport> NyugtaJelentes(const TSzamlaForras& forras) {
    auto r = std::make_unique<report::TXReport>();
    r->SetName(QStringLiteral("XReport1"));
    r->SetOrientation(QPageLayout::Portrait);
    r->SetMargins({10, 10, 10, 10});
    const double w = r->ContentWidth();
    TTervezo t(*r, forras);
    const QString cim = QStringLiteral("Nyugta");

    report::TXRHeader* fej = r->AddHeader(QStringLiteral("fejlec"), 62);
    fej->SetFirstPageOnly(true);
    CimEsPeldany(t, fej, {0, 0, w, 9}, {0, 9.5, w, 4.5}, {0, 14, w, 4});
    r->SetLabelText(QStringLiteral("cim"), cim);
    EladoBlokk(t, fej, 0, 19, 95, TFeliratok::Allo);
    // The framed row: the date and the number.
    const double cella = w / 2;
    t.Keret(fej, {0, 50, w, 10});
    t.Keret(fej, {cella - 0.5, 50, 1, 10}, report::TXRShapeType::VertLine);
    t.Felirat(fej, {0, 50.5, cella, 4}, QStringLiteral("KIállítás dátuma:"), {7, false, kKozepre});
    t.FejMezo(fej, "DATUM", {0.5, 55, cella - 1, 4.5}, {8, true, kKozepre}, report::Settings().DateFormat);
    t.Felirat(fej, {cella, 50.5, cella, 4}, QStringLiteral("Nyugta sorszáma:"), {7, false, kKozepre});
    t.FejMezo(fej, "KOD", {cella + 0.5, 55, cella - 1, 4.5}, {8, true, kKozepre});

    const std::vector<TOszlop> oszlopok = Oszlopok(w);
    AlloTetelTabla(t, oszlopok, false);

    report::TXRSummary* osszesito = r->AddSummary(QStringLiteral("osszesito"), 16);
    t.Vonal(osszesito, 0, 1, w);
    t.Felirat(osszesito, {w - 110, 2.5, 70, 5.5}, QStringLiteral("A nyugta értéke"), {10, true});
    report::TXRLabel* osszesen =
        t.Ertek(osszesito, QStringLiteral("osszesen"), {w - 40, 2.5, 40, 5.5}, {}, {10, true, kJobbra});
    report::TXRMemo* azaz = t.Memo(osszesito, QStringLiteral("azaz"), {0, 9.5, w, 5}, {}, {9, true});
    // The header pointer is captured by value, so the callback reads whichever header record is
    // current when it runs. Brutto gets an empty currency. For example, a gross of 1234.5 rounds
    // to 1234 for the words, giving "azaz  EGYEZER KETTŐSZÁZHARMINCNÉGY  00/100 Ft". A NaN or
    // out-of-range total leaves the memo empty but still shown.
    t.Frissites([fejAdat = forras.fej, osszesen, azaz] {
        const double brutto = Brutto(Szam(*fejAdat, "SZAMLFT"), Szam(*fejAdat, "AFA_ERTEK"), QString());
        osszesen->SetText(report::FormatNumber(QStringLiteral("#,##0"), brutto));
        const std::optional<QString> szavak = OsszegBetuvel(brutto);
        azaz->SetText(szavak ? QStringLiteral("azaz  ") + *szavak + QStringLiteral("  00/100 Ft") : QString());
    });
    MentessegSav(t, w);
    report::TXRSummary* alairas = r->AddSummary(QStringLiteral("alairas"), 20);
    t.Vonal(alairas, w - 70, 13, 60);
    t.Felirat(alairas, {w - 70, 14, 60, 4.5}, QStringLiteral("Aláirás"), {8, false, kKozepre});

    Lablec(t, w);
    FejlecekCsakTetelekFolott(t);
    r->SetTitle(cim + QLatin1Char(' ') + Szoveg(*forras.fej, "KOD"));
    // forras.rt is dereferenced here, so the source must carry run-time settings.
    SetPrintFont(*r, forras.rt->betu1);
    return r;
}

}  // namespace print
