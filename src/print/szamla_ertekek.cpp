#include "print/szamla_ertekek.h"

#include "print/osszeg_betuvel.h"

#include <cmath>

namespace print {

QString NyomtatottSzam(const QString& kod, const QString& utotag) {
    const QString szam = kod.trimmed();
    const QString betu = utotag.left(1);
    if (betu.trimmed().isEmpty()) return szam;
    return szam + QLatin1Char('/') + betu;
}

QString AfaOszlop(double afa, const QString& afanev) {
    for (int kulcs : {25, 20, 12, 5, 15})
        if (afa == kulcs) return QString::number(kulcs);
    if (afa != 0) return {};
    const QString nev = afanev.trimmed().toUpper();
    if (nev == QLatin1String("AKK") || nev == QLatin1String("TAM")) return nev;
    return nev.isEmpty() ? QStringLiteral("0") : QString();
}

const std::array<TAfaSor, 8>& AfaSorok() {
    static const std::array<TAfaSor, 8> sorok = {{
        {"0%", "AFAALAP0", 0, false},
        {"AKK", "AFAALAPAKK", 0, false},
        {"TAM", "AFAALAPAKM", 0, false},
        {" 5%", "AFAALAP5", 5, true},
        {"12%", "AFAALAP12", 12, true},
        {"15%", "AFAALAP15", 15, true},
        {"20%", "AFAALAP20", 20, true},
        {"25%", "AFAALAP25", 25, true},
    }};
    return sorok;
}

QString Deviza(const QString& valutakod) {
    const QString kod = valutakod.trimmed();
    return kod.isEmpty() ? QStringLiteral("Ft") : kod;
}

bool Forintos(const QString& deviza) {
    const QString kod = deviza.trimmed().toUpper();
    return kod.isEmpty() || kod == QLatin1String("FT") || kod == QLatin1String("HUF");
}

double Brutto(double netto, double afa, const QString& deviza) {
    const double brutto = netto + afa;
    return Forintos(deviza) ? KerekitParosra(brutto) : brutto;
}

QString AzazSor(double netto, double afa, const QString& deviza) {
    const double brutto = Brutto(netto, afa, deviza);
    std::optional<QString> szavak;
    int szazad = 0;
    if (Forintos(deviza)) {
        szavak = OsszegBetuvel(brutto);
    } else if (std::isfinite(brutto)) {
        // Whole units and hundredths of the amount rounded to hundredths,
        // so that 99.999 is 100 and 00/100.
        const double centek = std::round(std::fabs(brutto) * 100);
        szazad = static_cast<int>(std::fmod(centek, 100.0));
        szavak = OsszegBetuvel(std::floor(centek / 100));
        if (szavak && brutto < 0) szavak->prepend(QStringLiteral("MINUSZ"));
    }
    if (!szavak) return {};
    return QStringLiteral("azaz  ") + *szavak +
           QStringLiteral("  %1/100 (").arg(szazad, 2, 10, QLatin1Char('0')) + deviza +
           QLatin1Char(')');
}

TPeldanyFeliratok PeldanyFeliratok(int nyomtatott, int peldanyszam, bool egylapos) {
    TPeldanyFeliratok f;
    f.keszult = QStringLiteral("Készült %1 példányban.").arg(peldanyszam);
    if (!egylapos) return f;
    if (nyomtatott >= peldanyszam)
        f.felirat = QStringLiteral("%1 hiteles másolat.").arg(nyomtatott - peldanyszam + 1);
    else if (nyomtatott == 0)
        f.felirat = QStringLiteral(" Eredeti példány.");
    else
        f.felirat = QStringLiteral("%1 példány.").arg(nyomtatott + 1);
    return f;
}

}  // namespace print
