/*
 * Generates the day's batch invoices. TFutas opens five tables shared, scans ugyfelek.dbf and, for
 * each customer due that day, locks its record, builds an invoice header and items from its
 * reference offer, draws a serial and writes the day back. While a run lives it overrides the
 * global lock settings and restores them when destroyed. LebegoSzamlak wraps one run, BatchSummary
 * and LebegoSzamlakElkeszitese turn its result into the end message.
 */
#include "sales/lebego_szamlak.h"

#include <algorithm>
#include <memory>

#include "data/Uadat.h"
#include "data/adoszam.h"
#include "data/runtime.h"
#include "documents/munkatabla.h"
#include "documents/osszesites.h"
#include "documents/szamozas.h"
#include "engine/engine.h"
#include "platform/dialogs.h"
#include "platform/field.h"

namespace sales {
namespace {

// Short aliases for the field readers: S reads a field as text, N as a number.
constexpr auto S = documents::MezoSzoveg;
constexpr auto N = documents::MezoSzam;

const char kKerdes[] =
    " Ha ezt a pontot elindítja,\na program automatikusan számlákat fog legyártani,\naz ügyféltörzsben meghatározott "
    "paraméterek alapján.\nValóban elinditja a sorozat számlák készítését ?";
const char kVege[] =
    "A számlák gyártása befejeződőtt.Az esetleges uj számlák nyomtathatóak a számázás pontban.";

// Batch invoices sum into the 0, 5, 12, 15 and 25 % bases only; other
// rates count in the totals alone; no rounding.
documents::TBizonylatFajta Gyujtok() {
    documents::TBizonylatFajta f;
    f.afaAlapok = {{0, "AFAALAP0"}, {5, "AFAALAP5"}, {12, "AFAALAP12"}, {15, "AFAALAP15"}, {25, "AFAALAP25"}, {27, "AFAALAP27"}, {18, "AFAALAP18"}};
    return f;
}

// One batch run: holds the open tables, the day and the result lists, and keeps the engine's lock
// settings changed for its lifetime.
class TFutas {
public:
    // Every lock of the run (the customer's record, the appends of headers
    // and items, the serial counter) is tried probak times, 50 ms apart, so
    // that two runs at once wait for each other instead of failing.
    TFutas(const data::TRuntime& rt, const QDate& nap, int probak)
        : rt_(rt), nap_(nap), e_(engine::Engine::global().settings), mentett_(e_) {
        // probak counts attempts, the engine counts retries after the first; e.g. the default 100
        // gives 99 retries, 50 ms apart; zero or less gives none.
        e_.lockRetries = std::max(probak - 1, 0);
        e_.lockPauseMs = 50;
        e_.lockFailed = {};
    }
    ~TFutas() {
        // The tables are closed before the settings are restored, so the run's lock settings stay
        // in force until every table is gone.
        ugyf_.reset(), fej_.reset(), tet_.reset(), ajtet_.reset(), system_.reset();
        e_.lockRetries = mentett_.lockRetries;
        e_.lockPauseMs = mentett_.lockPauseMs;
        e_.lockFailed = mentett_.lockFailed;
    }

    // Customers are scanned in index order 0; each whose DATUMSOR contains the day as yyyy.MM.dd
    // counts as due and goes to Ugyfel.
    TLebegoEredmeny Futtat() {
        ugyf_ = Nyit("ugyfelek.dbf");
        fej_ = Nyit("mszkifej.dbf");
        tet_ = Nyit("mktet.dbf");
        ajtet_ = Nyit("ajtet.dbf");
        system_ = Nyit("system.dbf");
        const QString t = nap_.toString(QStringLiteral("yyyy.MM.dd"));
        ugyf_->SetOrderTo(0);
        for (ugyf_->First(); !ugyf_->Eof(); ugyf_->Next())
            if (ugyf_->FieldByName(QStringLiteral("DATUMSOR"))->AsString().contains(t)) {
                ++r_.esedekes;
                Ugyfel();
            }
        return r_;
    }

private:
    std::unique_ptr<dataset::TTzDbf> Nyit(const char* fajl) {
        auto t = std::make_unique<dataset::TTzDbf>();
        // Each table gets its own name from the file stem, e.g. "mszkifej.dbf" becomes
        // "TzDbfLebegomszkifej".
        t->SetName(QStringLiteral("TzDbfLebego") + QString::fromLatin1(fajl).section(QLatin1Char('.'), 0, 0));
        t->ShowProgress = false;
        // The runtime is held const here, but binding needs a mutable one.
        data::BindToCatalogue(*t, fajl, const_cast<data::TRuntime&>(rt_));
        t->SetExclusive(false);
        t->Open();
        return t;
    }

