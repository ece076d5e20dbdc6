// Batch invoicing ("Lebegő számlák elkészítése"): one sales invoice for
// every customer whose invoicing calendar (DATUMSOR, days written
// yyyy.mm.dd) names the day, copying the items of the customer's reference
// offer (MINTA_SZ) or, with a fixed amount (SZ_OSSZEG), the offer's first
// item at that price. Batch invoices are open, unprinted, do not lower
// stock and are numbered and given serials like every other invoice.
//
// Each customer is handled under its record lock in ugyfelek.dbf, held from
// the re-read of its last batch day (SZAMLAZAND) to the write of the new
// one, so two runs of the same day (on two workstations, or one after the
// other) never invoice a customer twice: a run that finds the lock taken
// waits for it and then finds the day written.
#pragma once

#include <QDate>
#include <QStringList>

namespace data {
struct TRuntime;
}

namespace sales {

struct TLebegoEredmeny {
    QStringList szamlak;   // KOD of the invoices made
    QStringList foglalt;   // customers left out: their record stayed locked
    QStringList hibak;     // customers whose invoice could not be numbered
    int esedekes = 0;      // customers whose calendar names the day
};

// Runs the batch for day nap in the directories of rt (tables opened and
// closed here). lockProbak: attempts of every lock, 50 ms apart.
TLebegoEredmeny LebegoSzamlak(const data::TRuntime& rt, const QDate& nap, int lockProbak = 100);

// The end message of a run: how many customers were due and how many
// invoices were made (their first and last number).
QString BatchSummary(const TLebegoEredmeny& e);

// The window-side run: the question, the batch for today, the end message.
void LebegoSzamlakElkeszitese(const data::TRuntime& rt);

}  // namespace sales
