/*
 * Builds the article-number range dialog and reads its result. The constructor lays out the two
 * number edits with their ">" pickers and name fields, moves focus on Enter, and turns every close
 * other than OK into the cancel marker in the first edit. Each activation resets the range, and
 * Kerdez shows the dialog modally and reports a cancel by comparing the first edit with that
 * marker. Picking goes through CikkValasztas when it is set, otherwise through the resident
 * article master window.
 */
#include "stock/Ucikkszamtolig.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "stock/Ufforaktar.h"

namespace stock {

namespace {

// Kerdez returns false whenever the first edit holds exactly this text.
const QString kMegse = QStringLiteral("XXX");

// The resident article master as the picker.
std::optional<QString> RezidensValasztas(const QString& elotolt, QString& nev) {
    // With no resident master window registered, nothing is picked and both edits stay as they
    // were.
    Tfforaktar* ablak = Tfforaktar::Rezidens();
    if (!ablak) return std::nullopt;
    const std::optional<QString> kod = ablak->Valasztas(elotolt);
    // The name comes from the master table's current record after the choice, trimmed of padding.
    if (kod) nev = ablak->Tabla->FieldByName(QStringLiteral("NEV"))->AsString().trimmed();
    return kod;
}

}  // namespace

Tcikkszamtolig::Tcikkszamtolig(QWidget* owner) : platform::TForm(owner) {
    SetName(QStringLiteral("Tcikkszamtolig"));
    SetCaption(QStringLiteral("Határozza meg a vizsgálandó cikkszámtartományt"));
    Edit1 = new platform::TEdit(this, QStringLiteral("Edit1"));
    Edit2 = new platform::TEdit(this, QStringLiteral("Edit2"));
    Edit3 = new platform::TEdit(this, QStringLiteral("Edit3"));
    Edit4 = new platform::TEdit(this, QStringLiteral("Edit4"));
    for (platform::TEdit* e : {Edit3, Edit4}) {
        e->setReadOnly(true);
        e->setMinimumWidth(260);
    }
    SpeedButton1 = new platform::TBitBtn(this, QStringLiteral("SpeedButton1"), QStringLiteral(">"));
    SpeedButton2 = new platform::TBitBtn(this, QStringLiteral("SpeedButton2"), QStringLiteral(">"));
    for (platform::TBitBtn* b : {SpeedButton1, SpeedButton2}) b->setFixedWidth(32);
    BitBtn1 = new platform::TBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("OK"));
    BitBtn1->SetModalResult(platform::mrOk);
    BitBtn2 = new platform::TBitBtn(this, QStringLiteral("BitBtn2"), QStringLiteral("Mégse"));
    BitBtn2->SetModalResult(platform::mrCancel);

    auto* grid = new QGridLayout;
    grid->addWidget(new platform::TLabel(this, QStringLiteral("Label1"), QStringLiteral("Kezdő ckkszám:")), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(SpeedButton1, 0, 2);
    grid->addWidget(Edit3, 0, 3);
    grid->addWidget(new platform::TLabel(this, QStringLiteral("Label2"), QStringLiteral("Záró cikkszám")), 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(SpeedButton2, 1, 2);
    grid->addWidget(Edit4, 1, 3);
    auto* gombok = new QHBoxLayout;
    gombok->addStretch();
    gombok->addWidget(BitBtn1);
    gombok->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(gombok);

    Edit1->OnKeyPress = [this](QObject*, QChar& key) {
        if (key == QLatin1Char('\r')) Edit2->SetFocus();
    };
    Edit2->OnKeyPress = [this](QObject*, QChar& key) {
        if (key == QLatin1Char('\r')) BitBtn1->SetFocus();
    };
    SpeedButton1->OnClick = [this](QObject*) { SpeedButton1Click(); };
    SpeedButton2->OnClick = [this](QObject*) { SpeedButton2Click(); };
    BitBtn2->OnClick = [this](QObject*) { BitBtn2Click(); };
    OnActivate = [this](platform::TForm&) { FormActivate(); };
    // Runs on every close, so the window's close button ends in the cancel marker just as "Mégse"
    // does, while an OK close keeps the typed range.
    OnClose = [this](platform::TForm&, platform::TCloseAction&) {
        if (ModalResult() != platform::mrOk) Edit1->SetText(kMegse);
    };
}

// Runs on each activation, so a range or names from an earlier showing never carry over.
void Tcikkszamtolig::FormActivate() {
    Edit1->SetText(QStringLiteral("00000"));
    Edit2->SetText(QStringLiteral("99999"));
    Edit3->SetText(QString());
    Edit4->SetText(QString());
    Edit1->SetFocus();
}

void Tcikkszamtolig::Valaszt(platform::TEdit* kod, platform::TEdit* nev) {
    QString nevSzoveg;
    // An injected picker takes precedence over the resident master window.
    const auto valasztas = CikkValasztas ? CikkValasztas : RezidensValasztas;
    // The typed code goes in trimmed as the prefill, and the name is filled only by the picker.
    const std::optional<QString> v = valasztas(kod->Text().trimmed(), nevSzoveg);
    if (!v) return;
    kod->SetText(*v);
    nev->SetText(nevSzoveg);
}

void Tcikkszamtolig::SpeedButton1Click() { Valaszt(Edit1, Edit3); }
void Tcikkszamtolig::SpeedButton2Click() { Valaszt(Edit2, Edit4); }
void Tcikkszamtolig::BitBtn2Click() { Edit1->SetText(kMegse); }

// Both texts are returned even on a cancel, so tol is "XXX" then and the caller must check the
// result first.
bool Tcikkszamtolig::Kerdez(QString& tol, QString& ig) {
    ShowModal();
    tol = Edit1->Text();
    ig = Edit2->Text();
    return tol != kMegse;
}

}  // namespace stock
