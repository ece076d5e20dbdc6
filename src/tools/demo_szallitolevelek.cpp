/*
 * Plays a delivery-note day through the business steps of the notes and of the invoice steps
 * passed in. Futtat opens the note and offer tables by file name and issues the notes. It then
 * invoices every other note of the other customers one by one and collects the first customer's
 * notes from the last 30 days into one invoice. Lebego then stores a reference offer, sets an
 * invoicing calendar on the last two customers and runs the batch invoicing for today. Counts
 * gather in e_, which Futtat answers.
 */
#include "tools/demo_szallitolevelek.h"

#include <memory>
#include <stdexcept>

#include "data/Uadat.h"
#include "data/runtime.h"
#include "documents/bizonylat_lepesek.h"
#include "platform/field.h"
#include "sales/ajanlat_fajta.h"
#include "sales/lebego_szamlak.h"
#include "sales/szallito_atvetel.h"
#include "sales/szallito_fajta.h"
#include "stock/bizonylat_konyveles.h"

namespace tools {
namespace {

std::unique_ptr<dataset::TTzDbf> Nyit(data::TRuntime& rt, const char* fajl) {
    auto t = std::make_unique<dataset::TTzDbf>();
    // Each table is named after its file's base name, e.g. szktet.dbf gives
    // TzDbfSzallitoDemoszktet.
    t->SetName(QStringLiteral("TzDbfSzallitoDemo") + QString::fromLatin1(fajl).section(QLatin1Char('.'), 0, 0));
    t->ShowProgress = false;
    data::BindToCatalogue(*t, fajl, rt);
    t->SetExclusive(false);
    t->Open();
    return t;
}

class TSzallitoDemo {
public:
    TSzallitoDemo(data::TRuntime& rt, documents::TBizonylatLepesek& szamla, const std::vector<documents::TVevo>& vevok,
                  const std::vector<documents::TCikk>& cikkek, std::mt19937& v)
        : rt_(rt), szamla_(szamla), vevok_(vevok), cikkek_(cikkek), v_(v) {}

    TSzallitoDemoEredmeny Futtat(int jegyzekek) {
        // The map owns the tables for the whole run; the note steps and Lebego take references
        // into it.
        std::map<std::string, std::unique_ptr<dataset::TTzDbf>> t;
        for (const char* f : {"szallkifej.dbf", "szktet.dbf", "szktetwork.dbf", "ajanlatfej.dbf", "ajtet.dbf",
                              "ajtetwork.dbf"})
            t[f] = Nyit(rt_, f);
        dataset::TTzCDataSet& system = szamla_.Tablak().system;
        documents::TBizonylatLepesek szallito(
            sales::SzallitoFajta(stock::BizonylatKonyveles(stock::Fajta::Szallito, rt_)),
            {*t["szallkifej.dbf"], *t["szktet.dbf"], *t["szktetwork.dbf"], system}, rt_);
        documents::TBizonylatLepesek& szamla = szamla_;
        // Notes: the first customer gets two (collected below), the others one.
        std::vector<std::pair<QString, const documents::TVevo*>> kiadott;
        for (int n = 0; n < jegyzekek; ++n) {
            // Notes 0 and 1 both go to the first customer, the rest to a random other customer.
            const documents::TVevo& vevo = vevok_[static_cast<size_t>(n < 2 ? 0 : Veletlen(1, Utolso(vevok_)))];
            szallito.Uj();
            szallito.VevoBeallitas(vevo);
            for (int i = 1; i <= Veletlen(1, 3); ++i) {
                documents::TTetelSor s = szallito.MunkaSor(i);
                documents::CikkbolKitolt(s, cikkek_[static_cast<size_t>(Veletlen(0, Utolso(cikkek_)))],
                                         QStringLiteral("1"), 0, vevo, szallito.Szoveg(QStringLiteral("KOD")));
                s.keszlet = Veletlen(1, 5);
                szallito.MunkaSorIras(i, s);
            }
            const documents::TMentes m = szallito.Mentes();
            // A note that fails to store stops the run with its message.
            if (!m.tarolva) throw std::runtime_error(m.uzenet.toStdString());
            kiadott.emplace_back(m.kod, &vevo);
            ++e_.szallitok;
        }
        const sales::TSzallitoForras forras{*t["szallkifej.dbf"], *t["szktet.dbf"]};
        // Every other note of the other customers invoiced on its own.
        for (size_t i = 2; i < kiadott.size(); i += 2) {
            szamla.Uj();
            szamla.VevoBeallitas(*kiadott[i].second);
            // A refused take-over drops the invoice and leaves its note uninvoiced; a store that
            // fails is simply not counted.
            if (!sales::SzallitobolAtvetel(szamla, forras, kiadott[i].first).isEmpty()) {
                szamla.Megse();
                continue;
            }
            if (szamla.Mentes().tarolva) ++e_.egyenkent;
        }
        // The first customer's notes collected over the month.
        if (!kiadott.empty()) {
            szamla.Uj();
            szamla.VevoBeallitas(*kiadott[0].second);
            // The collection window is the 30 days up to today.
            const QDate ma = QDate::currentDate();
            // Mentes runs only when Gyujtes answered no message; a refusal and a failed store both
            // drop the invoice.
            if (sales::Gyujtes(szamla, forras, ma.addDays(-30), ma).isEmpty() && szamla.Mentes().tarolva)
                ++e_.gyujtve;
            else
                szamla.Megse();
        }
        // Runs after all the invoices of the notes.
        Lebego(*t["ajanlatfej.dbf"], *t["ajtet.dbf"], *t["ajtetwork.dbf"], system);
        return e_;
    }

private:
    int Veletlen(int tol, int ig) { return std::uniform_int_distribution<int>(tol, ig)(v_); }
    template <class T>
    static int Utolso(const std::vector<T>& v) { return static_cast<int>(v.size()) - 1; }

