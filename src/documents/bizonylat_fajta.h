// The description of one document kind: everything by which the kinds
// differ for the framework, filled in one table per kind (sales/ holds the
// sales kinds). The steps and the window bases read only this.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QVariant>

namespace platform {
class TDataSource;
}
namespace data {
struct TRuntime;
}

namespace documents {

class TKonyveles;

// The print buttons of a list: "?" preview, one copy, "x pld", the
// delivery-note preview and the warranty cards.
enum class TNyomtatasGomb { Elonezet, Egy, Peldanyok, Szallitolevel, Garanciajegy };

// One VAT rate and a header field that holds its net base (a rate may
// feed more than one field).
struct TAfaAlap {
    double kulcs;
    const char* mezo;
};

struct TBizonylatFajta {
    // Forms and captions.
    QString listaNev, tetelNev;          // "Teladasok", "Teladasimp"
    QString listaFelirat, tetelFelirat;  // window captions
    QString muvelet;                     // breadcrumb the main window shows ("Eladások->")
    // Tables (catalogue file names).
    const char* fej;   // header table, central
    const char* tet;   // item table, central
    const char* work;  // work table, local
    // VAT: the rate bases; the "AKK" and "TAM" bases (null when the kind has
    // none); the base of 0 % items without a class name.
    std::vector<TAfaAlap> afaAlapok;
    const char* akkMezo = nullptr;
    const char* tamMezo = nullptr;
    const char* nullaMezo = nullptr;
    bool kerekitheto = false;  // the rounding switch applies to its totals
    // The serial counter of system.dbf (null: the kind has no serial).
    const char* szamlalo = nullptr;
    // Documents numbered with a year of 2003 or earlier are read-only.
    bool evSzabaly2003 = false;
    bool stornozhato = true;
    // Item entry gives a 0 % article without a class name the class "TAM".
    bool tamSzabaly = true;
    // The refusal of "Javít" on a closed document; empty: a closed document
    // can be modified.
    QString lezartUzenet = QStringLiteral("A számla lezárt, nem módosítható");
    // Checks the header values before OK stores anything; a non-empty answer
    // refuses the edit, with nothing written.
    std::function<QString(const std::map<QString, QVariant>& fej)> tarolasElott;
    // Lines of quantity 0 whose name begins with "_" are kept as text lines.
    bool szovegsorok = true;
    // Stock: whether the header's EGYEDIVEVO decides (else the kind always
    // posts), and the posting itself (null: no stock effect).
    bool raktarKapcsolo = true;
    std::shared_ptr<TKonyveles> konyveles;
    // The header fields a storno document takes over from the document it
    // cancels; the others stay empty or false (empty list: the invoice's
    // set, customer, totals, dates, payment, flags, employee and currency).
    std::vector<QString> stornoMezok;
    // Header values of a new document beyond the common defaults.
    std::function<void(std::map<QString, QVariant>& fej)> ujAlapertekek;
    // Called once after a new document (not a storno) is stored, with its
    // header values: marks the document its items were taken from.
    std::function<void(const std::map<QString, QVariant>& fej, data::TRuntime& rt)> forrasJeloles;
    // The list's print buttons, each calling this with its button and the
    // list's header and (scoped) item data sources; the printing counts the
    // copies and closes the document itself. Empty until printing is
    // installed.
    std::function<void(TNyomtatasGomb gomb, platform::TDataSource& fej, platform::TDataSource& tetelek)> nyomtatas;
    // Training mode: the guidance the list shows when it is activated on
    // one of the first ten documents, and the messages the item form shows
    // before the first ten documents are entered (empty: none).
    QString oktatoLista;
    QStringList oktatoTetelek;
    // The list's caption over the items of the highlighted document.
    QString tetelekFelirat = QStringLiteral("A sávval jelzett számla tételei");
};

}  // namespace documents
