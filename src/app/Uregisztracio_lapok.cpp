// The pages of the settings dialog: their controls and arrangement.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/Uregisztracio.h"
#include "platform/controls.h"

namespace app {
namespace {

// A caption label with word wrap turned off, so a long caption widens its grid column instead of
// breaking into several lines; every Sor row and every free note on the pages uses it.
platform::TLabel* Cimke(QWidget* parent, const QString& szoveg) {
    auto* c = new platform::TLabel(parent, {}, szoveg);
    c->setWordWrap(false);
    return c;
}

// Adds a page with the given object name and caption to the page control and returns it, so each
// page builder can lay out its controls on the page.
platform::TTabSheet* Lap(platform::TPageControl* lapok, const char* nev, const QString& felirat) {
    return lapok->AddPage(QLatin1String(nev), felirat);
}

}  // namespace

// Appends one form row below the grid's existing rows, with the caption in column 0 and the widget
// in column 1. The caption is parented to the widget's parent, so the widget must already have
// been created on its page or group box when it is passed in.
void Tregisztracio::Sor(QGridLayout* racs, const QString& felirat, QWidget* w) {
    const int n = racs->rowCount();
    racs->addWidget(Cimke(w->parentWidget(), felirat), n, 0);
    racs->addWidget(w, n, 1);
}

// The owner's data page: a grid of bound edits on the left and the logo column on the right. Most
// fields come from Dsystem; only the EU tax number (STRING1) and the other registration number
// (STRING2) come from Dsystem1.
void Tregisztracio::CegLap() {
    platform::TTabSheet* lap = Lap(PageControl1, "TabSheet1", QStringLiteral("Regisztráció,cég adatok"));
    auto* sorok = new QHBoxLayout(lap);
    auto* r = new QGridLayout;
    Sor(r, QStringLiteral("Vállalkozás neve:"), DBEdit(lap, Dsystem, QStringLiteral("TULAJDONOS")));
    Sor(r, QStringLiteral("Név folytatása:"), DBEdit(lap, Dsystem, QStringLiteral("TULAJDON1")));
    Sor(r, QStringLiteral("Adószám 11 jegye elválasztás nélkül"), DBEdit(lap, Dsystem, QStringLiteral("ADOSZAM")));
    Sor(r, QStringLiteral("Bankszámlaszám"), DBEdit(lap, Dsystem, QStringLiteral("BANK")));
    Sor(r, QStringLiteral("Város"), DBEdit(lap, Dsystem, QStringLiteral("VAROS")));
    Sor(r, QStringLiteral("Irányítószám"), DBEdit(lap, Dsystem, QStringLiteral("IRSZAM")));
    Sor(r, QStringLiteral("Cim"), DBEdit(lap, Dsystem, QStringLiteral("CIM")));
    Sor(r, QStringLiteral("Számla kiállítás éve"), DBEdit(lap, Dsystem, QStringLiteral("AKTEV")));
    Sor(r, QStringLiteral("Kiállító aláírása:"), DBEdit(lap, Dsystem, QStringLiteral("ALAIRAS")));
    Sor(r, QStringLiteral("EU adószám:"), DBEdit(lap, Dsystem1, QStringLiteral("STRING1")));
    Sor(r, QStringLiteral("Vállalkozói ig.szám:"), DBEdit(lap, Dsystem1, QStringLiteral("STRING2")));
    // An empty stretching row after the last field keeps the field rows packed at the top instead
    // of spread over the page height.
    r->setRowStretch(r->rowCount(), 1);
    // The stretch factors 3 and 1 give the field grid three quarters of any extra width and the
    // logo column one quarter.
    sorok->addLayout(r, 3);

    auto* logo = new QVBoxLayout;
    // The logo sits in a fixed 200×120 framed box; it is drawn proportionally and not stretched to
    // fill the box, and it is centred there.
    Image1 = new platform::TImage(lap, QStringLiteral("Image1"));
    Image1->SetStretch(false);
    Image1->SetProportional(true);
    Image1->setFixedSize(200, 120);
    Image1->setFrameStyle(QFrame::Box);
    Image1->setAlignment(Qt::AlignCenter);
    logo->addWidget(Cimke(lap, QStringLiteral("Logó beolvastatása,")));
    logo->addWidget(Cimke(lap, QStringLiteral("dupla kattintás a képre")));
    logo->addWidget(Cimke(lap, QStringLiteral("(  logo.png )")));
    logo->addWidget(Image1);
    // CheckBox1 is not bound to a table field, so its state is set and saved by the dialog's own
    // load and save code.
    CheckBox1 = new platform::TCheckBox(lap, QStringLiteral("CheckBox1"), QStringLiteral("Kell logó a számlán."));
    logo->addWidget(CheckBox1);
    logo->addStretch();
    sorok->addLayout(logo, 1);
}

void Tregisztracio::BiztonsagLap() {
    platform::TTabSheet* lap = Lap(PageControl1, "TabSheet2", QStringLiteral("Adatbiztonság"));
    auto* l = new QVBoxLayout(lap);
    auto* keres = new platform::TGroupBox(lap, QStringLiteral("GroupBox1"), QStringLiteral("Jelszó kérés"));
    auto* kl = new QVBoxLayout(keres);
    RadioButton1 = new platform::TRadioButton(keres, QStringLiteral("RadioButton1"),
                                              QStringLiteral("Jelszós védelem aktivizálása"));
    RadioButton2 = new platform::TRadioButton(keres, QStringLiteral("RadioButton2"),
                                              QStringLiteral("Nincs szükség jelszós védelmi rendszerre"));
    kl->addWidget(RadioButton1);
    kl->addWidget(RadioButton2);
    l->addWidget(keres);

    // The group box caption ends with the password from the base settings, the one to type as the
    // old password before the first change.
    auto* csere = new platform::TGroupBox(
        lap, QStringLiteral("GroupBox2"),
        QStringLiteral("jelszó megadása, cseréje [ első esetben a jelszó = ") + alap_.beallitasiJelszo);
    auto* r = new QGridLayout(csere);
    Edit2 = new platform::TEdit(csere, QStringLiteral("Edit2"));
    Edit3 = new platform::TEdit(csere, QStringLiteral("Edit3"));
    Edit4 = new platform::TEdit(csere, QStringLiteral("Edit4"));
    // All three password edits mask what is typed.
    for (platform::TEdit* e : {Edit2, Edit3, Edit4}) e->setEchoMode(QLineEdit::Password);
    Sor(r, QStringLiteral("Eddig használt régi jelszó"), Edit2);
    Sor(r, QStringLiteral("Uj jelszó amire lekivánja cserélni"), Edit3);
    Sor(r, QStringLiteral("Uj jelszó megegyszer biztos ami biztos. "), Edit4);
    BitBtn5 = new platform::TBitBtn(csere, QStringLiteral("BitBtn5"), QStringLiteral("Az uj jelszó érvényesitése"));
    // The confirm button goes in the value column of a new row under the three edits, lining up
    // with them.
    r->addWidget(BitBtn5, r->rowCount(), 1);
    l->addWidget(csere);
    l->addStretch();
}

void Tregisztracio::HangLap() {
    platform::TTabSheet* lap = Lap(PageControl1, "TabSheet3", QStringLiteral("Hang"));
    auto* l = new QVBoxLayout(lap);
    auto* jelzes = new platform::TGroupBox(lap, QStringLiteral("GroupBox3"), QStringLiteral("Hangjelzés"));
    auto* jl = new QVBoxLayout(jelzes);
    RadioButton3 = new platform::TRadioButton(jelzes, QStringLiteral("RadioButton3"),
                                              QStringLiteral("Nincs szükség hangjelzésekre"));
    RadioButton4 = new platform::TRadioButton(jelzes, QStringLiteral("RadioButton4"),
                                              QStringLiteral("Alapértelmezett hangjelzéseket kivánom használni"));
    jl->addWidget(RadioButton3);
    jl->addWidget(RadioButton4);
    l->addWidget(jelzes);

    // The grid lists the rows of hang.dbf; the code and name columns are read-only, so only the
    // sound file and the volume can be edited in it.
    DBGrid1 = new platform::TDBGrid(lap, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(Dhang);
    DBGrid1->AddColumn(QStringLiteral("KOD"), QStringLiteral("ssz."), 70)->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("NEV"), QStringLiteral("hang azonosito"), 220)->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("HANGFILE"), QStringLiteral("waw.file"), 200);
    DBGrid1->AddColumn(QStringLiteral("HANGERO"), QStringLiteral("HANGERO"), 70);
    l->addWidget(DBGrid1, 1);

