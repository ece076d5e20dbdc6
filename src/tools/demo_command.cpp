// `raktar-db demo DIR [--documents N] [--seed S] [--workstation K]`; a
// missing or empty DIR is set up as by `init DIR --local` first.
#include <QCoreApplication>

#include <iostream>

#include "tools/demo_business.h"
#include "tools/raktar_db.h"

namespace tools {

// Parses the options, creates a database when the directory has none, runs the demo and prints its
// counts as JSON; the exit code is 1 when any document was not posted.
int cmdDemo(const Args& args) {
    const char* usage = "usage: raktar-db demo DIR [--documents N] [--seed S] [--workstation K] [--article KOD]";
    TDemoBeallitas b;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as an integer and moves past it; with no next argument the usage
        // is thrown, and when std::stoi rejects it the option is named in the message.
        auto ertek = [&]() -> int {
            if (i + 1 >= args.size()) throw ToolError(usage);
            try {
                return std::stoi(args[++i]);
            } catch (const std::exception&) {
                throw ToolError(a + " needs a number");
            }
        };
        // An option given twice keeps its last value.
        if (a == "--documents") b.dokumentumok = ertek();
        else if (a == "--seed") b.mag = static_cast<unsigned>(ertek());
        else if (a == "--workstation") b.munkahely = ertek();
        else if (a == "--article") {
            // --article takes its code as text, so it has its own check for a missing value.
            if (i + 1 >= args.size()) throw ToolError(usage);
            b.cikk = QString::fromStdString(args[++i]);
        }
        else if (a.rfind("--", 0) == 0) throw ToolError("unknown option: " + a);
        else if (b.konyvtar.isEmpty()) b.konyvtar = QString::fromStdString(a);
        else throw ToolError(usage);
    }
    // Zero documents is allowed; a negative count or no directory gives the usage.
    if (b.konyvtar.isEmpty() || b.dokumentumok < 0) throw ToolError(usage);
    // A missing or empty directory gets its (single-workstation) database
    // first; a directory with some tables but not all is not guessed at.
    const std::string dir = b.konyvtar.toStdString();
    const bool ujAdatbazis = noDatabaseIn(dir);
    // A directory without a database is initialised before the demo runs, and database_created
    // reports this in the JSON.
    if (ujAdatbazis) initDatabase(engine::Engine::global(), dir, true, true);
    // QCoreApplication keeps a reference to argc and reads argv, so both live in this frame for as
    // long as app does; argv ends with a null pointer.
    int argc = 1;
    char nev[] = "raktar-db";
    char* argv[] = {nev, nullptr};
    QCoreApplication app(argc, argv);
    // The progress line is rewritten in place with a carriage return; the newline comes only when
    // every document is done.
    b.halado = [](int kesz, int osszes) {
        std::cerr << "\rdemo: " << kesz << " / " << osszes << " bizonylat" << std::flush;
        if (kesz == osszes) std::cerr << "\n";
    };
    TDemoEredmeny e;
    try {
        e = Demo(b);
    } catch (const std::exception& ex) {
        throw ToolError(ex.what());
    }
    nlohmann::ordered_json out;
    out["directory"] = b.konyvtar.toStdString();
    out["database_created"] = ujAdatbazis;
    out["business_created"] = e.ujUzlet;
    out["towns"] = e.varosok;
    out["main_groups"] = e.focsoportok;
    out["partners"] = e.partnerek;
    out["articles"] = e.cikkek;
    out["employees"] = e.dolgozok;
    out["invoices"] = e.szamlak;
    out["stornos"] = e.stornok;
    out["goods_receipts"] = e.bevetelek;
    out["supplier_orders"] = e.rendelesek;
    out["modifications"] = e.modositasok;
    out["product_sheets"] = e.gyartasiLapok;
    out["assemblies"] = e.gyartasok;
    out["disassemblies"] = e.bontasok;
    out["not_posted"] = e.sikertelen;
    out["delivery_notes"] = e.szallito.szallitok;
    out["invoices_from_one_note"] = e.szallito.egyenkent;
    out["invoices_collecting_notes"] = e.szallito.gyujtve;
    out["batch_invoices"] = e.szallito.lebegoSzamlak;
    out["first"] = e.elsoKod.toStdString();
    out["last"] = e.utolsoKod.toStdString();
    // Further document kinds follow under their own names; a kind whose name equals one of the
    // fixed keys would replace that key's value.
    for (const auto& [fajta, db] : e.tovabbi) out[fajta] = db;
    out["seconds"] = e.masodperc;
    std::cout << out.dump(2) << "\n";
    return e.sikertelen == 0 ? 0 : 1;
}

}  // namespace tools
