/*
 * Adds the calculated fields shared by the sales list windows to a header or item component, and
 * fills grid columns from a table. Each adder returns at once when its marker field already
 * exists. Otherwise it closes an open component, creates the fields, installs an OnCalcFields
 * handler that fills them per record and reopens the component only if it was open before.
 */
#include "sales/bizonylat_mezok.h"

#include "documents/osszesites.h"
#include "platform/field.h"
#include "platform/fields.h"

namespace sales {
namespace {

// The flag is looked up with FindField, so a table without that field yields the nem letter
// instead of failing.
QString Jel(const platform::TDataSet& ds, const char* mezo, const char* igen, const char* nem) {
    const platform::TField* f = ds.FindField(QLatin1String(mezo));
    return QLatin1String(f && f->AsBoolean() ? igen : nem);
}

}  // namespace

// Each entry is added as a grid column in table order, with its UTF-8 caption and its width.
void Oszlopok(platform::TDBGrid* g, const TOszlop* o, size_t n) {
    for (size_t i = 0; i < n; ++i) g->AddColumn(QLatin1String(o[i].mezo), QString::fromUtf8(o[i].cim), o[i].szeles);
}

dataset::TTzDbf& FejSzamitott(dataset::TTzDbf& t) {
    // osszesen marks that the fields are already there; a second call returns the component
    // unchanged, so no field is created twice.
    if (t.FindField(QStringLiteral("osszesen"))) return t;
    const bool nyitva = t.Active();
    // The fields are created while the component is closed, and it is reopened below only if it
    // was open on entry.
    if (nyitva) t.Close();
    new platform::TStringField(&t, QStringLiteral("cdeviza"), 3, platform::fkCalculated);
    new platform::TFloatField(&t, QStringLiteral("osszesen"), platform::fkCalculated);
    for (const char* n : {"raktarbol", "CALLO", "CGRAFIKUS", "csuru"})
        new platform::TStringField(&t, QLatin1String(n), 1, platform::fkCalculated);
    t.OnCalcFields = [](platform::TDataSet& ds) {
        const QString deviza = ds.FieldByName(QStringLiteral("VALUTAKOD"))->AsString().trimmed();
        // A blank or all-space VALUTAKOD shows as "Ft".
        ds.FieldByName(QStringLiteral("cdeviza"))->SetAsString(deviza.isEmpty() ? QStringLiteral("Ft") : deviza);
        ds.FieldByName(QStringLiteral("osszesen"))
            ->SetAsFloat(documents::Osszesen(ds.FieldByName(QStringLiteral("SZAMLFT"))->AsFloat(),
                                             ds.FieldByName(QStringLiteral("AFA_ERTEK"))->AsFloat()));
        ds.FieldByName(QStringLiteral("raktarbol"))->SetAsString(Jel(ds, "EGYEDIVEVO", "R", "-"));
        ds.FieldByName(QStringLiteral("CALLO"))->SetAsString(Jel(ds, "ALLO_SZAML", "A", "F"));
        ds.FieldByName(QStringLiteral("CGRAFIKUS"))->SetAsString(Jel(ds, "GRAF_SZAML", "G", "N"));
        ds.FieldByName(QStringLiteral("csuru"))->SetAsString(Jel(ds, "SURU", "S", "-"));
    };
    if (nyitva) t.Open();
    return t;
}

dataset::TTzDbf& TetelSzamitott(dataset::TTzDbf& t) {
    if (t.FindField(QStringLiteral("bruttoertek"))) return t;
    const bool nyitva = t.Active();
    if (nyitva) t.Close();
    new platform::TFloatField(&t, QStringLiteral("bruttoertek"), platform::fkCalculated);
    for (const char* n : {"raktarbol", "c_kgarjegy", "cbizomanyos"})
        new platform::TStringField(&t, QLatin1String(n), 1, platform::fkCalculated);
    t.OnCalcFields = [](platform::TDataSet& ds) {
        // Example: ERTEK 1000 and AFAERTEK 270 give a bruttoertek of 1270.
        ds.FieldByName(QStringLiteral("bruttoertek"))
            ->SetAsFloat(ds.FieldByName(QStringLiteral("ERTEK"))->AsFloat() +
                         ds.FieldByName(QStringLiteral("AFAERTEK"))->AsFloat());
        // KESZLETBOL, K_GARJEGY and BIZOMANYOS become one-letter marks; any flag the table lacks
        // shows "-".
        ds.FieldByName(QStringLiteral("raktarbol"))->SetAsString(Jel(ds, "KESZLETBOL", "R", "-"));
        ds.FieldByName(QStringLiteral("c_kgarjegy"))->SetAsString(Jel(ds, "K_GARJEGY", "G", "-"));
        ds.FieldByName(QStringLiteral("cbizomanyos"))->SetAsString(Jel(ds, "BIZOMANYOS", "B", "-"));
    };
    if (nyitva) t.Open();
    return t;
}

}  // namespace sales
