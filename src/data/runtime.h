// The run-time settings and the shared routines every window reads.
//
// One object for the whole program. The main window fills it at start-up
// (and again after the settings dialog) and installs the shared routines
// (sounds, the busy window, the no-rights notice, the breadcrumb, the shell
// command runner); business windows only read it and call the routines, so
// none of them includes the main window. Tests create their own and install
// what they need.
#pragma once

#include <QString>

#include <functional>

namespace data {

struct TRuntime {
    static TRuntime& instance();

    // Owner's data (system.dbf).
    QString tulajdonos, tulajdon1;  // TULAJDONOS, TULAJDON1
    QString adoszam;                // ADOSZAM
    QString irszam, varos;          // IRSZAM, VAROS
    QString varosSor;               // IRSZAM + " " + VAROS
    QString cim, bank, alairas;     // CIM, BANK, ALAIRAS
    QString aktev;                  // AKTEV: the business year, 4 characters

    // Options and texts.
    bool kellLogo = false, kellSound = false, kellJelszo = false;
    QString jelszo;        // the current password, as stored: a hash (data/jelszo.h)
    QString beirtJelszo;   // the last password typed into the prompt
    bool kellSzoveg = false, kellKeses = false;
    QString szSzoveg, kSzoveg;  // thank-you and late-payment texts
    bool leporello = false;
    int peldanysz = 1;

    // Data directories, each ending in "/"; equal means one workstation.
    QString netUtvona = QStringLiteral("./"), lokUtvona = QStringLiteral("./");
    bool uhu = false;  // the UHU Linux variant
    bool halozati() const { return netUtvona != lokUtvona; }

    bool oktatomod = true;  // training mode
    double szorzo1 = 0;     // price multiplier (system1.dbf)
    bool szam3NemNulla = false;  // SZAM3 is not zero
    bool szam1Egy = false;       // SZAM1 equals 1
    QString string1, string2;    // two free texts
    QString telephelyKod;        // first character of STRING3
    QString betu1 = QStringLiteral("Helvetica adobe"), betu2 = QStringLiteral("Helvetica adobe");

    const QString verzio = QStringLiteral("V 1.1.1");
    QString programCim;                                  // first 23 characters of the main window caption
    const QString foraktar = QStringLiteral("00001");    // main warehouse

    // Signed-in employee.
    QString dolgozoKod = QStringLiteral("XXX");
    QString dolgozoNev;
    bool teljesJog = false;

    bool autoMentes = true;  // quick backup on exit

    // Values the document windows start from.
    bool bizonylatValtozott = false, tetelForm = false;
    QString szoveg1 = QStringLiteral("1"), szoveg0 = QStringLiteral("0"), uresSzoveg;
    double szorzo = 1.1;
    float egyes = 0, kettes = 0;

    // ---- shared routines (installed by the main window) -----------------
    // Plays the sound of an event code ("udv", "start", "vege", "bezar",
    // "nincs", "kerdes", "enter") when sounds are on.
    std::function<void(const QString& code)> hang;
    // Shows and hides the busy window.
    std::function<void(const QString& text)> uzenetbe;
    std::function<void()> uzenetki;
    // "Nics jogosítványa a menüpont használatához."
    std::function<void()> nincsjogodhozza;
    // Runs a shell command line through the main window's command runner.
    std::function<void(const QString& command)> parancs;
    // Runs the main-window initialisation again (after the settings dialog).
    std::function<void()> inicializal;
    // Shows the breadcrumb text (the main window's panel).
    std::function<void(const QString& text)> muveletsorMutat;
    // Asks for a date range in the shared dialog Tdatumtolig (which keeps
    // its last dates between uses): tol and ig receive the two texts as
    // typed; with partner given, the partner panel is shown and partner
    // receives its edit (first five characters "00000": every partner).
    // False when the user cancelled (an empty from-date).
    std::function<bool(QString& tol, QString& ig, QString* partner)> datumTolIg;
    // Shows the signed-in employee (code, a blank and name) in the main
    // window's employee label.
    std::function<void(const QString& text)> dolgozoMutat;
    // Shows a text in the main window's status line ("Adatbevitel vége").
    std::function<void(const QString& text)> allapotsorMutat;

    // The date check: text when it is a date in the program's format,
    // otherwise message is shown and today's date comes back.
    QString datumell(const QString& text, const QString& message) const;

    // The breadcrumb: Push appends text and answers the previous caption,
    // which Restore puts back.
    QString muveletsor = QStringLiteral("  >");
    QString Push(const QString& text);
    void Restore(const QString& previous);

    // Calls a routine when it is installed.
    void Hang(const QString& code) const { if (hang) hang(code); }
    void Uzenetbe(const QString& text) const { if (uzenetbe) uzenetbe(text); }
    void Uzenetki() const { if (uzenetki) uzenetki(); }
    void Nincsjogodhozza() const { if (nincsjogodhozza) nincsjogodhozza(); }
    void Parancs(const QString& command) const { if (parancs) parancs(command); }

    // Central or local directory followed by a file name.
    QString KozpontiFajl(const QString& file) const { return netUtvona + file; }
    QString HelyiFajl(const QString& file) const { return lokUtvona + file; }
};

// Appends to the breadcrumb for a scope and restores it however the scope
// ends.
class TMorzsa {
public:
    TMorzsa(TRuntime& rt, const QString& text) : rt_(rt), elozo_(rt.Push(text)) {}
    ~TMorzsa() { rt_.Restore(elozo_); }
    TMorzsa(const TMorzsa&) = delete;
    TMorzsa& operator=(const TMorzsa&) = delete;

private:
    TRuntime& rt_;
    QString elozo_;
};

}  // namespace data