    auto* r = new QGridLayout;
    // A second edit of HANGFILE shows the same field as the grid's third column for the current
    // row.
    Sor(r, QStringLiteral("waw.file"), DBEdit(lap, Dhang, QStringLiteral("HANGFILE")));
    Edit5 = new platform::TEdit(lap, QStringLiteral("Edit5"));
    BitBtn6 = new platform::TBitBtn(lap, QStringLiteral("BitBtn6"), QStringLiteral("<- hangproba"));
    BitBtn7 = new platform::TBitBtn(lap, QStringLiteral("BitBtn7"), QStringLiteral("hangproba "));
    BitBtn8 = new platform::TBitBtn(lap, QStringLiteral("BitBtn8"), QStringLiteral("Hang ok"));
    // Edit5 spans columns 0–1 with the browse-and-play button in column 2 of the same row; the
    // play and "Hang ok" buttons share the next row across all three columns.
    const int n = r->rowCount();
    r->addWidget(Edit5, n, 0, 1, 2);
    r->addWidget(BitBtn6, n, 2);
    auto* gombok = new QHBoxLayout;
    gombok->addWidget(BitBtn7);
    gombok->addWidget(BitBtn8);
    gombok->addStretch();
    r->addLayout(gombok, n + 1, 0, 1, 3);
    l->addLayout(r);
}

