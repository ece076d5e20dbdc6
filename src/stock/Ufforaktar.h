// Tfforaktar: the article master and main-warehouse stock window, and the
// article picker of every other window.
//
// Built on the register window: the grid of articles with the typed search
// (article number, then name), the fragment filter (name, number or unit),
// the orders "Sorszám" and "Termék neve", "OK" and "Mégsem". Besides: the
// pages of minimum/maximum stock, wholesale prices and reservations, the
// maker's-code filter `gyszuro`, the price panel, the automatic numbering
// switch `Chk_kellcikkszam`, "Új", "Javít", delete, and the price change by
// a factor on the page "Speciális funciók".
//
// As a picker (Valasztas): the chosen article's number comes back (the
// table stays on it and arValasztott holds its price at the price level
// `arszint`), or nothing when the user left without a choice. Leaving the
// window clears the filter and positions the table on the chosen article
// in number order.
#pragma once

#include <functional>
#include <optional>

#include "data/torzs_ablak.h"
#include "platform/pictures.h"
#include "stock/Ucikkimp.h"

namespace stock {

class Tfforaktar : public data::TTorzsAblak {
    Q_OBJECT

public:
    Tfforaktar(data::Tadat& adat, data::TRuntime& runtime, QWidget* owner = nullptr);
    ~Tfforaktar() override;

    // The resident article master of the program (set by the main window's
    // start-up); null in tests that do not create one.
    static Tfforaktar* Rezidens();
    static void SetRezidens(Tfforaktar* ablak);

    // The picker: elotolt goes into the search box first.
    std::optional<QString> Valasztas(const QString& elotolt = {});

    // The price level of the document being edited: its first character
    // picks `eaktear` ("1" ELADAR, "2" ... "5" ELADAR1 ... ELADAR4, "6"
    // UTBESZAR); the list price selector picks `aktear` ("utbeszar",
    // "maxbeszar", "egysegar", "eladar", "beszar"; set to "eladar" on every
    // activation).
    QString arszint = QStringLiteral("1");
    QString arlista = QStringLiteral("eladar");
    double arValasztott = 0;

    Tcikkimp* cikkimp;  // the record form
    platform::TCheckBox* Chk_kellcikkszam;
    platform::TEdit* gyszuro;
    platform::TBitBtn *BitBtn11, *BitBtn12, *BitBtn10, *BitBtn13, *Button2;  // new, change, delete, print, price change
    platform::TPageControl* PageControl1;
    platform::TRadioGroup *afaValasztas, *kerekites;
    platform::TEdit* szorzo;
    platform::TLabel *aktualis, *L_aktualisar;
    platform::TImage* fenykep;  // the current article's photo, shown on a click

    void gyszuroEnter();
    void Button2Click();  // "Árváltozás végrehajtása"
    void CikkTorlesClick();
    // Printing the list (the lists' part of the program installs it).
    std::function<void()> nyomtatas;

protected:
    void Aktivalas() override;
    void Deaktivalas() override;
    void UjRekord() override;
    void PanelNyitas() override;

private:
    void Szamitott(platform::TDataSet& ds);
    QWidget* AlsoResz();
    platform::TDBGrid* Racs(QWidget* lap, const QList<QPair<QString, QString>>& oszlopok);
};

}  // namespace stock
