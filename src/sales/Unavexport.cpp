/*
 * Defines the NAV export dialog and the list button that drives it. The button's click runs
 * NavExport, which reads the highlighted invoice number and shows Tnavexport modally. It then
 * builds the export targets either from that single invoice or from the engine's list of invoices
 * issued between the two dates, and writes them into the chosen folder with nav::ExportInvoices.
 * The folder is kept in a function-local static and offered again for the rest of the process. A
 * closing message reports how many invoices were written and each problem returned.
 */
#include "sales/Unavexport.h"

#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/runtime.h"
#include "documents/bizonylat_lista.h"
#include "engine/engine.h"
#include "nav/export/folder_export.h"
#include "platform/dialogs.h"
#include "platform/field.h"
#include "platform/format_text.h"

namespace sales {
namespace {

// The folder and the period of the last export, offered again.
QString& UtolsoMappa() {
    // Initialised once, on the first call, to a folder under the home directory. NavExport
    // overwrites it after a non-empty folder is confirmed.
    static QString mappa = QDir::homePath() + QStringLiteral("/nav-adatexport");
    return mappa;
}

// Formats a date as yyyyMMdd text for the engine's period query.
std::string Tarolt(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")).toStdString(); }

}  // namespace

Tnavexport::Tnavexport(const QString& kod, QWidget* owner) : platform::TForm(owner) {
    SetName(QStringLiteral("Tnavexport"));
    SetCaption(QStringLiteral("NAV adatexport (Online Számla 3.0 számlaadatok)"));
    // With no highlighted invoice, this option is shown disabled and the period option is checked
    // instead.
    Kijelolt = new platform::TRadioButton(this, QStringLiteral("Kijelolt"),
                                          kod.isEmpty() ? QStringLiteral("A kijelölt számla (nincs kijelölve)")
                                                        : QStringLiteral("A kijelölt számla: %1").arg(kod));
    Idoszak = new platform::TRadioButton(this, QStringLiteral("Idoszak"),
                                         QStringLiteral("Az időszakban kiállított számlák és előlegszámlák:"));
    const QDate ma = QDate::currentDate();
    datumtol = new platform::TEdit(this, QStringLiteral("datumtol"));
    // The period defaults to the first day of the current month through today.
    datumtol->SetText(platform::DateToStr(QDate(ma.year(), ma.month(), 1)));
    datumig = new platform::TEdit(this, QStringLiteral("datumig"));
    datumig->SetText(platform::DateToStr(ma));
    mappa = new platform::TEdit(this, QStringLiteral("mappa"));
    mappa->SetText(UtolsoMappa());
    mappa->setMinimumWidth(360);
    BitBtn1 = new platform::TBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Exportálás"));
    BitBtn1->SetModalResult(platform::mrOk);
    BitBtn2 = new platform::TBitBtn(this, QStringLiteral("BitBtn2"), QStringLiteral("Mégse"));
    BitBtn2->SetModalResult(platform::mrCancel);
    Kijelolt->setEnabled(!kod.isEmpty());
    (kod.isEmpty() ? Idoszak : Kijelolt)->SetChecked(true);

    auto* grid = new QGridLayout;
    grid->addWidget(Kijelolt, 0, 0, 1, 4);
    grid->addWidget(Idoszak, 1, 0, 1, 4);
    grid->addWidget(new platform::TLabel(this, QStringLiteral("Label1"), QStringLiteral("Kezdő dátum:")), 2, 0);
    grid->addWidget(datumtol, 2, 1);
    grid->addWidget(new platform::TLabel(this, QStringLiteral("Label2"), QStringLiteral("Záró dátum:")), 2, 2);
    grid->addWidget(datumig, 2, 3);
    grid->addWidget(new platform::TLabel(this, QStringLiteral("Label3"), QStringLiteral("Mappa:")), 3, 0);
    grid->addWidget(mappa, 3, 1, 1, 3);
    auto* gombok = new QHBoxLayout;
    gombok->addStretch();
    gombok->addWidget(BitBtn1);
    gombok->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(new platform::TLabel(
        this, QStringLiteral("Label4"),
        QStringLiteral("Számlánként egy XML fájl készül (a neve a számlaszám), és a mappa manifest.csv\n"
                       "jegyzéke megadja mindegyik műveletét (CREATE vagy STORNO).")));
    layout->addLayout(gombok);
    // Typing a date chooses the period.
    for (platform::TEdit* d : {datumtol, datumig})
        d->OnChange = [this, d](QObject*) {
            // Only a change made while the edit has focus, that is, typed by the user, switches
            // the choice to the period.
            if (d->hasFocus()) Idoszak->SetChecked(true);
        };
}

platform::TBitBtn* NavExportGomb(documents::TBizonylatLista& lista, data::TRuntime& rt, const char* header) {
    auto* b = new platform::TBitBtn(&lista, QStringLiteral("BitBtnNav"), QStringLiteral("NAV adatexport"));
    b->setToolTip(QStringLiteral("A számla (vagy egy időszak számláinak) adatai a NAV Online Számla XML formájában."));
    // The handler captures lista and rt by reference and keeps header as a raw pointer. The
    // callers shown pass string literals for header, and all three must outlive the button.
    b->OnClick = [&lista, &rt, header](QObject*) { platform::SafeCall([&] { NavExport(lista, rt, header); }); };
    return b;
}

void NavExport(documents::TBizonylatLista& lista, data::TRuntime& rt, const char* header) {
    QString kod;
    // Uses the trimmed KOD of the highlighted header. It stays empty when the header set has no
    // rows.
    if (!lista.Fej.IsEmpty()) kod = lista.Fej.FieldByName(QStringLiteral("KOD"))->AsString().trimmed();
    Tnavexport ablak(kod, &lista);
    // Any result other than "Exportálás" ends here, and the folder is not remembered.
    if (ablak.ShowModal() != platform::mrOk) return;
    const QString mappa = ablak.mappa->Text().trimmed();
    if (mappa.isEmpty()) {
        platform::ShowMessage(QStringLiteral("Adja meg a mappát, ahová az adatok kerüljenek."));
        return;
    }
    UtolsoMappa() = mappa;
    engine::Engine& e = engine::Engine::global();
    const std::string dir = rt.netUtvona.toStdString();
    std::vector<nav::ExportTarget> mit;
    // A single invoice is exported only when its option is checked and a number exists. Otherwise
    // the period branch runs.
    if (ablak.Kijelolt->Checked() && !kod.isEmpty()) {
        mit.push_back({header, kod.toStdString()});
    } else {
        QDate tol, ig;
        // If either date fails to parse, the function stops with a message before any query.
        if (!platform::TryStrToDate(ablak.datumtol->Text(), tol) || !platform::TryStrToDate(ablak.datumig->Text(), ig)) {
            platform::ShowMessage(QStringLiteral("Hibás a kezdő vagy a záró dátum."));
            return;
        }
        // rt.netUtvona serves as the data directory for both engine calls.
        mit = nav::InvoicesIssuedBetween(e, dir, Tarolt(tol), Tarolt(ig));
        if (mit.empty()) {
            platform::ShowMessage(QStringLiteral("Az időszakban nincs kiállított számla."));
            return;
        }
    }
    const nav::ExportOutcome x = nav::ExportInvoices(e, dir, mit, mappa.toStdString());
    QString uzenet;
    // For example, three files written and one problem give the count line, a blank line, "Nem
    // készült fájl:" and one dash line. If both lists are empty, an empty message is shown.
    if (!x.written.empty())
        uzenet = QStringLiteral("%1 számla NAV-adatai elkészültek a(z) %2 mappában.").arg(x.written.size()).arg(mappa);
    if (!x.problems.empty()) {
        if (!uzenet.isEmpty()) uzenet += QStringLiteral("\n\n");
        uzenet += QStringLiteral("Nem készült fájl:");
        for (const std::string& p : x.problems) uzenet += QStringLiteral("\n- ") + QString::fromStdString(p);
    }
    platform::ShowMessage(uzenet);
}

}  // namespace sales