void Tregisztracio::SzamlaLap() {
    platform::TTabSheet* lap = Lap(PageControl1, "TabSheet4", QStringLiteral("Számlaformátum"));
    auto* r = new QGridLayout(lap);
    // Adds a checkbox and a memo below the current rows, both bound to Dsystem. The checkbox field
    // is chosen from the memo field: K_SZOVEG gets KELLKESES, and any other (here SZ_SZOVEG) gets
    // KELLSZOVEG. Each widget is placed at the grid's row count at the time it is added, so the
    // memo lands on the row after its checkbox.
    auto bekezdes = [&](const char* memoNev, const QString& mezo, const char* jeloloNev, const QString& felirat) {
        auto* jelolo = new platform::TDBCheckBox(lap, QLatin1String(jeloloNev), felirat);
        jelolo->SetDataSource(Dsystem);
        jelolo->SetDataField(mezo == QLatin1String("K_SZOVEG") ? QStringLiteral("KELLKESES")
                                                               : QStringLiteral("KELLSZOVEG"));
        auto* memo = new platform::TDBMemo(lap, QLatin1String(memoNev));
        memo->SetDataSource(Dsystem);
        memo->SetDataField(mezo);
        // The memo is capped at 48 pixels high, since the note below says the text prints on a
        // single invoice line.
        memo->setMaximumHeight(48);
        r->addWidget(jelolo, r->rowCount(), 0, 1, 3);
        r->addWidget(memo, r->rowCount(), 0, 1, 3);
    };
    bekezdes("DBMemo1", QStringLiteral("K_SZOVEG"), "DBCheckBox1",
             QStringLiteral("Kell késedelmi pótlék figyelmeztetés a számlán."));
    r->addWidget(Cimke(lap, QStringLiteral("A begépelt szöveg egy sorban jelenik meg a számlán. Ne zárja")),
                 r->rowCount(), 0, 1, 3);
    r->addWidget(Cimke(lap, QStringLiteral("Enter billentyüvel. mert a számlán, két  kocka jelenik meg.")),
                 r->rowCount(), 0, 1, 3);
    bekezdes("DBMemo2", QStringLiteral("SZ_SZOVEG"), "DBCheckBox2",
             QStringLiteral("Kell általános megjegyzés a számlán."));
    platform::TDBEdit* peldany = DBEdit(lap, Dsystem, QStringLiteral("PELDANYSZ"));
    peldany->setMaximumWidth(60);
    Sor(r, QStringLiteral("Egy számla nyomtatási példányszáma"), peldany);
    Edit1 = new platform::TEdit(lap, QStringLiteral("Edit1"));
    Edit1->setMaximumWidth(60);
    Sor(r, QStringLiteral("Telephelykód a számlán"), Edit1);
    CheckBox2 = new platform::TCheckBox(lap, QStringLiteral("CheckBox2"),
                                        QStringLiteral("Grafikus számlaformátumot kivánja használni. "));
    // The graphic format checkbox is shown but disabled, so the user cannot change it here.
    CheckBox2->SetEnabled(false);
    r->addWidget(CheckBox2, r->rowCount(), 0, 1, 3);
    auto* leporello = new platform::TDBCheckBox(lap, QStringLiteral("DBCheckBox3"),
                                                QStringLiteral("A számlázás egylapos géppapirra történik."));
    leporello->SetDataSource(Dsystem);
    leporello->SetDataField(QStringLiteral("LEPORELLO"));
    r->addWidget(leporello, r->rowCount(), 0, 1, 3);
    // The sale price multiplier comes from system1.dbf; per the notes below, 1,1 raises the price
    // by 10%, 0,9 lowers it by 10%, and 0 or 1 turns it off.
    platform::TDBEdit* szorzo = DBEdit(lap, Dsystem1, QStringLiteral("SZORZO1"));
    szorzo->setMaximumWidth(120);
    Sor(r, QStringLiteral("Eladási ár szorzó"), szorzo);
    for (const char* megj : {"10% emelés = 1,1 10% csokkentés = 0,9", "Ha 0 vagy 1 akkor kikapcsolva.",
                             "Az eladási egységár automatikusan az utolsó beszerzési árból generálódik"})
        r->addWidget(Cimke(lap, QString::fromUtf8(megj)), r->rowCount(), 0, 1, 3);
    // Rows pack at the top, and column 2, which holds only widgets spanning all three columns,
    // takes the extra width so the captions and the narrow edits keep their size.
    r->setRowStretch(r->rowCount(), 1);
    r->setColumnStretch(2, 1);
}

