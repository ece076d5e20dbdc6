/*
 * When a new invoice header names an offer (NEV "A") or a goods receipt (NEV "B") in DRENDNEV, it
 * opens that source's header table shared, finds the source by that number and writes the
 * invoice's SZLSZAM into the source's DRENDNEV.
 */
#include "sales/forras_jeloles.h"

#include "data/Uadat.h"
#include "dataset/tz_dbf.h"
#include "platform/field.h"

namespace sales {

void ForrasJeloles(const std::map<QString, QVariant>& fej, data::TRuntime& rt) {
    // Reads a header field as trimmed text; a field missing from fej gives an empty string.
    auto ertek = [&](const char* mezo) {
        auto it = fej.find(QLatin1String(mezo));
        return it == fej.end() ? QString() : it->second.toString().trimmed();
    };
    const QString nev = ertek("NEV");
    // Any NEV other than "A" or "B" leaves tabla null, and the function returns without opening
    // anything.
    const char* tabla = nev == QLatin1String("A") ? "ajanlatfej.dbf" : nev == QLatin1String("B") ? "kulbefej.dbf" : nullptr;
    // Only the first 10 characters of DRENDNEV form the lookup key, so a longer value is cut
    // before the search.
    const QString forras = ertek("DRENDNEV").left(10).trimmed();
    if (!tabla || forras.isEmpty()) return;
    dataset::TTzDbf t;
    t.SetName(QStringLiteral("TzDbfforrasjeloles"));  // the source's list may hold the table open
    t.ShowProgress = false;
    data::BindToCatalogue(t, tabla, rt);
    t.SetExclusive(false);
    t.Open();
    t.SetOrderTo(1);
    // A source not found is left unchanged; the table is closed either way.
    if (t.FindExact(forras)) {
        t.Edit();
        t.FieldByName(QStringLiteral("DRENDNEV"))->SetAsString(ertek("SZLSZAM"));
        t.Post();
    }
    t.Close();
}

}  // namespace sales
