#include "print/nyomtatas.h"

#include "platform/data_source.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/field.h"
#include "print/szallito_jelentes.h"
#include "report/output.h"

namespace print {
namespace {

// Before every run, after the report's own refresh: the "azaz" line reads
// the gross total in forint words, as on a delivery note, then `utana`.
void ForintAzaz(report::TXReport& r, report::TXRDataPtr fej, const QString& utana) {
    auto* azaz = dynamic_cast<report::TXRMemo*>(r.FindItem(QStringLiteral("azaz")));
    if (!azaz) return;
    auto elozo = r.BeforePrint;
    r.BeforePrint = [elozo, fej, azaz, utana](report::TXReport& rep) {
        if (elozo) elozo(rep);
        const QString sor = SzallitoAzazSor(Szam(*fej, "SZAMLFT"), Szam(*fej, "AFA_ERTEK"));
        azaz->SetText(sor.isEmpty() ? sor : sor + utana);
        azaz->SetVisible(!sor.isEmpty());
    };
}

TSzamlaForras Forras(const TBizonylatNyomtatas& ny, TJelentesMod mod, bool elonezet) {
    TSzamlaForras f;
    f.fej = report::DataSetData(ny.fej);
    f.tetelek = report::DataSetData(ny.tetelek);
    f.rt = ny.rt ? ny.rt : &data::TRuntime::instance();
    f.mod = mod;
    f.elonezet = elonezet;
    f.logoFajl = ny.logoFajl;
    f.cim = ny.cim;
    f.afaSorok = ny.afaSorok;
    return f;
}

// The header table on a document, with an item source beside it; nullptr
// when there is nothing to print.
platform::TDataSet* FejTabla(const TBizonylatNyomtatas& ny) {
    platform::TDataSet* ds = ny.fej && ny.tetelek ? ny.fej->DataSet() : nullptr;
    return ds && ds->Active() && !ds->IsEmpty() ? ds : nullptr;
}

// Documents of 2003 or earlier: the first four characters of the number
// compared as text with "2003".
bool RegiEvi(const TBizonylatNyomtatas& ny) {
    if (ny.regiEvUzenet.isEmpty()) return false;
    platform::TDataSet* ds = FejTabla(ny);
    return ds && ds->FieldByName(QStringLiteral("KOD"))->AsString().left(4) <= QLatin1String("2003");
}

// The copy was printed: counted, and the document closed.
void PeldanyBeszamitasa(const TBizonylatNyomtatas& ny, platform::TDataSet& ds) {
    platform::TField* peldany = ds.FindField(QStringLiteral("NY_PELDANY"));  // kinds without a copy count
    if (!peldany && !ny.nyomtatasZar) return;
    const int nyomtatott = peldany ? peldany->AsInteger() : 0;
    ds.Edit();
    try {
        if (peldany) peldany->SetAsInteger(nyomtatott + 1);
        if (ny.nyomtatasZar) ds.FieldByName(QStringLiteral("LEZARVA"))->SetAsString(QStringLiteral("L"));
        ds.Post();
    } catch (...) {
        ds.Cancel();
        throw;
    }
}

// The PDF of a copy is named after the document number; copies after the
// first say which copy they are.
QString FajlNev(platform::TDataSet& ds) {
    const QString kod = ds.FieldByName(QStringLiteral("KOD"))->AsString().trimmed();
    platform::TField* peldany = ds.FindField(QStringLiteral("NY_PELDANY"));
    const int nyomtatott = peldany ? peldany->AsInteger() : 0;
    return nyomtatott > 0 ? QStringLiteral("%1 (%2. példány)").arg(kod).arg(nyomtatott + 1) : kod;
}

// One copy, exactly as printed, on the printer or into a PDF file (pdfek
// collects those); counted either way.
bool EgyPeldany(const TBizonylatNyomtatas& ny, QStringList& pdfek) {
    platform::TDataSet* ds = FejTabla(ny);
    if (!ds || RegiEvi(ny)) return false;
    QString pdf;
    if (!report::PrintDocument(Jelentes(ny, ny.mod, false)->Prepare(), FajlNev(*ds), &pdf)) return false;
    if (!pdf.isEmpty()) pdfek << pdf;
    PeldanyBeszamitasa(ny, *ds);
    return true;
}

void PdfUzenet(const QStringList& pdfek) {
    if (pdfek.isEmpty()) return;
    platform::ShowMessage((pdfek.size() == 1 ? QStringLiteral("A bizonylat PDF-be mentve:\n")
                                             : QStringLiteral("A bizonylat példányai PDF-be mentve:\n")) +
                          pdfek.join(QLatin1Char('\n')));
}

}  // namespace

void ElolegJellemzok(TBizonylatNyomtatas& ny) {
    ny.cim = [](const report::TXRData& fej) {
        return Szam(fej, "SZAMLFT") > 0 ? QStringLiteral("   ELŐLEGSZÁMLA    ") : QStringLiteral("STORNÓ ELŐLEGSZÁMLA");
    };
    ny.afaSorok = {{" 5%", "AFAALAP0", 5, true},    {"15%", "AFAALAP12", 15, true}, {"18%", "AFAALAP18", 18, true},
                   {"25%", "AFAALAP25", 25, true}, {"27%", "AFAALAP27", 27, true}};
    // Portrait: dense when UIKOD says "SUR", else one line to an item, or
    // two when the list's "2." set GRAF_SZAML; the amount in words in
    // forints.
    ny.jelentes = [](const TSzamlaForras& f) {
        TSzamlaElrendezes e = ValasztottElrendezes(*f.fej, f.mod);
        if (e == TSzamlaElrendezes::Allo && f.mod == TJelentesMod::Szamla) {
            if (Szoveg(*f.fej, "UIKOD") == QLatin1String("SUR")) e = TSzamlaElrendezes::Suru;
            else if (Logikai(*f.fej, "GRAF_SZAML")) e = TSzamlaElrendezes::Ketsoros;
        }
        auto r = SzamlaJelentes(e, f);
        if (f.mod == TJelentesMod::Szallito && e == TSzamlaElrendezes::Allo)
            r->SetLabelText(QStringLiteral("cim"), QStringLiteral("SZÁLLÍTÓLEVÉL"));
        ForintAzaz(*r, f.fej, QStringLiteral("  "));
        return r;
    };
}

std::unique_ptr<report::TXReport> Jelentes(const TBizonylatNyomtatas& ny, TJelentesMod mod, bool elonezet) {
    const TSzamlaForras f = Forras(ny, mod, elonezet);
    if (ny.jelentes) return ny.jelentes(f);
    return SzamlaJelentes(ValasztottElrendezes(*f.fej, mod), f);
}

void Elonezet(const TBizonylatNyomtatas& ny) {
    if (!FejTabla(ny)) return;
    if (RegiEvi(ny)) {
        platform::ShowMessage(ny.regiEvUzenet);
        return;
    }
    Jelentes(ny, ny.mod, true)->Preview();
}

bool Nyomtat(const TBizonylatNyomtatas& ny) {
    QStringList pdfek;
    const bool kesz = EgyPeldany(ny, pdfek);
    PdfUzenet(pdfek);
    return kesz;
}

int PeldanyokNyomtatasa(const TBizonylatNyomtatas& ny) {
    const data::TRuntime& rt = ny.rt ? *ny.rt : data::TRuntime::instance();
    int nyomtatott = 0;
    QStringList pdfek;
    while (nyomtatott < rt.peldanysz && EgyPeldany(ny, pdfek)) ++nyomtatott;
    PdfUzenet(pdfek);
    return nyomtatott;
}

void SzallitoElonezet(const TBizonylatNyomtatas& ny) {
    if (!FejTabla(ny)) return;
    Jelentes(ny, TJelentesMod::Szallito, true)->Preview();
}

void GaranciajegyElonezet(const TBizonylatNyomtatas& ny) {
    if (!FejTabla(ny)) return;
    Garanciajegy(Forras(ny, TJelentesMod::Szamla, true))->Preview();
}

}  // namespace print