    // The year for numbering: AKTEV of system.dbf, re-read at each call, when it has four
    // characters, else the runtime's aktev.
    QString Aktev() {
        system_->Refresh();
        system_->First();
        const QString ev = system_->IsEmpty() ? QString() : S(*system_, "AKTEV");
        return ev.size() == 4 ? ev : rt_.aktev;
    }

    // One due customer, under its record lock.
    void Ugyfel() {
        const QString kod = S(*ugyf_, "KOD");
        // A lock not obtained after all retries puts the customer into foglalt, and it gets no
        // invoice in this run.
        if (!ugyf_->RLock()) {
            r_.foglalt << kod;
            return;
        }
        ugyf_->Refresh();  // what another run wrote before we had the lock
        // SZAMLAZAND already equal to the day means an earlier run invoiced this customer, so only
        // the lock is released.
        if (ugyf_->FieldByName(QStringLiteral("SZAMLAZAND"))->AsDate() == nap_) {
            ugyf_->UnLock();
            return;
        }
        const QString szlszam = Szamla();
        // The day is written even when Szamla made nothing (no reference offer, or numbering
        // failed), so the customer is not retried on the same day; AKT_SSZ changes only when a
        // serial was drawn.
        ugyf_->Edit();
        ugyf_->FieldByName(QStringLiteral("SZAMLAZAND"))->SetAsDate(nap_);
        if (!szlszam.isEmpty()) ugyf_->FieldByName(QStringLiteral("AKT_SSZ"))->SetAsString(szlszam);
        ugyf_->Post();  // writes and releases the lock
    }

    // The customer's invoice; answers its serial, empty when none was made.
    QString Szamla() {
        // The reference offer number is the first 10 characters of MINTA_SZ; an empty number or an
        // offer without items gives no invoice.
        const QString minta = S(*ugyf_, "MINTA_SZ").left(10).trimmed();
        documents::TTetelek sorok = documents::TaroltTetelek(*ajtet_, minta);
        if (minta.isEmpty() || sorok.empty()) return {};
        const double osszeg = N(*ugyf_, "SZ_OSSZEG");
        // With a fixed amount only the offer's first item stays, priced at that amount; e.g.
        // SZ_OSSZEG 10000 on a three-item offer gives one row at 10000 per unit.
        if (osszeg != 0) sorok.resize(1);
        for (documents::TTetelSor& s : sorok) {
            if (osszeg != 0) s.egysegar = osszeg;
            // Each row is rebuilt from the listed offer fields only, so everything else keeps the
            // defaults of a new row.
            documents::TTetelSor uj;  // only what the offer gives
            uj.cikkszam = s.cikkszam;
            uj.nev = s.nev;
            uj.keszlet = s.keszlet;
            uj.afa = s.afa;
            uj.megyseg = s.megyseg;
            uj.itj = s.itj;
            uj.egysegar = s.egysegar;
            s = uj;
        }
        // Appends a header carrying a new document number taken from the Aktev year; an empty
        // answer means no number could be issued, and the customer goes to hibak.
        const QString kod = documents::UjFejlecSzammal(*fej_, [this] { return Aktev(); });
        if (kod.isEmpty()) {
            r_.hibak << S(*ugyf_, "KOD");
            return {};
        }
        fej_->Edit();
        auto mezo = [this](const char* nev) { return fej_->FieldByName(QLatin1String(nev)); };
        mezo("EGYEDIVEVO")->SetAsBoolean(false);
        mezo("ALLO_SZAML")->SetAsBoolean(true);
        mezo("GRAF_SZAML")->SetAsBoolean(false);
        const QString fizmod = S(*ugyf_, "FIZMOD");
        mezo("FIZMOD")->SetAsString(fizmod);
        mezo("DATUM")->SetAsDate(nap_);
        mezo("TELJ_DAT")->SetAsDate(nap_);
        // Cash payment is due on the invoice day; any other method adds ATUT_HAT days, e.g. 8
        // gives a deadline eight days later.
        mezo("FIZ_HAT")->SetAsDate(fizmod == QStringLiteral("Készpénz") ? nap_
                                                                        : nap_.addDays(static_cast<int>(N(*ugyf_, "ATUT_HAT"))));
        mezo("AVKOD")->SetAsString(S(*ugyf_, "KOD"));
        mezo("AVNEV")->SetAsString(S(*ugyf_, "NEV1"));
        mezo("AVNEV1")->SetAsString(S(*ugyf_, "NEV2"));
        mezo("AVVAROS")->SetAsString(S(*ugyf_, "VAROS"));
        mezo("AVCIM")->SetAsString(S(*ugyf_, "CIM"));
        mezo("AVIRSZAM")->SetAsString(S(*ugyf_, "IRSZAM"));
        mezo("ADOSZAM")->SetAsString(S(*ugyf_, "ADOSZAM"));
        mezo("AVADOSZAM")->SetAsString(data::AdoszamFejbe(S(*ugyf_, "ADOSZAM")));  // the field the invoice prints
        fej_->Post();
        // The items are written under the header's KOD, then the serial comes from the SZAMLASZAM
        // counter of system.dbf.
        documents::TetelekIrasa(*tet_, kod, sorok);
        const QString szlszam = documents::UjSorozatszam(*system_, "SZAMLASZAM", Aktev());
        // The new header is found again by its KOD through index 1 before the serial and the
        // totals are written into it.
        fej_->SetOrderTo(1);
        fej_->FindExact(kod);
        fej_->Edit();
        mezo("SZLSZAM")->SetAsString(szlszam);
        // Totals are summed from the rows into the batch invoices' own VAT base columns.
        documents::FejbeIr(*fej_, documents::Osszesit(sorok, Gyujtok(), false), Gyujtok());
        fej_->Post();
        r_.szamlak << kod;
        return szlszam;
    }