    // A reference offer, two customers invoiced from it today (one at a
    // fixed amount), and the batch run.
    void Lebego(dataset::TTzDbf& fej, dataset::TTzDbf& tet, dataset::TTzDbf& work, dataset::TTzCDataSet& system) {
        // A reference offer lowers no stock.
        documents::TBizonylatLepesek ajanlat(sales::AjanlatFajta(stock::BizonylatKonyveles(stock::Fajta::Ajanlat, rt_)),
                                             {fej, tet, work, system}, rt_);
        ajanlat.Uj();
        // The offer has no customer; its two lines are the first two articles at 1 and 2 pieces,
        // which exist because SzallitoDemo asks for at least two articles.
        ajanlat.Beallit(QStringLiteral("EGYEDIVEVO"), false);
        for (int i = 1; i <= 2; ++i) {
            documents::TTetelSor s = ajanlat.MunkaSor(i);
            documents::CikkbolKitolt(s, cikkek_[static_cast<size_t>(i - 1)], QStringLiteral("1"), 0, std::nullopt,
                                     ajanlat.Szoveg(QStringLiteral("KOD")));
            s.keszlet = i;
            ajanlat.MunkaSorIras(i, s);
        }
        const documents::TMentes m = ajanlat.Mentes();
        // Without a stored offer no calendar is set and lebegoSzamlak stays 0.
        if (!m.tarolva) return;
        auto ugyfelek = Nyit(rt_, "ugyfelek.dbf");
        // Index order 2 is searched by customer code below.
        ugyfelek->SetOrderTo(2);
        const QString ma = QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"));
        for (size_t i = 0; i < 2 && i < vevok_.size(); ++i) {
            // The last customer and the one before it; a code not found is skipped.
            if (!ugyfelek->FindExact(vevok_[vevok_.size() - 1 - i].kod)) continue;
            ugyfelek->Edit();
            const QString naptar = ugyfelek->FieldByName(QStringLiteral("DATUMSOR"))->AsString();
            // Today's date and a space are added to DATUMSOR only when the date is not there yet,
            // so running twice in a day adds it once.
            if (!naptar.contains(ma)) ugyfelek->FieldByName(QStringLiteral("DATUMSOR"))->SetAsString(naptar + ma + " ");
            ugyfelek->FieldByName(QStringLiteral("MINTA_SZ"))->SetAsString(m.kod);
            // The last customer gets 0 in SZ_OSSZEG, the one before it 12000.
            ugyfelek->FieldByName(QStringLiteral("SZ_OSSZEG"))->SetAsFloat(i == 0 ? 0 : 12000);
            ugyfelek->Post();
        }
        ugyfelek->Close();
        // The result is how many invoices the batch run for today answered.
        e_.lebegoSzamlak = static_cast<int>(sales::LebegoSzamlak(rt_, QDate::currentDate()).szamlak.size());
    }

    data::TRuntime& rt_;
    documents::TBizonylatLepesek& szamla_;
    const std::vector<documents::TVevo>& vevok_;
    const std::vector<documents::TCikk>& cikkek_;
    std::mt19937& v_;
    TSzallitoDemoEredmeny e_;
};

}  // namespace

TSzallitoDemoEredmeny SzallitoDemo(data::TRuntime& rt, documents::TBizonylatLepesek& szamla,
                                    const std::vector<documents::TVevo>& vevok,
                                    const std::vector<documents::TCikk>& cikkek, int jegyzekek, std::mt19937& veletlen) {
    // Fewer than two articles would leave Lebego's offer short of lines.
    if (vevok.empty() || cikkek.size() < 2 || jegyzekek <= 0) return {};
    TSzallitoDemo d(rt, szamla, vevok, cikkek, veletlen);
    return d.Futtat(jegyzekek);
}

}  // namespace tools
