/*
 * Moves an item line between a dataset's current record and a plain TTetelSor. SorOlvasas reads
 * through the Mezo helpers and SorIras writes through TIro. Both look each field up by name with
 * FindField and pass over any the table lacks, so one struct serves tables with different columns.
 * SorIras computes ERTEK and AFAERTEK from the line instead of taking stored values.
 */
#include "documents/tetel_sor.h"

#include "platform/dataset.h"
#include "platform/field.h"

namespace documents {

QString MezoSzoveg(const platform::TDataSet& ds, const char* mezo) {
    const platform::TField* f = ds.FindField(QLatin1String(mezo));
    return f ? f->AsString().trimmed() : QString();
}
double MezoSzam(const platform::TDataSet& ds, const char* mezo) {
    const platform::TField* f = ds.FindField(QLatin1String(mezo));
    return f ? f->AsFloat() : 0;
}
bool MezoLogikai(const platform::TDataSet& ds, const char* mezo) {
    const platform::TField* f = ds.FindField(QLatin1String(mezo));
    return f && f->AsBoolean();
}

namespace {

// A setter for a field the table may lack.
struct TIro {
    platform::TDataSet& ds;
    platform::TField* F(const char* mezo) const { return ds.FindField(QLatin1String(mezo)); }
    // Each setter does nothing when FindField returns null, so writing a line into a table without
    // that column is not an error.
    void S(const char* mezo, const QString& v) const { if (auto* f = F(mezo)) f->SetAsString(v); }
    void N(const char* mezo, double v) const { if (auto* f = F(mezo)) f->SetAsFloat(v); }
    void L(const char* mezo, bool v) const { if (auto* f = F(mezo)) f->SetAsBoolean(v); }
};

}  // namespace

TTetelSor SorOlvasas(const platform::TDataSet& ds) {
    TTetelSor s;
    s.kod = MezoSzoveg(ds, "KOD");
    s.cikkszam = MezoSzoveg(ds, "CIKKSZAM");
    s.nev = MezoSzoveg(ds, "NEV");
    s.itj = MezoSzoveg(ds, "ITJ");
    s.afanev = MezoSzoveg(ds, "AFANEV");
    s.afakod = MezoSzoveg(ds, "AFAKOD");
    s.megyseg = MezoSzoveg(ds, "MEGYSEG");
    s.gyarikod = MezoSzoveg(ds, "GYARIKOD");
    s.gyariszam = MezoSzoveg(ds, "GYARISZAM");
    s.garhonap = MezoSzoveg(ds, "GARHONAP");
    s.megjegyz1 = MezoSzoveg(ds, "MEGJEGYZ1");
    s.megjegyz2 = MezoSzoveg(ds, "MEGJEGYZ2");
    s.afa = MezoSzam(ds, "AFA");
    s.keszlet = MezoSzam(ds, "KESZLET");
    s.egysegar = MezoSzam(ds, "EGYSEGAR");
    s.tegysegar = MezoSzam(ds, "TEGYSEGAR");
    s.kedvezmeny = MezoSzam(ds, "KEDVEZMENY");
    s.keszletbol = MezoLogikai(ds, "KESZLETBOL");
    s.kGarjegy = MezoLogikai(ds, "K_GARJEGY");
    s.bizomanyos = MezoLogikai(ds, "BIZOMANYOS");
    // A null or missing TELJ_DAT leaves teljDat as an invalid QDate, which SorIras turns back into
    // a cleared field.
    if (const platform::TField* f = ds.FindField(QStringLiteral("TELJ_DAT")); f && !f->IsNull()) s.teljDat = f->AsDate();
    // Text that is not a number, or a missing field, gives 0, the "unknown" value of sorszam.
    s.sorszam = MezoSzoveg(ds, "SORSZAM").toInt();
    return s;
}

void SorIras(platform::TDataSet& ds, const TTetelSor& s) {
    const TIro w{ds};
    w.S("KOD", s.kod);
    w.S("CIKKSZAM", s.cikkszam);
    w.S("NEV", s.nev);
    w.S("ITJ", s.itj);
    w.S("AFANEV", s.afanev);
    // Only a 0 % line keeps its exemption code; any other rate writes a blank AFAKOD even if the
    // struct still holds one.
    w.S("AFAKOD", s.afa == 0 ? s.afakod : QString());
    w.S("MEGYSEG", s.megyseg);
    w.S("GYARIKOD", s.gyarikod);
    w.S("GYARISZAM", s.gyariszam);
    w.S("GARHONAP", s.garhonap);
    w.S("MEGJEGYZ1", s.megjegyz1);
    w.S("MEGJEGYZ2", s.megjegyz2);
    w.N("AFA", s.afa);
    w.N("KESZLET", s.keszlet);
    w.N("EGYSEGAR", s.egysegar);
    w.N("TEGYSEGAR", s.tegysegar);
    w.N("KEDVEZMENY", s.kedvezmeny);
    w.N("ERTEK", s.Ertek());
    // Example: quantity 3 at unit price 250 gives ERTEK 750 and, at a rate of 27, AFAERTEK 202.5;
    // neither is rounded here.
    w.N("AFAERTEK", s.afa != 0 ? s.Ertek() * s.afa / 100 : 0);
    w.L("KESZLETBOL", s.keszletbol);
    w.L("K_GARJEGY", s.kGarjegy);
    w.L("BIZOMANYOS", s.bizomanyos);
    if (auto* f = w.F("TELJ_DAT")) {
        if (s.teljDat.isValid()) f->SetAsDate(s.teljDat);
        else f->Clear();
    }
    // Padded to five digits, so 7 becomes "00007"; at 0 the field keeps whatever it held.
    if (s.sorszam > 0) w.S("SORSZAM", QStringLiteral("%1").arg(s.sorszam, 5, 10, QLatin1Char('0')));
}

}  // namespace documents