void Tregisztracio::HalozatLap() {
    platform::TTabSheet* lap = Lap(PageControl1, "TabSheet5", QStringLiteral("Hálózat"));
    auto* r = new QGridLayout(lap);
    // Both paths are fields of the local system.dbf (Dsystem_lok), the table that tells where the
    // central database is.
    platform::TDBEdit* halo = DBEdit(lap, Dsystem_lok, QStringLiteral("NET_UTVONA"));
    // Leaving the central directory edit runs HalozatExit, so the check on the new path happens as
    // soon as focus moves away, not only on saving.
    halo->OnExit = [this](QObject*) { HalozatExit(); };
    r->addWidget(Cimke(lap, QStringLiteral("Hálózati adatbázis helye ( pl: /home/user/vozuze/ )")), 0, 0);
    r->addWidget(halo, 1, 0);
    platform::TDBEdit* helyi = DBEdit(lap, Dsystem_lok, QStringLiteral("LOK_UTVONA"));
    // The local directory is shown read-only and cannot be changed from this page.
    helyi->SetReadOnly(true);
    r->addWidget(Cimke(lap, QStringLiteral("Helyi adatbázis helye")), 2, 0);
    r->addWidget(helyi, 3, 0);
    // A read-only memo holding the installation steps for moving the tables to the server
    // directory.
    auto* memo = new platform::TMemo(lap, QStringLiteral("Memo1"));
    memo->SetLines({QStringLiteral("Beüzemelés: "), QString(),
                    QStringLiteral("Másolja be a telepitett program dbf ,dbt,mdx "),
                    QStringLiteral("kiterjesztésü adatbázis elemeit  a server adatbázist "),
                    QStringLiteral("tartalmazó  könyvtárába, "), QString(),
                    QStringLiteral("Állitsa át a fenti hálózati adatbázis mutatót a server könyvtárra.")});
    memo->SetReadOnly(true);
    r->addWidget(memo, 4, 0);
    r->setRowStretch(4, 1);
}

