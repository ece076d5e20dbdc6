// The maintenance steps of the "Technikai programok" menu, without any
// window: emptying the master data, emptying the documents with a new
// start number, closing the business year, packing, reindexing and the
// data check. The menu functions (maintenance_windows.h) ask the
// questions, show the busy window and the final message, and call these.
//
// Every step first makes sure that it can have its tables to itself: a
// table that another workstation (or another window of this program) holds
// open refuses an exclusive open, and that is what is checked — a
// semaphore file alone is no proof, since a workstation that was killed
// leaves its count behind. The emptying steps and the year closing are
// refused as a whole, before any table is touched, when one of their
// tables is in use; packing and reindexing work on the tables they can
// have and answer the others.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace data {
struct TRuntime;
}

namespace app {

// The placeholder header's partner name.
inline constexpr const char* kHelyfoglalo = "Módositani kell!!";

class TKarbantartas {
public:
    explicit TKarbantartas(data::TRuntime& rt) : rt_(rt) {}

    // Progress of long work: a text per table ("cikktorzs.dbf (1/5)").
    std::function<void(const QString& szoveg)> haladas;

    // The tables of the list (catalogue file names) that exist and cannot
    // be opened exclusively now.
    QStringList Foglaltak(const QStringList& tablak) const;
    // Every table of the database that is in use elsewhere.
    QStringList FoglaltAdatbazis() const;

    static const QStringList& TorzsadatTablak();
    static const QStringList& BizonylatTablak();

    // Empties the articles, partners, employees and product sheets. False
    // (with the reason in hiba) when refused; nothing is changed then.
    bool TorzsadatTorles(QString& hiba);

    // The start number typed for the document numbering: empty is 0;
    // otherwise a whole number from 0 to 99998 (so that the next document
    // still has a five-digit sequence). Nothing when it is not.
    static std::optional<int> KezdoSzam(const QString& valasz);
    // Empties every document table, the stock card and the warehouse stock,
    // zeroes the stock and values of every article, writes the placeholder
    // invoice of the start number (none for 0) and resets the counters.
    bool BizonylatTorles(int kezdoSzam, QString& hiba);

    // Closes the business year regiEv (what the user confirmed): AKTEV
    // becomes regiEv + 1, the invoice counter "00001", and the invoices,
    // receipts, offers and delivery notes get a placeholder numbered
    // newyear-00001. Refused when the settings do not hold regiEv (the
    // year was closed meanwhile) and when regiEv was itself only opened by
    // a year closing and holds no document yet (a second run by accident).
    bool Evzaras(const QString& regiEv, QString& hiba);

    // Packs (or, for the towns, reindexes) the tables of the packing list;
    // answers the tables left out because another workstation uses them.
    QStringList Tomorites();
    // Rebuilds the indexes of the reindexing list from the catalogue;
    // answers the tables left out.
    QStringList Indexeles();
    // Removes headers without a number and items without a header from
    // the invoices, delivery notes and offers, and empties their work
    // tables. False when refused.
    bool Adathelyesseg(QString& hiba);

private:
    void Halad(const QString& szoveg, int i, int n) const;
    bool Szabad(const QStringList& tablak, QString& hiba) const;
    void Urit(const QString& tabla) const;
    void Helyfoglalo(const QString& tabla, const QString& kod) const;
    bool CsakHelyfoglalo(const QString& ev) const;
    void CikkekNullazasa() const;
    void Szamlalok(const QString& szamlaszam, bool mindet) const;

    data::TRuntime& rt_;
};

}  // namespace app
