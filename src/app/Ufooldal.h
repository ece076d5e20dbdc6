// The main window: the menu, the pop-up menu and the board of buttons from
// which every function opens, the owner's and the employee's data, the
// state labels, the breadcrumb panel and the data directory.
//
// Creating the window installs the shared routines on the run-time settings
// and runs the initialisation (TInicializalas). After a first run the
// program has to end: UjraInditas() tells the entry point so.
//
// The functions themselves belong to other windows; the window reaches them
// through the table of window openers. An opener left empty says in the
// status line that the function is not available yet.
#pragma once

#include <QKeySequence>

class QGridLayout;

#include <functional>
#include <memory>

#include "app/inicializalas.h"
#include "platform/containers.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/menus.h"
#include "platform/pictures.h"

namespace data {
struct TRuntime;
}
namespace dataset {
class TTzDbf;
}

namespace app {

class TCmdExecComponent;
class TKeyRouter;
class Tuzenet;
struct TWindowOpeners;
struct TFunkcio;
enum class TBongeszo;

class Tfooldal : public platform::TForm {
    Q_OBJECT

public:
    static const QString kCaption;

    Tfooldal(data::TRuntime& runtime, TWindowOpeners& openers, TInitPaths paths = {}, QWidget* owner = nullptr);
    ~Tfooldal() override;

    // True when the initialisation built a new settings record: the user was
    // asked to start the program again and the program must end.
    bool UjraInditas() const { return ujraInditas_; }

    platform::TMainMenu* MainMenu1;
    platform::TPopupMenu* PopupMenu1;
    platform::TImage* Image1;  // the background picture
    platform::TLabel *Ltulajdonos, *Ldolgkod, *Lforaktar;
    platform::TLabel *Lvonalkod, *Lnegativ, *Lleporello, *Lautomentes, *Lbetutipus;
    platform::TPanel* muveletsor;  // the breadcrumb
    platform::TPanel* Panel2;
    platform::TLabel *Luhu, *Lutvonal;
    platform::TLabel* allapotsor;  // the status line
    // The board, in the order of its captions; see Ufooldal_menu.cpp.
    platform::TBitBtn *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6, *BitBtn7, *BitBtn8, *BitBtn9,
        *BitBtn10, *BitBtn11, *BitBtn12, *BitBtn13, *BitBtn14, *BitBtn15, *BitBtn16, *BitBtn17, *BitBtn18,
        *BitBtn19, *BitBtn20, *BitBtn21, *BitBtn22, *BitBtn23, *BitBtn24, *BitBtn25;
    TCmdExecComponent* CmdExec1;
    Tuzenet* uzenet = nullptr;  // the busy window, set by the entry point

    // Handlers.
    void FormActivate();
    // Asks for the password while nobody is signed in.
    void Bejelentkezes();
    void BitBtn1Click();   // quick backup
    void BitBtn2Click();   // the automatic backup on exit, on or off
    void BitBtn16Click();  // employee change
    void Regisztracio1Click();
    void Valtozasok1Click();
    void SugoClick(TBongeszo bongeszo);
    void Kilepes1Click();

    // Runs the initialisation and shows its labels.
    void inicializal();
    // The shared routines, as installed on the run-time settings.
    void hang(const QString& kod);
    void nincsjogodhozza();
    void parancs(const QString& command);

private:
    void Felepites();
    void Menu();
    void Torzsadatok(platform::TMenuItem* m);
    void Forgalmazas(platform::TMenuItem* m);
    void Listak(platform::TMenuItem* m);
    void Technikai(platform::TMenuItem* m);
    void Felugro();
    QGridLayout* Gombok();
    void Rutinok();
    void Feliratok(const TInitLabels& labels);
    void DolgozoFelirat();
    void AutoMentesFelirat();

    // Opens a function: the rights rule, the breadcrumb around the opener,
    // or the status-line note when the opener is empty.
    void Funkcio(const TFunkcio& f);
    bool Megnyit(std::function<void()>& opener, const QString& megnevezes);
    std::function<void()> Fn(const TFunkcio& f);
    platform::TMenuItem* Pont(platform::TMenuItem* parent, const char* name, const QString& caption,
                              const QKeySequence& key, std::function<void()> handler);
    platform::TMenuItem* Felugro(const char* name, const QString& caption, const QKeySequence& key,
                                 std::function<void()> handler);
    platform::TBitBtn* Gomb(const char* name, const QString& caption, std::function<void()> handler);

    void resizeEvent(QResizeEvent* event) override;

    data::TRuntime& rt_;
    TWindowOpeners& openers_;
    TInitPaths paths_;
    TKeyRouter* router_;
    std::unique_ptr<dataset::TTzDbf> Tzhang;
    bool ujraInditas_ = false;
    bool belepesFut_ = false;
};

}  // namespace app
