// The lists of the "Listák" menu besides the VAT summaries: stock lists at a
// chosen price and the article master list (over the article master
// window's table), the price list and the articles without stock (over the
// data module's article table, in an article-number range), the two
// rankings and the lists of issued documents.
//
// Each list has a step that prepares its records and builds its report
// (tests and benchmarks call these directly) and a menu function that asks
// for the range, checks it and previews the report. Dates and ranges typed
// by the user are checked first and reach the filters only as safe
// literals; a wrong one is refused with a message and nothing is changed.
#pragma once

#include "report/report.h"

#include <QString>

#include <functional>
#include <memory>

namespace data {
class Tadat;
struct TRuntime;
}  // namespace data

namespace stock {
class Tfforaktar;
}

namespace print {

// ---- article master window ------------------------------------------------

// Title of the article list by the list-price selector.
QString CikkListaCim(const QString& arlista);
// The article list over the window's table as it stands (its filter and
// order), priced by the window's list-price selector.
std::unique_ptr<report::TXReport> CikkListaJelentes(stock::Tfforaktar& ablak, const data::TRuntime& rt);
// The stock list at a price ("egysegar", "beszar", "maxbeszar", "eladar",
// "utbeszar"): articles whose stock is not 0, in article-number order. The
// report is run by futtat (the preview when not given); the table is left
// without a filter.
void KeszletLista(stock::Tfforaktar& ablak, const data::TRuntime& rt, const QString& arlista,
                  const std::function<void(report::TXReport&)>& futtat = {});
// The article master list at the sale price, over the table as it is.
void AnyagtorzsLista(stock::Tfforaktar& ablak, const data::TRuntime& rt,
                     const std::function<void(report::TXReport&)>& futtat = {});

// ---- price list and articles without stock ----------------------------------

enum class TArMod { Arjegyzek, Kifutott };
// Opens the data module's article table filtered to the range (the caller
// closes it) and builds the report; nothing when a bound is not an article
// number of at most 11 characters.
std::unique_ptr<report::TXReport> ArJelentes(data::Tadat& adat, const data::TRuntime& rt, TArMod mod,
                                             const QString& tol, const QString& ig);
// tartomany asks the range (false: cancelled).
void ArLista(data::Tadat& adat, const data::TRuntime& rt, TArMod mod,
             const std::function<bool(QString& tol, QString& ig)>& tartomany);

// ---- rankings -----------------------------------------------------------------

// Counts the invoice items of the invoices dated in the range into the
// counters (`SZAM`) of the articles (quantity) or of the customers (net
// value), each item rounded into its counter on its own, halves to even;
// every other counter becomes 0. False when a date is wrong (nothing
// changed).
bool TermekSzamlalas(data::Tadat& adat, const QString& tol, const QString& ig);
bool VevoSzamlalas(data::Tadat& adat, const QString& tol, const QString& ig);
// The ranking report over the counters (largest first, equal counters
// all listed, zero left out); opens the master table (the caller closes).
std::unique_ptr<report::TXReport> ToplistaJelentes(data::Tadat& adat, const data::TRuntime& rt, bool vevo,
                                                   const QString& tol, const QString& ig);
// The menu function: asks the range (rt.datumTolIg), counts, previews.
void Toplista(data::Tadat& adat, data::TRuntime& rt, bool vevo);

// ---- document lists ---------------------------------------------------------

enum class TBizonylatLista { Szamlak, Bevetelezesek, Ajanlatok, Szallitolevelek };
// Fills the work table (emptied first) with the documents of the range
// (and of the customer, when partner's first five characters are not
// "00000"); answers the number of records, -1 when the range is wrong.
int BizonylatGyujtes(data::Tadat& adat, TBizonylatLista lista, const QString& tol, const QString& ig,
                     const QString& partner);
// The report over the work table (opened; the caller closes it).
std::unique_ptr<report::TXReport> BizonylatListaJelentes(data::Tadat& adat, const data::TRuntime& rt,
                                                         const QString& tol, const QString& ig,
                                                         const QString& partner);
void BizonylatLista(data::Tadat& adat, data::TRuntime& rt, TBizonylatLista lista);

// The message for a date range that is not two "yyyy.mm.dd" dates.
QString HibasDatumUzenet();

}  // namespace print
