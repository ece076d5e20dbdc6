/*
 * Builds the stock-check window and runs the recount and the repair when its button is pressed.
 * The constructor lays out a label, the progress bar, the read-only report memo and two buttons,
 * and connects the button handlers. SzamolClick calls KeszletEllenorzes with Halad as its progress
 * callback and writes the outcome into the report. It keeps that result in szamlalas_, which
 * Szamlalas() returns afterwards. Only when the count succeeded, some articles differ and the user
 * answers yes does it build a KeszletKonyvelo from the run-time central directory and price
 * multiplier, hand the differences to KeszletJavitas and append that outcome to the same report.
 */
#include "stock/Ukeszletjav.h"
#include "platform/questions.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/runtime.h"
#include "engine/latin2.h"
#include "platform/dialogs.h"
#include "stock/Ufforaktar.h"

namespace stock {
namespace {

// Quantities always show two fixed decimals, so 3 is written as "3.00".
QString Szam(double v) { return QString::number(v, 'f', 2); }
// Texts from the tables are Latin-2 and are converted to UTF-8 before Qt takes them.
QString U(const std::string& latin2) { return QString::fromStdString(engine::latin2ToUtf8(latin2)); }

}  // namespace

Tkeszletjav::Tkeszletjav(data::TRuntime& runtime, QWidget* owner) : platform::TForm(owner), runtime_(runtime) {
    SetName(QStringLiteral("Tkeszletjav"));
    SetCaption(QStringLiteral("Főraktár készletének pontosítása a bizonyatok alapján."));
    auto* fo = new QVBoxLayout(this);
    fo->addWidget(new platform::TLabel(
        this, {}, QStringLiteral("A cikkek mennyiségét a tárolt bizonylatokból számolja újra.")));
    gauge1 = new QProgressBar(this);
    gauge1->setObjectName(QStringLiteral("gauge1"));
    gauge1->setRange(0, 100);
    gauge1->setValue(0);
    fo->addWidget(gauge1);
    Jelentes = new platform::TMemo(this, QStringLiteral("Jelentes"));
    Jelentes->setReadOnly(true);
    fo->addWidget(Jelentes, 1);
    auto* gombok = new QHBoxLayout;
    Szamol = new platform::TBitBtn(this, QStringLiteral("Szamol"), QStringLiteral("Számold át !"));
    BitBtnOK = new platform::TBitBtn(this, QStringLiteral("BitBtnOK"), QStringLiteral("OK"));
    gombok->addStretch();
    gombok->addWidget(Szamol);
    gombok->addWidget(BitBtnOK);
    fo->addLayout(gombok);
    Szamol->OnClick = [this](QObject*) { SzamolClick(); };
    BitBtnOK->OnClick = [this](QObject*) { SetModalResult(platform::mrOk); };
    resize(640, 480);
}

// Called from inside the long count and repair, so the bar would not redraw on its own. The events
// are processed with user input excluded, so clicks and keys are not handled in the middle of a
// run.
void Tkeszletjav::Halad(int p) {
    gauge1->setValue(p);
    gauge1->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tkeszletjav::SzamolClick() {
    engine::Engine& e = engine::Engine::global();
    const std::string dir = runtime_.netUtvona.toStdString();
    // Disabled for the whole run so a second count cannot start inside processEvents. It is
    // enabled again at the end, whatever the outcome.
    Szamol->setEnabled(false);
    Jelentes->clear();
    // The bar shows how far the count got and stays full once it is done.
    gauge1->setValue(0);
    // Stored in the member so Szamlalas() can give it out after the click, and so the repair below
    // works on this same difference list.
    szamlalas_ = KeszletEllenorzes(e, dir, [this](int p) { Halad(p); });
    QStringList sorok;
    // When the documents cannot be read, the report holds only the error and the repair question
    // is never asked.
    if (!szamlalas_.rendben) {
        sorok << QStringLiteral("A bizonylatok nem olvashatók: ") + U(szamlalas_.hiba);
    } else {
        sorok << QStringLiteral("%1 cikk, %2 bizonylattétel átszámolva.").arg(szamlalas_.cikkek).arg(szamlalas_.tetelek);
        if (szamlalas_.elteresek.empty()) {
            sorok << QStringLiteral("Minden cikk készlete egyezik a bizonylatokkal; nincs mit javítani.");
        } else {
            sorok << QStringLiteral("Eltérő készletű cikkek (tárolt → számolt):");
            for (const KeszletElteres& c : szamlalas_.elteresek)
                sorok << QStringLiteral("%1  %2:  %3 → %4")
                             .arg(U(c.cikkszam), U(c.nev), Szam(c.keszlet), Szam(c.szamolt));
        }
    }
    Jelentes->setPlainText(sorok.join(QLatin1Char('\n')));
    // The question is asked only when the count succeeded and found differences, because && stops
    // at the first false operand. Its default answer is No.
    if (szamlalas_.rendben && !szamlalas_.elteresek.empty() &&
        platform::AskYesNoDefaultNo(QStringLiteral("%1 cikk készlete eltér a bizonylatoktól. Javítja a készletüket?")
                               .arg(szamlalas_.elteresek.size()))) {
        KonyvelesiBeallitas b;
        b.kozpontiDir = dir;
        b.szorzo = runtime_.szorzo1;
        KeszletKonyvelo k(e, b);
        // The repair takes the differences just counted rather than recounting, and it reports
        // progress through the same bar.
        const KeszletJavitasEredmeny j = KeszletJavitas(k, szamlalas_.elteresek, [this](int p) { Halad(p); });
        sorok << QStringLiteral("Javítva: %1 cikk.").arg(j.javitva);
        if (!j.kihagyva.empty()) {
            QStringList kihagyott;
            for (const std::string& c : j.kihagyva) kihagyott << U(c);
            sorok << QStringLiteral("Közben más munkahely módosította vagy zárolta, ezért nem javított: ") +
                         kihagyott.join(QStringLiteral(", ")) + QStringLiteral(" (futtassa újra az ellenőrzést).");
        }
        // sorok only grew, so the whole report is rewritten with the counting lines followed by
        // the repair lines.
        Jelentes->setPlainText(sorok.join(QLatin1Char('\n')));
        // If a resident main-warehouse window exists and its table is open, its table is refreshed
        // so it shows the repaired quantities.
        if (Tfforaktar* f = Tfforaktar::Rezidens(); f && f->Tabla->Active()) f->Tabla->Refresh();
    }
    Szamol->setEnabled(true);
    // Shown on every path, including a read failure and a declined repair.
    platform::ShowMessage(QStringLiteral("Az adatok ellenőrzése befejeződött."));
}

}  // namespace stock
