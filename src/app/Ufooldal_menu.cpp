// The main window's menu, pop-up menu and board of buttons, and how they
// open the functions. Entries that open the same function share one
// TFunkcio and so behave the same from the menu, the pop-up, a button or a
// key.
#include <QGridLayout>
#include <QVBoxLayout>

#include "app/Ufooldal.h"
#include "app/help_command.h"
#include "app/key_router.h"
#include "app/window_openers.h"
#include "data/runtime.h"

namespace app {

// One function of the program as every entry that opens it sees it. Entries share one
// namespace-scope instance, which Fn's capture by reference relies on.
struct TFunkcio {
    const char* megnevezes;  // for the status line (UTF-8)
    // Picks the opener out of the table. Because it is called on each click, it reads the opener
    // as it is at that moment, so openers filled in after the menus were built still take effect.
    TWindowOpeners::Open& (*opener)(TWindowOpeners&);
    // Null means no breadcrumb part.
    const char* morzsa = nullptr;  // appended to the breadcrumb while open
    bool teljesJog = false;        // only with full rights
};

namespace {

// A captureless lambda, so it converts to the plain function pointer that opener needs. Example:
// NYITO(mentes) yields a function returning o.mentes.
#define NYITO(member) [](TWindowOpeners& o) -> TWindowOpeners::Open& { return o.member; }

// Master data.
const TFunkcio kUgyfelek{"Vevők", NYITO(ugyfelek)};
// One of the two rights-bound functions, this one with a breadcrumb. Cikk főcsoportok below has
// none, and Funkcio checks rights before it looks at the breadcrumb.
const TFunkcio kBeszallitok{"Beszállítók", NYITO(beszallitok), "Ügyféltörzs ->", true};
const TFunkcio kAlraktarak{"Alraktárak", NYITO(alraktarak)};
const TFunkcio kCikkfocsoportok{"Cikk főcsoportok", NYITO(cikkfocsoportok), nullptr, true};
const TFunkcio kForaktar{"Cikktörzs főraktár", NYITO(foraktar)};
const TFunkcio kNaptar{"Naptár", NYITO(naptar)};
const TFunkcio kVarosok{"Települések", NYITO(varosok)};
const TFunkcio kVtsz{"Vámtarifa számok", NYITO(vtsz)};
const TFunkcio kDolgozok{"Dolgozók", NYITO(dolgozok), "Üzletkötők ->"};
const TFunkcio kMegyek{"Megyék", NYITO(megyek), "Megyék ->"};
const TFunkcio kValutak{"Valuták", NYITO(valutak), "Devizák ->"};
const TFunkcio kAfakodok{"Áfa mentességi kódok", NYITO(afakodok), "Áfakódok ->"};
const TFunkcio kAlraktarKeszlet{"Egy alraktár pillanatnyi készlete", NYITO(alraktarKeszlet)};
const TFunkcio kAlraktarEgyCikk{"Egy alraktár, egy cikkszám", NYITO(alraktarEgyCikk)};
// Documents and stock.
const TFunkcio kSzallitoRendelesek{"Rendelések beszállító felé", NYITO(szallitoRendelesek),
                                   "Megrendelések beszállító felé ->"};
const TFunkcio kBevetelezes{"Bevételezés, vásárlás", NYITO(bevetelezes), "Vásárlások->"};
const TFunkcio kNyugtasEladas{"Nyugtás eladások", NYITO(nyugtasEladas), "Nyugtás eladások->"};
const TFunkcio kVevoRendelesek{"Vevő rendelések", NYITO(vevoRendelesek), "Vevői rendelések ->"};
const TFunkcio kSzamlazas{"Számlázás", NYITO(szamlazas), "Eladások->"};
const TFunkcio kSzallitolevelek{"Szállítólevelek", NYITO(szallitolevelek), "Szállítólevelek->"};
const TFunkcio kAjanlatok{"Ajánlatadás", NYITO(ajanlatok), "Ajánlatok->"};
const TFunkcio kElolegSzamla{"Előleg számla", NYITO(elolegSzamla), "Előleg számázás ->"};
const TFunkcio kAnyagkarton{"Főraktár anyagkartonja", NYITO(anyagkarton)};
const TFunkcio kSorozatSzamlazas{"Lebegő számlák elkészítése", NYITO(sorozatSzamlazas)};
const TFunkcio kGyartasiLapok{"Gyártási lapok", NYITO(gyartasiLapok), "Gyártási lapok ->"};
const TFunkcio kGyartas{"Gyártás (összeszerelés)", NYITO(gyartas), "Termék gyártása ->"};
const TFunkcio kBontas{"Bontás (szétszerelés)", NYITO(bontas), "Termék bontása ->"};
// Lists.
const TFunkcio kAfaEladasok{"Befizetendő ÁFA eladások után", NYITO(afaEladasok)};
const TFunkcio kAfaVasarlasok{"Visszaigényelhető ÁFA vásárlások alapján", NYITO(afaVasarlasok)};
// Index i belongs to keszletLista[i] and to the i-th price caption in Listak, so the three orders
// must match.
const TFunkcio kKeszletListak[5] = {
    {"Készletlista elszámolói áron", NYITO(keszletLista[0])},
    {"Készletlista beszerzési áron", NYITO(keszletLista[1])},
    {"Készletlista maximális beszerzési áron", NYITO(keszletLista[2])},
    {"Készletlista eladási áron", NYITO(keszletLista[3])},
    {"Készletlista utolsó beszerzési áron", NYITO(keszletLista[4])},
};
const TFunkcio kAnyagtorzsLista{"Anyagtörzs lista", NYITO(anyagtorzsLista)};
// Paired the same way with bizonylatListak and the list captions in Listak.
const TFunkcio kBizonylatListak[4] = {
    {"Számlák listája", NYITO(bizonylatListak[0])},
    {"Bevételezések listája", NYITO(bizonylatListak[1])},
    {"Ajánlatok listája", NYITO(bizonylatListak[2])},
    {"Szállítólevelek listája", NYITO(bizonylatListak[3])},
};
const TFunkcio kArjegyzek{"Árjegyzék nyomtatása", NYITO(arjegyzek)};
const TFunkcio kKifutottAnyagok{"Kifutott anyagok listája", NYITO(kifutottAnyagok)};
const TFunkcio kTermekToplista{"Termék toplista", NYITO(termekToplista)};
const TFunkcio kVevoToplista{"Vevő toplista", NYITO(vevoToplista)};
// Technical functions and backup.
const TFunkcio kAdathelyesseg{"Adathelyesség ellenőrzése", NYITO(adathelyesseg)};
const TFunkcio kForaktarEllenorzes{"Főraktár készletek ellenőrzése", NYITO(foraktarEllenorzes)};
const TFunkcio kTorzsadatTorles{"Törzsadatok törlése", NYITO(torzsadatTorles)};
const TFunkcio kBizonylatTorles{"Bizonylatok törlése", NYITO(bizonylatTorles)};
const TFunkcio kEvzaras{"Tárgyév lezárása", NYITO(evzaras)};
const TFunkcio kTomorites{"Adatbázis tömörítése", NYITO(tomorites)};
const TFunkcio kIndexeles{"Adatbázis indexelése", NYITO(indexeles)};
const TFunkcio kMentes{"Adatmentés készítése", NYITO(mentes)};
const TFunkcio kVisszatoltes{"Adatmentés visszatöltése", NYITO(visszatoltes)};

#undef NYITO

// Shortcut keys: Alt or Ctrl together with key.
QKeySequence Alt(Qt::Key key) { return QKeySequence(Qt::ALT | key); }
QKeySequence Ctrl(Qt::Key key) { return QKeySequence(Qt::CTRL | key); }

}  // namespace

// The one place that opens a function: the rights check, the breadcrumb
// while it runs, then its opener (which only opens).
void Tfooldal::Funkcio(const TFunkcio& f) {
    // Rights come first: a user without full rights gets the no-rights message, and neither the
    // breadcrumb nor the status line changes.
    if (f.teljesJog && !rt_.teljesJog) {
        rt_.Nincsjogodhozza();
        return;
    }
    // A reference into openers_, so Megnyit calls the opener stored there now.
    std::function<void()>& opener = f.opener(openers_);
    const QString megnevezes = QString::fromUtf8(f.megnevezes);
    // No breadcrumb part is pushed when there is no breadcrumb text, or when the opener is empty
    // and only the status-line note is written.
    if (!f.morzsa || !opener) {
        Megnyit(opener, megnevezes);
        return;
    }
    // Lives to the end of the function, so the breadcrumb part stands for the whole time the
    // opener runs. Example: Számlázás adds Eladások-> while its call runs.
    data::TMorzsa morzsa(rt_, QString::fromUtf8(f.morzsa));
    Megnyit(opener, megnevezes);
}

bool Tfooldal::Megnyit(std::function<void()>& opener, const QString& megnevezes) {
    // For an empty opener the note names the function, for example "Ez a funkció még nem érhető
    // el: Vevők". The false result tells Regisztracio1Click not to run the initialisation again.
    if (!opener) {
        allapotsor->SetCaption(QStringLiteral("Ez a funkció még nem érhető el: ") + megnevezes);
        return false;
    }
    // Any old note is cleared before the function opens.
    allapotsor->SetCaption(QString());
    opener();
    return true;
}

std::function<void()> Tfooldal::Fn(const TFunkcio& f) {
    // f is captured by reference. Every TFunkcio passed in is a namespace-scope constant, so it
    // outlives the window.
    return [this, &f] { Funkcio(f); };
}

platform::TMenuItem* Tfooldal::Pont(platform::TMenuItem* parent, const char* name, const QString& caption,
                                    const QKeySequence& key, std::function<void()> handler) {
    // The object name is read as Latin-1, while the caption already arrives as QString.
    platform::TMenuItem* item = parent->Add(QString::fromLatin1(name), caption, key);
    // An empty handler leaves OnClick unset. Submenu headers and entries without a function rely
    // on this.
    if (handler) item->OnClick = [handler](QObject*) { handler(); };
    // Only keyed entries are registered with the router, and that registration is why router_ must
    // exist before the menus are built.
    if (!key.isEmpty()) router_->AddItem(item);
    return item;
}

// The top-level order is master data, trade, serial invoicing, assembly, lists, technical,
// archiving, help and exit. Each submenu builder fills the top-level item it is handed.
void Tfooldal::Menu() {
    MainMenu1 = new platform::TMainMenu(this, QStringLiteral("MainMenu1"));
    router_->Watch(MainMenu1, true);
    Torzsadatok(MainMenu1->Add(QStringLiteral("Torzsadatok1"), QStringLiteral("T&örzsadatok")));
    Forgalmazas(MainMenu1->Add(QStringLiteral("Forgalmazas1"), QStringLiteral("&Forgalmazás")));
    platform::TMenuItem* m = MainMenu1->Add(QStringLiteral("Sorozat1"), QStringLiteral("Sorozat számlázás"));
    Pont(m, "Lebegoszamlak1", QStringLiteral("Lebegő számlák elkészitése"), {}, Fn(kSorozatSzamlazas));
    m = MainMenu1->Add(QStringLiteral("Gyartasszereles1"), QStringLiteral("Gyártás - szerelés"));
    Pont(m, "Gyartasilapok1", QStringLiteral("Gyártási lapok"), Alt(Qt::Key_L), Fn(kGyartasiLapok));
    Pont(m, "Gyartas1", QStringLiteral("Gyártás (összeszerelés )"), {}, Fn(kGyartas));
    Pont(m, "Bontas1", QStringLiteral("Bontás ( Szétszerelés)"), {}, Fn(kBontas));
    Listak(MainMenu1->Add(QStringLiteral("Listak1"), QStringLiteral("&Listák")));
    Technikai(MainMenu1->Add(QStringLiteral("Technikai1"), QStringLiteral("&Technikai programok")));
    m = MainMenu1->Add(QStringLiteral("Archivalas1"), QStringLiteral("&Adatok archiválása"));
    Pont(m, "Mentes1", QStringLiteral("Adatmentés &készítése"), {}, Fn(kMentes));
    // The restore entry is built with its function but starts disabled.
    Pont(m, "Visszatoltes1", QStringLiteral("Adatmentés &visszatöltése"), {}, Fn(kVisszatoltes))->SetEnabled(false);
    m = MainMenu1->Add(QStringLiteral("Sugo1"), QStringLiteral("&Súgó"));
    // Each help entry passes its browser to SugoClick, which builds the help command with rt_.uhu.
    Pont(m, "Netscape1", QStringLiteral("&Program kezeléséről Netscape böngészöben megjelenítve"), {},
         [this] { SugoClick(TBongeszo::Netscape); });
    Pont(m, "Galeon1", QStringLiteral("A program kezeléséről Galeon böngészőben megjelenítve"), {},
         [this] { SugoClick(TBongeszo::Galeon); });
    Pont(m, "Mozilla1", QStringLiteral("A program kezeléséről Mozilla böngészőben megjelenítve"), {},
         [this] { SugoClick(TBongeszo::Mozilla); });
    Pont(m, "Opera1", QStringLiteral("A program kezeléséről Opera böngészőben megjelenítve"), {},
         [this] { SugoClick(TBongeszo::Opera); });
    Pont(m, "Valtozasok1", QStringLiteral("Verziók változásainak naplója"), {}, [this] { Valtozasok1Click(); });
    m = MainMenu1->Add(QStringLiteral("Vege1"), QStringLiteral("&Vége"));
    Pont(m, "Kilepes1", QStringLiteral("Kilépés a programból"), {}, [this] { Kilepes1Click(); });
}

void Tfooldal::Torzsadatok(platform::TMenuItem* m) {
    // Alt+V is also registered by the pop-up's Ügyfelek. Both entries carry kUgyfelek, so either
    // one opens the same function.
    Pont(m, "Vevok1", QStringLiteral("Vevök"), Alt(Qt::Key_V), Fn(kUgyfelek));
    // Ctrl+B opens the suppliers, and the pop-up leaves this key to it.
    Pont(m, "Beszallitok1", QStringLiteral("Beszállitók"), Ctrl(Qt::Key_B), Fn(kBeszallitok));
    Pont(m, "Alraktarak1", QStringLiteral("Alraktárak"), Alt(Qt::Key_W), Fn(kAlraktarak));
    Pont(m, "Cikkfocsoportok1", QStringLiteral("Cikk főcsoportok"), Alt(Qt::Key_C), Fn(kCikkfocsoportok));
    Pont(m, "Cikktorzs1", QStringLiteral("Cikktőrzs főraktár"), {}, Fn(kForaktar));
    Pont(m, "Naptar1", QStringLiteral("Naptár"), {}, Fn(kNaptar));
    Pont(m, "Telepulesek1", QStringLiteral("Települések"), {}, Fn(kVarosok));
    Pont(m, "Vamtarifa1", QStringLiteral("Vámtarifa számok"), {}, Fn(kVtsz));
    Pont(m, "Dolgozok1", QStringLiteral("Dolgozók"), {}, Fn(kDolgozok));
    Pont(m, "Megyek1", QStringLiteral("Megyék"), {}, Fn(kMegyek));
    Pont(m, "Valutak1", QStringLiteral("Valuták"), {}, Fn(kValutak));
    Pont(m, "Afakodok1", QStringLiteral("Áfa mentességi kódok"), {}, Fn(kAfakodok));
    Pont(m, "AlraktarKeszlet1", QStringLiteral("Egy alraktár pillanatnyi készlete"), Ctrl(Qt::Key_W),
         Fn(kAlraktarKeszlet));
    Pont(m, "AlraktarEgyCikk1", QStringLiteral("Egy alraktár , egy cikkszám "), {}, Fn(kAlraktarEgyCikk));
}

void Tfooldal::Forgalmazas(platform::TMenuItem* m) {
    Pont(m, "SzallitoRendeles1", QStringLiteral("Rendelések beszállitó felé"), Alt(Qt::Key_R),
         Fn(kSzallitoRendelesek));
    Pont(m, "Bevetelezes1", QStringLiteral("&Bevételezés,vásárlás"), Alt(Qt::Key_B), Fn(kBevetelezes));
    // Reached through the pop-up menu and Alt+N.
    Pont(m, "NyugtasEladas1", QStringLiteral("&Gyors, nyugtás eladás"), Alt(Qt::Key_N), Fn(kNyugtasEladas))
        ->SetEnabled(false);
    // No handler and disabled, so this entry is only a caption.
    Pont(m, "NyugtasKarbantartas1", QStringLiteral("&Nyugtás,gyors eladások karbantartása"), {}, {})
        ->SetEnabled(false);
    Pont(m, "VevoRendelesek1", QStringLiteral("Vevő rendelések"), Ctrl(Qt::Key_R), Fn(kVevoRendelesek));
    Pont(m, "Szamlazas1", QStringLiteral("&Anyagkiadás, eladás számlával"), Alt(Qt::Key_S), Fn(kSzamlazas));
    Pont(m, "Szallitolevel1", QStringLiteral("Anyagkiadás szállítólevéllel"), Ctrl(Qt::Key_S), Fn(kSzallitolevelek));
    Pont(m, "Ajanlat1", QStringLiteral("Ajánlatadás"), Alt(Qt::Key_A), Fn(kAjanlatok));
    Pont(m, "Eloleg1", QStringLiteral("Előleg számla"), Alt(Qt::Key_E), Fn(kElolegSzamla));
    Pont(m, "Anyagkarton1", QStringLiteral("&Főraktár anyagkartonja"), Ctrl(Qt::Key_K), Fn(kAnyagkarton));
}

void Tfooldal::Listak(platform::TMenuItem* m) {
    Pont(m, "AfaBefizetendo1", QStringLiteral("&Befizetendő ÁFA eladások után"), {}, Fn(kAfaEladasok));
    Pont(m, "AfaVisszaigenyelheto1", QStringLiteral("&Visszaigényelhető ÁFA vásárlások alapján"), {},
         Fn(kAfaVasarlasok));
    // A submenu header with no handler. The five price entries below hang under it.
    platform::TMenuItem* keszlet = Pont(m, "Keszletlista1", QStringLiteral("&Pillanatnyi készlet listája "), {}, {});
    const char* arak[] = {"Elszámolói áron ( leltár lista )", "Beszerzési áron", "Maximális beszerzési áron",
                          "Eladási áron", "Utolsó beszerzési áron"};
    // The names run from Keszletlista2 to Keszletlista6. For i = 0 the entry is Keszletlista2,
    // captioned "Elszámolói áron", and it opens kKeszletListak[0]. The temporary byte array behind
    // constData() lives to the end of the statement, past Pont's copy of the name.
    for (int i = 0; i < 5; ++i)
        Pont(keszlet, QStringLiteral("Keszletlista%1").arg(i + 2).toLatin1().constData(), QString::fromUtf8(arak[i]), {},
             Fn(kKeszletListak[i]));
    Pont(m, "Anyagtorzslista1", QStringLiteral("&Anyagtörzs lista"), {}, Fn(kAnyagtorzsLista));
    platform::TMenuItem* bizonylatok = Pont(m, "Bizonylatlistak1", QStringLiteral("Bizonylatok listái"), {}, {});
    // Bizonylatlista2 to Bizonylatlista5 take these captions together with kBizonylatListak[0] to
    // [3].
    const char* listak[] = {"Számlák", "Bevételezések", "Ajánlatok", "Szállítólevelek"};
    for (int i = 0; i < 4; ++i)
        Pont(bizonylatok, QStringLiteral("Bizonylatlista%1").arg(i + 2).toLatin1().constData(),
             QString::fromUtf8(listak[i]), {}, Fn(kBizonylatListak[i]));
    // These two carry no handler, so Pont attaches no click to them.
    Pont(bizonylatok, "Bizonylatlista6", QStringLiteral("Vevői rendelések"), {}, {});
    Pont(bizonylatok, "Bizonylatlista7", QStringLiteral("Rendelések a beszállító felé"), {}, {});
    Pont(m, "NapiEladasok1", QStringLiteral("&Napi eladások"), {}, {})->SetEnabled(false);
    Pont(m, "Arjegyzek1", QStringLiteral("&Árjegyzék nyomtatása"), {}, Fn(kArjegyzek));
    Pont(m, "KifutottAnyagok1", QStringLiteral("Kifutott anyagok listája"), {}, Fn(kKifutottAnyagok));
    Pont(m, "TermekToplista1", QStringLiteral("Termék toplista"), {}, Fn(kTermekToplista));
    Pont(m, "VevoToplista1", QStringLiteral("Vevő toplista"), {}, Fn(kVevoToplista));
}

void Tfooldal::Technikai(platform::TMenuItem* m) {
    Pont(m, "Adathelyesseg1", QStringLiteral("&Adathelyesség ellenőrzése"), {}, Fn(kAdathelyesseg))->SetEnabled(false);
    Pont(m, "ForaktarEllenorzes1", QStringLiteral("&Főraktár készletek ellenőrzése"), {}, Fn(kForaktarEllenorzes));
    // The settings entry goes through Regisztracio1Click rather than Funkcio, because a successful
    // opening runs the initialisation and the sign-in again.
    Pont(m, "Regisztracio1", QStringLiteral("&Regisztráció, program működésének beállítása"), {},
         [this] { Regisztracio1Click(); });
    Pont(m, "Jelszo1", QStringLiteral("Jelszó bekérés-váltás"), {}, {})->SetEnabled(false);
    Pont(m, "TorzsadatTorles1", QStringLiteral("Törzsadatok törlése"), {}, Fn(kTorzsadatTorles));
    Pont(m, "BizonylatTorles1", QStringLiteral("&Bizonylatok  tőrlése"), {}, Fn(kBizonylatTorles));
    Pont(m, "Evzaras1", QStringLiteral("&Tárgyév lezárása, következő megnyitása"), {}, Fn(kEvzaras));
    Pont(m, "Tomorites1", QStringLiteral("Adatbázis tömöritése"), {}, Fn(kTomorites));
    Pont(m, "Indexeles1", QStringLiteral("Adatbázis indexelése"), {}, Fn(kIndexeles));
}

platform::TMenuItem* Tfooldal::Felugro(const char* name, const QString& caption, const QKeySequence& key,
                                       std::function<void()> handler) {
    platform::TMenuItem* item = PopupMenu1->Add(QString::fromLatin1(name), caption, key);
    // OnClick is set without a check, and every pop-up entry here is given a function.
    item->OnClick = [handler](QObject*) { handler(); };
    if (!key.isEmpty()) router_->AddItem(item);
    return item;
}

// The pop-up of the window and its background. "Gyártás" and "Szétszerelés"
// open assembly and disassembly; they have no keys of their own, since Alt+R
// and Ctrl+B belong to the supplier orders and the suppliers.
void Tfooldal::Felugro() {
    PopupMenu1 = new platform::TPopupMenu(this, QStringLiteral("PopupMenu1"));
    Felugro("Ugyfelek2", QStringLiteral("Ügyfelek"), Alt(Qt::Key_V), Fn(kUgyfelek));
    Felugro("Anyagtorzs2", QStringLiteral("Anyagtörzs - föraktár"), Ctrl(Qt::Key_A), Fn(kForaktar));
    Felugro("Anyagkarton2", QStringLiteral("Anyagkarton"), Ctrl(Qt::Key_K), Fn(kAnyagkarton));
    PopupMenu1->AddSeparator();
    Felugro("Rendeles2", QStringLiteral("Rendelés beszállító felé"), Alt(Qt::Key_R), Fn(kSzallitoRendelesek));
    // Alt+B, like the other keys shared with the main menu, opens the same TFunkcio from either
    // place.
    Felugro("Beszerzes2", QStringLiteral("Beszerzés"), Alt(Qt::Key_B), Fn(kBevetelezes));
    PopupMenu1->AddSeparator();
    Felugro("VevokRendelesei2", QStringLiteral("Vevök rendelései"), Ctrl(Qt::Key_R), Fn(kVevoRendelesek));
    Felugro("NyugtasEladasok2", QStringLiteral("Nyugtás eladások"), Alt(Qt::Key_N), Fn(kNyugtasEladas));
    Felugro("Eloleg2", QStringLiteral("Előleg számla"), Alt(Qt::Key_E), Fn(kElolegSzamla));
    Felugro("Szamlazas2", QStringLiteral("Számlázás"), Alt(Qt::Key_S), Fn(kSzamlazas));
    Felugro("Ajanlat2", QStringLiteral("Ajánlat"), Alt(Qt::Key_A), Fn(kAjanlatok));
    Felugro("Szallitolevel2", QStringLiteral("Szállitólevél"), Ctrl(Qt::Key_S), Fn(kSzallitolevelek));
    PopupMenu1->AddSeparator();
    Felugro("GyartasiLapok2", QStringLiteral("Gyártási lapok"), Alt(Qt::Key_L), Fn(kGyartasiLapok));
    Felugro("Gyartas2", QStringLiteral("Gyártás"), {}, Fn(kGyartas));
    Felugro("Szetszereles2", QStringLiteral("Szétszerelés"), {}, Fn(kBontas));
    // Attached both to the window and to the background picture, which is stretched over the whole
    // window.
    PopupMenu1->AttachTo(this);
    PopupMenu1->AttachTo(Image1);
}

// Makes a board button at least 30 pixels high and hands it to the router.
platform::TBitBtn* Tfooldal::Gomb(const char* name, const QString& caption, std::function<void()> handler) {
    auto* button = new platform::TBitBtn(this, QString::fromLatin1(name), caption);
    // A button made with an empty handler does nothing on click. Those below are disabled, except
    // BitBtn25.
    if (handler) button->OnClick = [handler](QObject*) { handler(); };
    button->setMinimumHeight(30);
    router_->Watch(button, false);
    return button;
}

// The board: five groups of buttons in two rows of three; the window puts
// its state labels into the sixth place.
QGridLayout* Tfooldal::Gombok() {
    // AutoMentesFelirat replaces this caption once the initialisation has run, to match
    // rt_.autoMentes.
    BitBtn1 = Gomb("BitBtn1", QStringLiteral("&Gyors adatmentés"), [this] { BitBtn1Click(); });
    BitBtn2 = Gomb("BitBtn2", QStringLiteral("Gyors adatmentés kikapcsolása"), [this] { BitBtn2Click(); });
    BitBtn3 = Gomb("BitBtn3", QStringLiteral("Vevő ügyfelek (ALT-V)"), Fn(kUgyfelek));
    BitBtn4 = Gomb("BitBtn4", QStringLiteral("Anyagtörzs  (CTRL+A)"), Fn(kForaktar));
    BitBtn5 = Gomb("BitBtn5", QStringLiteral("Anyagkarton (CTRL+K)"), Fn(kAnyagkarton));
    BitBtn6 = Gomb("BitBtn6", QStringLiteral("Nyugtás eladások (ALT+N)"), Fn(kNyugtasEladas));
    // Starts disabled, like the main menu's quick-sale entry. The pop-up's Alt+N entry stays
    // enabled.
    BitBtn6->SetEnabled(false);
    BitBtn7 = Gomb("BitBtn7", QStringLiteral("&Előleg számla (ALT+E)"), Fn(kElolegSzamla));
    BitBtn8 = Gomb("BitBtn8", QStringLiteral("Számlázás (ALT+S)"), Fn(kSzamlazas));
    BitBtn9 = Gomb("BitBtn9", QStringLiteral("Ajánlat (Alt+A)"), Fn(kAjanlatok));
    BitBtn10 = Gomb("BitBtn10", QStringLiteral("Szállítólevél (CTRL+S)"), Fn(kSzallitolevelek));
    BitBtn11 = Gomb("BitBtn11", QStringLiteral("Vevő rendelések (CTRL+R)"), Fn(kVevoRendelesek));
    BitBtn12 = Gomb("BitBtn12", QStringLiteral("Gyártás - összeszerelés  (ALT+G)"), Fn(kGyartas));
    BitBtn13 = Gomb("BitBtn13", QStringLiteral("Bontás - szétszerelés (CTRL+B)"), Fn(kBontas));
    BitBtn14 = Gomb("BitBtn14", QStringLiteral("Gyártási lapok szerkesztése ( ALT+L)"), Fn(kGyartasiLapok));
    BitBtn15 = Gomb("BitBtn15", QStringLiteral("Alraktárak (ALT-W)"), Fn(kAlraktarak));
    BitBtn16 = Gomb("BitBtn16", QStringLiteral("Dolgozó váltás"), [this] { BitBtn16Click(); });
    BitBtn17 = Gomb("BitBtn17", QStringLiteral("Beszállitók (ctrl+b)"), Fn(kBeszallitok));
    BitBtn18 = Gomb("BitBtn18", QStringLiteral("Cikkföcsoport (alt+c)"), Fn(kCikkfocsoportok));
    BitBtn19 = Gomb("BitBtn19", QStringLiteral("Rendelés a beszállító felé ( ALT+R)"), Fn(kSzallitoRendelesek));
    BitBtn20 = Gomb("BitBtn20", QStringLiteral("Bevételezés (ALT+B)"), Fn(kBevetelezes));
    BitBtn21 = Gomb("BitBtn21", QStringLiteral("Alraktár készlet (CTRL-W)"), Fn(kAlraktarKeszlet));
    BitBtn22 = Gomb("BitBtn22", QStringLiteral("Anyagkiadás alraktárba"), {});
    BitBtn23 = Gomb("BitBtn23", QStringLiteral("Anyagbevétel alraktárból"), {});
    BitBtn24 = Gomb("BitBtn24", QStringLiteral("Alraktár fogyás "), {});
    for (platform::TBitBtn* b : {BitBtn22, BitBtn23, BitBtn24}) b->SetEnabled(false);
    BitBtn25 = Gomb("BitBtn25", QStringLiteral("Indexelés"), {});

    // A group box: its object name, its title and its buttons from top to bottom.
    struct Csoport {
        const char* name;
        QString title;
        std::vector<platform::TBitBtn*> buttons;
    };
    // The array order decides each group's place: groups 0 to 2 fill row 0, and groups 3 and 4
    // take the first two cells of row 1.
    const Csoport csoportok[] = {
        {"GroupBox1", QStringLiteral("Értékesítés"), {BitBtn8, BitBtn7, BitBtn9, BitBtn10, BitBtn11, BitBtn6}},
        {"GroupBox2", QStringLiteral("Törzsadatok, főraktár"), {BitBtn3, BitBtn17, BitBtn4, BitBtn5, BitBtn18}},
        {"GroupBox3", QStringLiteral("Beszerzés, gyártás"), {BitBtn19, BitBtn20, BitBtn14, BitBtn12, BitBtn13}},
        {"GroupBox4", QStringLiteral("Alraktárak"), {BitBtn15, BitBtn21, BitBtn22, BitBtn23, BitBtn24}},
        {"GroupBox5", QStringLiteral("Adatmentés, dolgozó"), {BitBtn1, BitBtn2, BitBtn16, BitBtn25}},
    };
    auto* board = new QGridLayout;
    board->setHorizontalSpacing(14);
    board->setVerticalSpacing(10);
    int i = 0;
    for (const Csoport& c : csoportok) {
        auto* box = new platform::TGroupBox(this, QString::fromLatin1(c.name), c.title);
        auto* column = new QVBoxLayout(box);
        column->setSpacing(5);
        for (platform::TBitBtn* b : c.buttons) column->addWidget(b);
        column->addStretch();
        // Row i/3, column i%3. For example, GroupBox4 (i = 3) goes to (1,0) and GroupBox5 (i = 4)
        // to (1,1).
        board->addWidget(box, i / 3, i % 3);
        ++i;
    }
    // Felepites adds the state box at (1,2) and then puts this grid into the root layout.
    return board;
}

}  // namespace app