    const data::TRuntime& rt_;
    QDate nap_;
    engine::EngineSettings& e_;
    const engine::EngineSettings mentett_;
    std::unique_ptr<dataset::TTzDbf> ugyf_, fej_, tet_, ajtet_, system_;
    TLebegoEredmeny r_;
};

}  // namespace

// The run object lives only for this call, so the engine's lock settings are back to their former
// values when it returns.
TLebegoEredmeny LebegoSzamlak(const data::TRuntime& rt, const QDate& nap, int lockProbak) {
    TFutas f(rt, nap, lockProbak);
    return f.Futtat();
}

// Appends the due and made counts, then the made KODs: one invoice gives " (K1).", several give "
// (first – last).", none gives a single ".".
QString BatchSummary(const TLebegoEredmeny& e) {
    const QString elso = e.szamlak.isEmpty() ? QString() : e.szamlak.first();
    const QString utolso = e.szamlak.isEmpty() ? QString() : e.szamlak.last();
    QString uzenet = QString::fromUtf8(kVege);
    uzenet += QStringLiteral("\nEsedékes ügyfelek: %1, elkészült számlák: %2").arg(e.esedekes).arg(e.szamlak.size());
    if (!e.szamlak.isEmpty())
        uzenet += e.szamlak.size() == 1 ? QStringLiteral(" (%1).").arg(elso)
                                        : QStringLiteral(" (%1 – %2).").arg(elso, utolso);
    else
        uzenet += QLatin1Char('.');
    return uzenet;
}

// Asks first; a No answer runs nothing. The batch always runs for the current date, and locked or
// unnumbered customers are listed after the summary.
void LebegoSzamlakElkeszitese(const data::TRuntime& rt) {
    rt.Hang(QStringLiteral("kerdes"));
    if (!platform::AskYesNo(QString::fromUtf8(kKerdes))) return;
    const TLebegoEredmeny e = LebegoSzamlak(rt, QDate::currentDate());
    QString uzenet = BatchSummary(e);
    if (!e.foglalt.isEmpty())
        uzenet += QStringLiteral("\nEzek az ügyfelek zároltak voltak, nem kaptak számlát (futtassa újra): ") +
                  e.foglalt.join(QStringLiteral(", "));
    if (!e.hibak.isEmpty())
        uzenet += QStringLiteral("\nEzeknek az ügyfeleknek a számlaszám kiadása nem sikerült: ") + e.hibak.join(QStringLiteral(", "));
    platform::ShowMessage(uzenet);
}

}  // namespace sales
