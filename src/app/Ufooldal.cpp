/*
 * Builds and runs the main window. The constructor makes the command runner, binds the sound table
 * to hang.dbf and creates the key router before any button or menu entry exists, because Gomb and
 * Pont register with it. It then lays out the window, builds the menus and the pop-up (which
 * attaches to Image1, so Felepites must come first), installs the shared routines on rt_ and runs
 * the initialisation. The routines are lambdas holding this, and the destructor clears them.
 * Sign-in runs on activation, guarded by belepesFut_ against re-entry, and every shell command
 * goes through the one CmdExec1, one after another.
 */
#include "app/Ufooldal.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "app/CmdExecThread.h"
#include "app/Uuzenet.h"
#include "app/key_router.h"
#include "app/sounds.h"
#include "app/window_openers.h"
#include "data/Uadat.h"
#include "data/runtime.h"
#include "dataset/tz_dbf.h"
#include "platform/resources.h"

namespace app {
namespace {

// Shown while nobody is signed in. Its leading XXX is the employee code that DolgozoFelirat and
// Bejelentkezes treat as nobody.
const char* const kNincsDolgozo = "XXX  (nincs bejelentkezett dolgozó)";

// Makes a label on parent with the object name name and the given text, which is empty by default.
platform::TLabel* Felirat(QWidget* parent, const char* name, const QString& text = {}) {
    return new platform::TLabel(parent, QString::fromLatin1(name), text);
}

// The font comes back by value, so it is copied, made bold and set back on the widget.
void Felkover(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

}  // namespace

const QString Tfooldal::kCaption =
    QStringLiteral("Raktárkészlet kezelő, számlázó program V 1.1.1 nagykeres, egygépes verzió ");

Tfooldal::Tfooldal(data::TRuntime& runtime, TWindowOpeners& openers, TInitPaths paths, QWidget* owner)
    : platform::TForm(owner), rt_(runtime), openers_(openers), paths_(std::move(paths)) {
    SetName(QStringLiteral("Tfooldal"));
    SetCaption(kCaption);
    // The first 23 characters of the caption go to the run-time settings.
    rt_.programCim = kCaption.left(23);
    CmdExec1 = new TCmdExecComponent(this);
    CmdExec1->setObjectName(QStringLiteral("CmdExec1"));
    Tzhang = std::make_unique<dataset::TTzDbf>();
    Tzhang->SetName(QStringLiteral("Tzhang"));
    data::BindToCatalogue(*Tzhang, "hang.dbf", rt_);
    router_ = new TKeyRouter(this);
    Felepites();
    Menu();
    Felugro();
    Rutinok();
    OnActivate = [this](platform::TForm&) { FormActivate(); };
    inicializal();
}

// The routines point at this window: they go when it does.
Tfooldal::~Tfooldal() {
    rt_.hang = nullptr;
    rt_.uzenetbe = nullptr;
    rt_.uzenetki = nullptr;
    rt_.nincsjogodhozza = nullptr;
    rt_.parancs = nullptr;
    rt_.inicializal = nullptr;
    rt_.muveletsorMutat = nullptr;
    rt_.dolgozoMutat = nullptr;
    rt_.allapotsorMutat = nullptr;
    Tzhang->Close();
}

// Background picture, owner and employee, the board, the state labels, the
// breadcrumb, the variant and data directory, the status line.
void Tfooldal::Felepites() {
    resize(1024, 740);
    Image1 = new platform::TImage(this, QStringLiteral("Image1"));
    Image1->SetStretch(true);
    Image1->LoadFromFile(platform::ResourcePath(QStringLiteral("kekhatter.png")));
    // Sent behind every sibling so the background never covers the controls. Its size comes from
    // resizeEvent, not from a layout.
    Image1->lower();
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(14, 8, 14, 8);
    root->setSpacing(8);

    // Header grid: row 0 holds the owner across columns 1 to 3, and row 1 holds the employee and,
    // right-aligned, the main store's number. Column 1 takes the spare width.
    auto* fej = new QGridLayout;
    fej->addWidget(Felirat(this, "Label1", QStringLiteral("Felhasználó neve:")), 0, 0);
    Ltulajdonos = Felirat(this, "Ltulajdonos");
    Felkover(Ltulajdonos);
    fej->addWidget(Ltulajdonos, 0, 1, 1, 3);
    fej->addWidget(Felirat(this, "Label2", QStringLiteral("Dolgozó kódja és neve: ")), 1, 0);
    Ldolgkod = Felirat(this, "Ldolgkod", QString::fromUtf8(kNincsDolgozo));
    Felkover(Ldolgkod);
    fej->addWidget(Ldolgkod, 1, 1);
    fej->addWidget(Felirat(this, "Label3", QStringLiteral("Főraktár azonositó száma:")), 1, 2, Qt::AlignRight);
    Lforaktar = Felirat(this, "Lforaktar", rt_.foraktar);
    Felkover(Lforaktar);
    fej->addWidget(Lforaktar, 1, 3);
    fej->setColumnStretch(1, 1);
    root->addLayout(fej);

    // Gombok fills the cells (0,0) to (1,1). The state box goes into the free cell (1,2).
    QGridLayout* board = Gombok();
    auto* allapotBox = new platform::TGroupBox(this, QStringLiteral("GroupBox6"), QStringLiteral("Beállítások"));
    auto* allapot = new QVBoxLayout(allapotBox);
    allapot->setSpacing(4);
    Lvonalkod = Felirat(allapotBox, "Lvonalkod");
    Lnegativ = Felirat(allapotBox, "Lnegativ");
    Lleporello = Felirat(allapotBox, "Lleporello");
    // Whether it shows is decided by AutoMentesFelirat.
    Lautomentes = Felirat(allapotBox, "Lautomentes", QStringLiteral("Az automatikus mentés most be van kacsolva. "));
    Lbetutipus = Felirat(allapotBox, "Lbetutipus");
    for (platform::TLabel* l : {Lvonalkod, Lnegativ, Lleporello, Lautomentes, Lbetutipus}) {
        l->setWordWrap(true);
        allapot->addWidget(l);
    }
    allapot->addStretch();
    board->addWidget(allapotBox, 1, 2);
    root->addLayout(board);
    root->addStretch();

    // Starts with the breadcrumb text already held on the run-time settings. muveletsorMutat
    // changes it later.
    muveletsor = new platform::TPanel(this, QStringLiteral("muveletsor"), rt_.muveletsor);
    muveletsor->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    muveletsor->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    muveletsor->setMinimumHeight(26);
    muveletsor->setAutoFillBackground(true);
    root->addWidget(muveletsor);
    Panel2 = new platform::TPanel(this, QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setAutoFillBackground(true);
    Panel2->setMinimumHeight(26);
    auto* p2 = new QHBoxLayout(Panel2);
    p2->setContentsMargins(8, 2, 8, 2);
    Luhu = Felirat(Panel2, "Luhu");
    Felkover(Luhu);
    Lutvonal = Felirat(Panel2, "Lutvonal");
    p2->addWidget(Luhu);
    p2->addWidget(Lutvonal, 1);
    root->addWidget(Panel2);
    allapotsor = Felirat(this, "allapotsor");
    root->addWidget(allapotsor);
}

void Tfooldal::resizeEvent(QResizeEvent* event) {
    platform::TForm::resizeEvent(event);
    // Image1 sits outside the layouts, so it is stretched over the whole window on each resize.
    Image1->setGeometry(rect());
}

void Tfooldal::Rutinok() {
    rt_.hang = [this](const QString& kod) { hang(kod); };
    // uzenet is set by the entry point after construction, so these two routines do nothing until
    // then.
    rt_.uzenetbe = [this](const QString& text) {
        if (uzenet) uzenet->uzenetbe(text);
    };
    rt_.uzenetki = [this] {
        if (uzenet) uzenet->uzenetki();
    };
    rt_.nincsjogodhozza = [this] { nincsjogodhozza(); };
    rt_.parancs = [this](const QString& command) { parancs(command); };
    rt_.inicializal = [this] { inicializal(); };
    rt_.muveletsorMutat = [this](const QString& text) { muveletsor->SetCaption(text); };
    rt_.dolgozoMutat = [this](const QString& text) { Ldolgkod->SetCaption(text); };
    rt_.allapotsorMutat = [this](const QString& text) { allapotsor->SetCaption(text); };
}

void Tfooldal::inicializal() {
    TInicializalas init(rt_, paths_);
    // On failure the window closes only if it is already shown. During construction it is not
    // shown, and the entry point learns of the restart from UjraInditas().
    if (!init.Run()) {
        ujraInditas_ = true;
        if (isVisible()) Close();
        return;
    }
    Feliratok(init.Labels());
}

void Tfooldal::Feliratok(const TInitLabels& labels) {
    Ltulajdonos->SetCaption(labels.tulajdonos);
    Luhu->SetCaption(labels.uhu);
    Lutvonal->SetCaption(labels.utvonal);
    Lvonalkod->SetCaption(labels.vonalkod);
    Lnegativ->SetCaption(labels.negativ);
    Lleporello->SetCaption(labels.leporello);
    Lbetutipus->SetCaption(labels.betutipus);
    Lforaktar->SetCaption(rt_.foraktar);
    // Every initialisation shows the employee as signed out. DolgozoFelirat writes the name back
    // after a sign-in.
    Ldolgkod->SetCaption(QString::fromUtf8(kNincsDolgozo));
    AutoMentesFelirat();
}

// The label follows a successful sign-in only: a failed one leaves it.
void Tfooldal::DolgozoFelirat() {
    if (rt_.dolgozoKod != QStringLiteral("XXX"))
        Ldolgkod->SetCaption(rt_.dolgozoKod + QLatin1Char(' ') + rt_.dolgozoNev);
}

// Sign-in while nobody is signed in. The prompt's closing activates this
// window again; that activation belongs to the running sign-in.
void Tfooldal::FormActivate() { Bejelentkezes(); }

void Tfooldal::Bejelentkezes() {
    // Returns at once when a sign-in is already running (the prompt's closing activates the window
    // again), when someone is signed in, or when there is no sign-in opener.
    if (belepesFut_ || rt_.dolgozoKod != QStringLiteral("XXX") || !openers_.belepes) return;
    belepesFut_ = true;
    // The flag is cleared on both paths, so an exception from the opener does not leave sign-in
    // blocked for good.
    try {
        openers_.belepes();
    } catch (...) {
        belepesFut_ = false;
        throw;
    }
    belepesFut_ = false;
    DolgozoFelirat();
}

void Tfooldal::hang(const QString& kod) {
    // With sound off the table is not touched at all. It stays open only for the lookup, and an
    // empty command means kod has no sound.
    if (!rt_.kellSound) return;
    Tzhang->Open();
    QString command = HangParancs(*Tzhang, kod);
    Tzhang->Close();
    if (!command.isEmpty()) rt_.Parancs(command);
}

void Tfooldal::nincsjogodhozza() {
    platform::ShowMessage(QStringLiteral("Nics jogosítványa a menüpont használatához."));
}

// The commands of this window end in "&": the one before has finished or
// is about to, so waiting for it costs nothing and no command is refused.
void Tfooldal::parancs(const QString& command) {
    // Command is overwritten only after the previous run of CmdExec1 is over.
    CmdExec1->WaitDone();
    CmdExec1->Command = command;
    CmdExec1->Execute();
}

}  // namespace app
