/*
 * Builds the date-range dialog: two date edits filled with today, and year, month and quarter
 * combos that fill both edits with the matching range. A partner panel appears only when Kerdez is
 * given a partner. Kerdez shows the dialog modally and reads the edits after it closes. A cancel
 * is signalled by emptying the from-date, which Mégse and any close without mrOk do. Enter moves
 * from the from-date to the to-date and then to OK, and the combos send the focus back to the
 * from-date.
 */
#include "app/Udatumtolig.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/format_text.h"

namespace app {

namespace {

// The year list reaches past the current year, so that every year the data
// can hold is offered.
QStringList Evek() {
    QStringList years;
    // With current year Y, the list runs from 1999 to Y+1, and it never ends before 2010.
    for (int y = 1999; y <= std::max(2010, QDate::currentDate().year() + 1); ++y) years << QString::number(y);
    return years;
}

// The two-digit prefix is only shown. The month number comes from the item index.
const QStringList kHonapok = {
    QStringLiteral("01 Január"), QStringLiteral("02 Február"),    QStringLiteral("03 Március"),
    QStringLiteral("04 Április"), QStringLiteral("05 Május"),     QStringLiteral("06 Június"),
    QStringLiteral("07 Július"), QStringLiteral("08 Augusztus"),  QStringLiteral("09 Szeptember"),
    QStringLiteral("10 OKtóber"), QStringLiteral("11 November"),  QStringLiteral("12 December"),
};

const QStringList kNegyedevek = {QStringLiteral("1. I. Negyedév"), QStringLiteral("2. II.Negyedév."),
                                 QStringLiteral("3. III. Negyedév"), QStringLiteral("4 IV. Negyedév")};

platform::TLabel* Felirat(QWidget* parent, const char* name, const QString& text) {
    return new platform::TLabel(parent, QString::fromLatin1(name), text);
}

}  // namespace

Tdatumtolig::Tdatumtolig(QWidget* owner) : platform::TForm(owner) {
    SetName(QStringLiteral("Tdatumtolig"));
    SetCaption(QStringLiteral("A lekérdezés kezdő és záró dátuma"));
    const QString today = platform::DateToStr(QDate::currentDate());
    datumtol = new platform::TEdit(this, QStringLiteral("datumtol"));
    datumtol->SetText(today);
    datumig = new platform::TEdit(this, QStringLiteral("datumig"));
    datumig->SetText(today);
    ev = new platform::TComboBox(this, QStringLiteral("ev"), platform::csDropDownList);
    ev->SetItems(Evek());
    // Preselects the current year's entry, so Ev reads the current year until the user picks
    // another.
    ev->SetItemIndex(ev->findText(QString::number(QDate::currentDate().year())));
    honapok = new platform::TComboBox(this, QStringLiteral("honapok"), platform::csDropDownList);
    honapok->SetItems(kHonapok);
    negyedev = new platform::TComboBox(this, QStringLiteral("negyedev"), platform::csDropDownList);
    negyedev->SetItems(kNegyedevek);
    avpanel = new platform::TPanel(this, QStringLiteral("avpanel"));
    Edavkod = new platform::TEdit(avpanel, QStringLiteral("Edavkod"));
    // Edavkod and the dates are set only here and by the user or the handlers, so they keep their
    // values between uses.
    Edavkod->SetText(QStringLiteral("00000"));
    SpeedButton1 = new platform::TBitBtn(avpanel, QStringLiteral("SpeedButton1"), QStringLiteral(">"));
    SpeedButton1->setFixedWidth(32);
    BitBtn1 = new platform::TBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("OK"));
    // OK only sets the modal result; Kerdez reads the dates afterwards.
    BitBtn1->SetModalResult(platform::mrOk);
    BitBtn2 = new platform::TBitBtn(this, QStringLiteral("BitBtn2"), QStringLiteral("Mégse"));
    BitBtn2->SetModalResult(platform::mrCancel);

