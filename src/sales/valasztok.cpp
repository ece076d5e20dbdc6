/*
 * Reads customer and article records field by field into the item forms' structures. It looks
 * either kind up by code in the data module's tables through one templated helper. The helper
 * opens a closed table for the look-up and closes it again afterwards. An open table instead gets
 * its bookmark back.
 */
#include "sales/valasztok.h"

#include "data/Uadat.h"
#include "platform/field.h"

namespace sales {
namespace {

// Short names for the text, number and logical field readers.
constexpr auto S = documents::MezoSzoveg;
constexpr auto N = documents::MezoSzam;
constexpr auto L = documents::MezoLogikai;

// Runs f on the table positioned on the key of tag, keeping an open table's
// order and position.
template <class T, class F>
std::optional<T> Kereses(dataset::TTzDbf& t, int tag, const QString& kulcs, F f) {
    // A blank or all-space code finds nothing and leaves the table untouched.
    if (kulcs.trimmed().isEmpty()) return std::nullopt;
    const bool nyitva = t.Active();
    if (!nyitva) t.Open();
    // The table is brought to browse mode before the bookmark is taken and the order set.
    t.CheckBrowseMode();
    const platform::TBookmark b = t.GetBookmark();
    std::optional<T> out;
    t.SetOrderTo(tag);
    // f reads the record only on an exact match of the trimmed code; otherwise the result stays
    // empty.
    if (t.FindExact(kulcs.trimmed())) out = f(t);
    if (!nyitva) {
        t.Close();
    } else if (b) {
        t.GotoBookmark(b);
    }
    return out;
}

}  // namespace

documents::TVevo VevoRekordbol(const platform::TDataSet& ds) {
    documents::TVevo v;
    v.kod = S(ds, "KOD");
    v.nev1 = S(ds, "NEV1");
    v.nev2 = S(ds, "NEV2");
    v.cim = S(ds, "CIM");
    v.irszam = S(ds, "IRSZAM");
    v.varos = S(ds, "VAROS");
    v.adoszam = S(ds, "ADOSZAM");
    v.valutakod = S(ds, "VALUTAKOD");
    v.fizmod = S(ds, "FIZMOD");
    v.arkategori = S(ds, "ARKATEGORI");
    v.atutHat = static_cast<int>(N(ds, "ATUT_HAT"));
    // The discount is stored as text; text that is not a number converts to 0.
    v.kedvezmeny = S(ds, "KEDVEZMENY").toDouble();
    // Looks for columns KEDV01 to KEDV25 and keys each value by its two-digit suffix. A column the
    // table lacks is skipped, so kedv holds only the columns present.
    for (int i = 1; i <= 25; ++i) {
        const QString k = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        if (const platform::TField* f = ds.FindField(QStringLiteral("KEDV") + k)) v.kedv[k] = f->AsFloat();
    }
    return v;
}

documents::TCikk CikkRekordbol(const platform::TDataSet& ds) {
    documents::TCikk c;
    c.kod = S(ds, "KOD");
    c.nev = S(ds, "NEV");
    c.itjsztj = S(ds, "ITJSZTJ");
    c.megyseg = S(ds, "MEGYSEG");
    c.afanev = S(ds, "AFANEV");
    c.afakod = S(ds, "AFAKOD");
    c.garhonap = S(ds, "GARHONAP");
    c.gyarikod = S(ds, "GYARIKOD");
    c.megjegyz1 = S(ds, "MEGJEGYZ1");
    c.megjegyz2 = S(ds, "MEGJEGYZ2");
    c.kedvKat = S(ds, "KEDV_KAT");
    c.afa = S(ds, "AFA").toDouble();
    c.eladar[0] = N(ds, "ELADAR");
    // ELADAR fills slot 0, and ELADAR1 to ELADAR4 fill slots 1 to 4.
    for (int i = 1; i <= 4; ++i) c.eladar[i] = N(ds, QStringLiteral("ELADAR%1").arg(i).toLatin1().constData());
    c.utbeszar = N(ds, "UTBESZAR");
    c.beszar = N(ds, "BESZAR");
    c.keszletbol = L(ds, "KESZLETBOL");
    c.kGarjegy = L(ds, "K_GARJEGY");
    c.bizomanyos = L(ds, "BIZOMANYOS");
    return c;
}

std::optional<documents::TVevo> VevoKereses(data::Tadat& adat, const QString& kod) {
    // Customers are searched on index tag 2, articles on tag 1.
    return Kereses<documents::TVevo>(*adat.Tugyfelek, 2, kod, [](dataset::TTzDbf& t) { return VevoRekordbol(t); });
}

std::optional<documents::TCikk> CikkKereses(data::Tadat& adat, const QString& kod) {
    return Kereses<documents::TCikk>(*adat.tcikktorzs, 1, kod, [](dataset::TTzDbf& t) { return CikkRekordbol(t); });
}

}  // namespace sales
