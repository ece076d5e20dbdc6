// The stock card of one article, rebuilt from the stored documents.
//
// The working lines are gathered in dr_tet.dbf of the workstation's local
// directory (so two workstations rebuilding at once never share or empty
// each other's work table): goods-receipt items ("vasarlas"), invoice,
// receipt-sale and offer items that lowered stock ("eladas"), delivery-note
// items that lowered stock ("szallito"), disassembled products ("bontas-")
// and their parts ("bontas+"), assembled products ("gyartas+") and their
// parts ("gyartas-"). Only items whose article number is exactly the
// article's are taken.
//
// The lines are ordered by the full date and the direction (incoming first
// within a day), lines of one key in the order they were gathered; the work
// table's IDOKOD holds that full key ("YYYYMMDD" + digit), the card's
// 6-character IDOKOD keeps its short format. Walking them keeps the running
// quantity s, the running value t and the moving average a: an incoming line
// adds its quantity, and its value at its price, when the stock before it
// was above zero, and otherwise restarts the value from its price; a =
// t / s while s (at two decimals) is above zero and the quotient fits, else
// a stays. Outgoing lines take a as their price and lower s and t by it.
// Every line gets its running number SSZ and the balance EGYENLEG.
//
// The article's old card lines in forg100.dbf are then replaced by the new
// ones. When no other workstation has the card table open it is emptied
// first, as every opening of a card does; otherwise only the article's own
// lines are deleted.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "stock/karton_sor.h"
#include "stock/tabla.h"

namespace stock {

// The movement code of a rebuilt line and whether it enters the stock.
struct Mozgas {
    const char* allomany;  // ALLOMANY of the work table
    const char* kod;       // MOZGNEM of the card
    bool be;               // incoming
};
// "vasarlas" V, "eladas" E, "szallito" S, "bontas-" B, "bontas+" +,
// "gyartas+" G, "gyartas-" -.
const std::vector<Mozgas>& Mozgasok();
// Whether a card code enters the stock ("V", "+", "G").
bool BejovoKod(const std::string& mozgnem);

struct KartonEredmeny {
    bool rendben = true;
    std::vector<KartonSor> sorok;  // the card in its order
    double be = 0, ki = 0;         // incoming and outgoing sums
};

// Rebuilds the card of article cikkszam: central tables in kozpontiDir, the
// work table in helyiDir.
KartonEredmeny KartonEpites(engine::Engine& e, const std::string& kozpontiDir, const std::string& helyiDir,
                            const std::string& cikkszam, const ZarolasiRend& zarolas = {});

}  // namespace stock
