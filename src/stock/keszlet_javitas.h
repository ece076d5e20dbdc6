// The main-warehouse stock check and repair: every article's quantity
// recounted from the stored documents, with the rules of the posting
// service (szabalyok.h), and the articles whose KESZLET or OKESZLET differ
// from the count mended through the posting service.
//
// The count walks each document kind's headers and items once: an item
// whose header no longer exists is skipped, a header whose stock flag
// keeps it out of stock (an invoice taken over from delivery notes) counts
// nothing, receipt sales and offers count when they lowered stock, an
// assembly or disassembly whose product is not an article counts nothing.
// Items whose article is not in the article master are skipped. Storno
// documents carry negative quantities and offset what they cancel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "stock/konyveles.h"

namespace stock {

// An article whose stored quantity differs from the count.
struct KeszletElteres {
    std::string cikkszam, nev;  // Latin-2, trimmed
    double keszlet = 0;         // KESZLET as stored
    double okeszlet = 0;        // OKESZLET as stored
    double szamolt = 0;         // the count from the documents
};

struct KeszletSzamlalas {
    bool rendben = true;      // every table could be read
    std::string hiba;         // the engine's error when not
    size_t cikkek = 0;        // articles counted
    size_t tetelek = 0;       // item lines read
    std::vector<KeszletElteres> elteresek;
};

// Counts every article of dir (ending in "/"); halad gets the progress
// from 0 to 100 now and then.
KeszletSzamlalas KeszletEllenorzes(engine::Engine& e, const std::string& dir,
                                   const std::function<void(int)>& halad = {});

// What the repair did: the articles mended, and those left as they were
// (posted meanwhile, gone, or locked by another workstation; a new check
// shows them again).
struct KeszletJavitasEredmeny {
    size_t javitva = 0;
    std::vector<std::string> kihagyva;  // article numbers, Latin-2
};

// Sets KESZLET and OKESZLET of each differing article to its count through
// the posting service.
KeszletJavitasEredmeny KeszletJavitas(KeszletKonyvelo& konyvelo, const std::vector<KeszletElteres>& elteresek,
                                      const std::function<void(int)>& halad = {});

}  // namespace stock