    auto* grid = new QGridLayout;
    grid->addWidget(Felirat(this, "Label1", QStringLiteral("Kezdő dátum:")), 0, 0);
    grid->addWidget(datumtol, 0, 1);
    grid->addWidget(Felirat(this, "Label2", QStringLiteral("Záró dátum")), 1, 0);
    grid->addWidget(datumig, 1, 1);
    grid->addWidget(Felirat(this, "Label3", QStringLiteral("Év beállitása")), 0, 2);
    grid->addWidget(ev, 0, 3);
    grid->addWidget(Felirat(this, "Label4", QStringLiteral("Hónap beállítása")), 1, 2);
    grid->addWidget(honapok, 1, 3);
    grid->addWidget(Felirat(this, "Label5", QStringLiteral("Negyedév beállítása")), 2, 2);
    grid->addWidget(negyedev, 2, 3);
    auto* partner = new QHBoxLayout(avpanel);
    partner->addWidget(Felirat(avpanel, "Label6", QStringLiteral("Ügyfél azonositó kód")));
    partner->addWidget(Edavkod, 1);
    partner->addWidget(SpeedButton1);
    avpanel->setMinimumHeight(44);
    // The panel is hidden by default; Kerdez shows it only for a call with a partner.
    avpanel->SetVisible(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(avpanel);
    layout->addLayout(buttons);

    datumtol->OnKeyPress = [this](QObject*, QChar& key) {
        if (key == QLatin1Char('\r')) datumig->SetFocus();
    };
    datumig->OnKeyPress = [this](QObject*, QChar& key) {
        if (key == QLatin1Char('\r')) BitBtn1->SetFocus();
    };
    Kombo(ev, &Tdatumtolig::evChange);
    Kombo(honapok, &Tdatumtolig::honapokChange);
    Kombo(negyedev, &Tdatumtolig::negyedevChange);
    SpeedButton1->OnClick = [this](QObject*) { SpeedButton1Click(); };
    BitBtn2->OnClick = [this](QObject*) { BitBtn2Click(); };
    OnActivate = [this](platform::TForm&) { FormActivate(); };
    // Closing the window by its frame cancels, as "Mégse" does.
    OnClose = [this](platform::TForm&, platform::TCloseAction&) {
        // A close with anything but OK empties the from-date, which Kerdez turns into false.
        if (ModalResult() != platform::mrOk) datumtol->SetText(QString());
    };
}

// A choice sets the dates; a key pressed in the combo, or leaving it, takes
// the focus back to the from-date.
void Tdatumtolig::Kombo(platform::TComboBox* combo, void (Tdatumtolig::*change)()) {
    // The member-function pointer lets one helper wire all three combos to their own change
    // handlers.
    combo->OnChange = [this, change](QObject*) { (this->*change)(); };
    // Any key pressed in a combo moves the focus to the from-date.
    combo->OnKeyPress = [this](QObject*, QChar&) { datumtol->SetFocus(); };
    combo->OnExit = [this](QObject*) {
        // The Focused check skips a second SetFocus when the focus already went there, as after
        // the key handler.
        if (!datumtol->Focused()) datumtol->SetFocus();
    };
}

void Tdatumtolig::FormActivate() { datumtol->SetFocus(); }

int Tdatumtolig::Ev() const { return ev->Text().toInt(); }

void Tdatumtolig::Mutat(const TDatumTartomany& t) {
    datumtol->SetText(platform::DateToStr(t.tol));
    datumig->SetText(platform::DateToStr(t.ig));
}

// A year change sets both dates to the whole year, even when a month or quarter is selected.
void Tdatumtolig::evChange() { Mutat(EvTartomany(Ev())); }

void Tdatumtolig::honapokChange() {
    // Index 0 is January, so month = index + 1. With no selection (-1) the dates are left alone.
    if (honapok->ItemIndex() >= 0) Mutat(HonapTartomany(Ev(), honapok->ItemIndex() + 1));
}

void Tdatumtolig::negyedevChange() {
    // Quarter = index + 1 (1 to 4). With no selection the dates stay.
    if (negyedev->ItemIndex() >= 0) Mutat(NegyedevTartomany(Ev(), negyedev->ItemIndex() + 1));
}

void Tdatumtolig::SpeedButton1Click() {
    if (!UgyfelValasztas) return;
    QString nev;
    QString kod = UgyfelValasztas(nev);
    // 'XXX' means nothing was picked and leaves the field unchanged. Otherwise the field shows the
    // code, a space and the name.
    if (kod != QStringLiteral("XXX")) Edavkod->SetText(kod + QLatin1Char(' ') + nev);
}

void Tdatumtolig::BitBtn2Click() { datumtol->SetText(QString()); }

bool Tdatumtolig::Kerdez(QString& tol, QString& ig, QString* partner) {
    // The panel is visible only during this call, so a later call without a partner does not show
    // it.
    avpanel->SetVisible(partner != nullptr);
    ShowModal();
    avpanel->SetVisible(false);
    tol = datumtol->Text();
    ig = datumig->Text();
    // The partner is the edit's text as shown: code and name together, or whatever it held before.
    if (partner) *partner = Edavkod->Text();
    // An empty from-date counts as a cancel, even when the user emptied it and pressed OK.
    return !tol.isEmpty();
}

}  // namespace app