void Tregisztracio::Szamla2Lap() {
    platform::TTabSheet* lap = Lap(PageControl1, "TabSheet6", QStringLiteral("Számlaformátum II."));
    auto* r = new QGridLayout(lap);
    CheckBox3 =
        new platform::TCheckBox(lap, QStringLiteral("CheckBox3"),
                                QStringLiteral("A Számlán a nettó,bruttó,ÁFA összesen adat kerekitett legyen."));
    r->addWidget(CheckBox3, 0, 0, 1, 2);
    const struct {
        const char *mezo, *felirat;
    } szamlalok[] = {{"SZALLREND", "Rendelés beszállító felé"},
                     {"BESZERZES", "Beszerzés"},
                     {"SZAMLASZAM", "Számlázás"},
                     {"SZALLITO", "Szállítólevél"},
                     {"AJANLAT", "Ajánlat"},
                     {"VEVOREND", "Vevő rendelés"},
                     {"ELOLEG_SZ", "Előleg számla"}};
    // The document counters are shown read-only and 90 pixels wide. Field names are ASCII and go
    // through QLatin1String, while the captions contain accented letters and are decoded with
    // fromUtf8.
    for (const auto& s : szamlalok) {
        platform::TDBEdit* e = DBEdit(lap, Dsystem, QLatin1String(s.mezo));
        e->SetReadOnly(true);
        e->setMaximumWidth(90);
        Sor(r, QString::fromUtf8(s.felirat), e);
    }
    // PdfMappa and PdfHelyett are unbound plain controls, filled in and stored by the dialog's own
    // code rather than by a table component.
    PdfMappa = new platform::TEdit(lap, QStringLiteral("PdfMappa"));
    Sor(r, QStringLiteral("PDF bizonylatok mappája"), PdfMappa);
    PdfHelyett = new platform::TCheckBox(
        lap, QStringLiteral("PdfHelyett"),
        QStringLiteral("A bizonylatok nyomtatója helyett PDF fájlba mentés (nyomtató nélkül mindig így)."));
    r->addWidget(PdfHelyett, r->rowCount(), 0, 1, 3);
    r->setRowStretch(r->rowCount(), 1);
    r->setColumnStretch(2, 1);
}

void Tregisztracio::BetuLap() {
    platform::TTabSheet* lap = Lap(PageControl1, "TabSheet7", QStringLiteral("Nyomt.betü.tip."));
    auto* l = new QVBoxLayout(lap);
    auto* doboz =
        new platform::TGroupBox(lap, QStringLiteral("GroupBox4"), QStringLiteral("Nyomtatási betütipus kiválasztása"));
    auto* r = new QGridLayout(doboz);
    // SZOVEG1 and SZOVEG2 of the local system_plus.dbf are each placed beside their font button:
    // BitBtn9 on row 0, BitBtn10 on row 1.
    r->addWidget(DBEdit(doboz, Dsystem_plus, QStringLiteral("SZOVEG1")), 0, 0);
    r->addWidget(DBEdit(doboz, Dsystem_plus, QStringLiteral("SZOVEG2")), 1, 0);
    BitBtn9 = new platform::TBitBtn(doboz, QStringLiteral("BitBtn9"), QStringLiteral("Képernyő fontok kiválasztása"));
    BitBtn10 =
        new platform::TBitBtn(doboz, QStringLiteral("BitBtn10"), QStringLiteral("Nyomtatási betütipus kiválasztása"));
    r->addWidget(BitBtn9, 0, 1);
    r->addWidget(BitBtn10, 1, 1);
    l->addWidget(doboz);
    // Free notes below the box; the literals contain accented letters, so each one is decoded from
    // UTF-8.
    for (const char* megj :
         {"Ha a listákon nem látható a változás akkor a nyomtató nem képes megjeleniteni a ",
          "beállított betűtipust.  ( A betüméretet nem használja a program. ",
          "Javasolt a járatos betütipusok használata ", "( Times, Helvetica, Century scoolbook, Ariel )"})
        l->addWidget(Cimke(lap, QString::fromUtf8(megj)));
    l->addStretch();
}

}  // namespace app
