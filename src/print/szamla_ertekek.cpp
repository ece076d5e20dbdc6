/*
 * Value helpers for invoice printing: number suffix, VAT column text, the standard VAT rows and
 * which of them to show, exemption reasons, currency tests, gross rounding, the amount-in-words
 * line and the copy labels. All are functions of their arguments except MentessegiSorok, which
 * walks the item data set and reads the VAT-code register.
 */
#include "print/szamla_ertekek.h"

#include "print/osszeg_betuvel.h"

#include <QFile>
#include <QStringList>

#include "data/catalogue_afakod.h"
#include "data/runtime.h"
#include "engine/engine.h"
#include "engine/latin2.h"
#include "report/report_data.h"

#include <QByteArray>

#include <cmath>

namespace print {

QString NyomtatottSzam(const QString& kod, const QString& utotag) {
    const QString szam = kod.trimmed();
    const QString betu = utotag.left(1);
    // A blank first character of the suffix gives the trimmed number with no slash.
    if (betu.trimmed().isEmpty()) return szam;
    return szam + QLatin1Char('/') + betu;
}

QString AfaOszlop(double afa, const QString& afanev) {
    // Only exact matches of these rates are printed. Another non-zero rate gives empty text. At
    // zero, "AKK" and "TAM" are shown, a blank name gives "0" and any other name gives nothing.
    for (int kulcs : {27, 25, 20, 18, 12, 5, 15})
        if (afa == kulcs) return QString::number(kulcs);
    if (afa != 0) return {};
    const QString nev = afanev.trimmed().toUpper();
    if (nev == QLatin1String("AKK") || nev == QLatin1String("TAM")) return nev;
    return nev.isEmpty() ? QStringLiteral("0") : QString();
}

const std::array<TAfaSor, 10>& AfaSorok() {
    static const std::array<TAfaSor, 10> sorok = {{
        {"0%", "AFAALAP0", 0, false},
        {"AKK", "AFAALAPAKK", 0, false},
        {"TAM", "AFAALAPAKM", 0, false},
        {" 5%", "AFAALAP5", 5, true},
        {"12%", "AFAALAP12", 12, true},
        {"15%", "AFAALAP15", 15, true},
        {"18%", "AFAALAP18", 18, true},
        {"20%", "AFAALAP20", 20, true},
        {"25%", "AFAALAP25", 25, true},
        {"27%", "AFAALAP27", 27, true},
    }};
    return sorok;
}

std::vector<size_t> LathatoAfaSorok(const std::vector<TAfaSor>& sorok, const std::vector<double>& alapok,
                                    size_t helyek) {
    // Rows treated as today's rates: 18 % and 27 %.
    const auto mai = [&](size_t i) { return sorok[i].kulcs == 18 || sorok[i].kulcs == 27; };
    const auto alapja = [&](size_t i) { return i < alapok.size() && alapok[i] != 0; };
    std::vector<bool> latszik(sorok.size(), false);
    size_t db = 0;
    bool maiAlap = false;
    // Every row with a non-zero base is shown, even beyond `helyek`; only the filling below
    // respects it.
    for (size_t i = 0; i < sorok.size(); ++i)
        if (alapja(i)) {
            latszik[i] = true;
            ++db;
            maiAlap = maiAlap || mai(i);
        }
    // Places left over go to rows without a base: without an 18 or 27 %
    // base only the older rows, as such a document always printed; with one
    // today's rates first, then the others.
    const auto jelolt = [&](size_t i, bool elso) {
        if (!maiAlap) return elso && !mai(i);
        const bool elonyben = mai(i) || sorok[i].kulcs == 5 || QByteArray(sorok[i].alapMezo) == "AFAALAP0";
        return elonyben == elso;
    };
    // With only the 27 % base set and 8 places: pass one adds 0 %, 5 % and 18 %, and pass two adds
    // AKK, TAM, 12 % and 15 %, leaving 20 % and 25 % out. With only 20 %: pass one adds 0 %, AKK,
    // TAM, 5 %, 12 %, 15 % and 25 %.
    for (bool elso : {true, false})
        for (size_t i = 0; i < sorok.size() && db < helyek; ++i)
            if (!latszik[i] && jelolt(i, elso)) {
                latszik[i] = true;
                ++db;
            }
    std::vector<size_t> out;
    for (size_t i = 0; i < sorok.size(); ++i)
        if (latszik[i]) out.push_back(i);
    // Indices are returned in table order.
    return out;
}

QString MentessegiSorok(report::TXRData& tetelek, const data::TRuntime& rt) {
    QStringList kodok;
    tetelek.BeginWalk();
    // Only zero-rate items count. An item's own AFAKOD wins, otherwise MaiAfaKod maps its AFANEV;
    // each code is kept once, in first-seen order.
    for (tetelek.First(); !tetelek.Eof(); tetelek.Next()) {
        if (tetelek.Value(QStringLiteral("AFA")).toDouble() != 0) continue;
        const QString sajat = tetelek.Value(QStringLiteral("AFAKOD")).toString().trimmed();
        const QString kod =
            !sajat.isEmpty() ? sajat
                             : QString::fromStdString(data::MaiAfaKod(
                                   tetelek.Value(QStringLiteral("AFANEV")).toString().trimmed().toStdString()));
        if (!kod.isEmpty() && !kodok.contains(kod)) kodok << kod;
    }
    tetelek.EndWalk();
    // The register is read only when there is at least one code.
    if (kodok.isEmpty()) return {};
    const std::vector<data::TAfaKodSor> regiszter =
        data::AfaKodokOlvasasa(engine::Engine::global(), QFile::encodeName(rt.netUtvona).toStdString());
    QStringList sorok;
    for (const QString& kod : kodok) {
        QString sor = kod;
        // Each matching register row appends ": reason"; a code with no match is printed alone.
        for (const data::TAfaKodSor& r : regiszter)
            if (QString::fromStdString(engine::latin2ToUtf8(r.kod)) == kod)
                sor += QStringLiteral(": ") + QString::fromStdString(engine::latin2ToUtf8(r.indok));
        sorok << sor;
    }
    return sorok.join(QLatin1Char('\n'));
}

QString Deviza(const QString& valutakod) {
    const QString kod = valutakod.trimmed();
    return kod.isEmpty() ? QStringLiteral("Ft") : kod;
}

bool Forintos(const QString& deviza) {
    const QString kod = deviza.trimmed().toUpper();
    // Blank, "FT" and "HUF" count as forint, in any case.
    return kod.isEmpty() || kod == QLatin1String("FT") || kod == QLatin1String("HUF");
}

double Brutto(double netto, double afa, const QString& deviza) {
    const double brutto = netto + afa;
    // Only forint amounts go through KerekitParosra.
    return Forintos(deviza) ? KerekitParosra(brutto) : brutto;
}

QString AzazSor(double netto, double afa, const QString& deviza) {
    const double brutto = Brutto(netto, afa, deviza);
    std::optional<QString> szavak;
    int szazad = 0;
    if (Forintos(deviza)) {
        // Forint amounts are spelled whole and keep "00/100".
        szavak = OsszegBetuvel(brutto);
    } else if (std::isfinite(brutto)) {
        // Whole units and hundredths of the amount rounded to hundredths,
        // so that 99.999 is 100 and 00/100.
        const double centek = std::round(std::fabs(brutto) * 100);
        szazad = static_cast<int>(std::fmod(centek, 100.0));
        szavak = OsszegBetuvel(std::floor(centek / 100));
        if (szavak && brutto < 0) szavak->prepend(QStringLiteral("MINUSZ"));
    }
    // A non-finite foreign amount, or no words from OsszegBetuvel, gives empty text.
    if (!szavak) return {};
    return QStringLiteral("azaz  ") + *szavak +
           QStringLiteral("  %1/100 (").arg(szazad, 2, 10, QLatin1Char('0')) + deviza +
           QLatin1Char(')');
}

TPeldanyFeliratok PeldanyFeliratok(int nyomtatott, int peldanyszam, bool egylapos) {
    TPeldanyFeliratok f;
    f.keszult = QStringLiteral("Készült %1 példányban.").arg(peldanyszam);
    // "keszult" is always set; the copy label is set only for single-sheet printing.
    if (!egylapos) return f;
    // With 2 copies: print count 0 gives " Eredeti példány.", 1 gives "2 példány.", 2 gives "1
    // hiteles másolat." and 3 gives "2 hiteles másolat.".
    if (nyomtatott >= peldanyszam)
        f.felirat = QStringLiteral("%1 hiteles másolat.").arg(nyomtatott - peldanyszam + 1);
    else if (nyomtatott == 0)
        f.felirat = QStringLiteral(" Eredeti példány.");
    else
        f.felirat = QStringLiteral("%1 példány.").arg(nyomtatott + 1);
    return f;
}

}  // namespace print
