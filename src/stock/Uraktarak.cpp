/*
 * A browse-only register window of the warehouses kept in ugyfelek.dbf. AblakLeiras supplies the
 * TTorzsAblak description, and the constructor adds the grid columns and disables adding, changing
 * and deleting. Every filter the window sets includes kRaktarSzuro, so only partner records
 * flagged as warehouses are listed.
 */
#include "stock/Uraktarak.h"

#include "data/torzs_logika.h"

namespace stock {
namespace {

data::TTorzsLeiras AblakLeiras() {
    data::TTorzsLeiras l;
    l.nev = QStringLiteral("Traktarak");
    l.felirat = QStringLiteral("Raktárak ");
    l.tabla = "ugyfelek.dbf";
    l.komponens = QStringLiteral("TzDbfugyfelek");
    l.kereses = {2, 1, {5, nullptr}, {20, nullptr}, true, false};
    l.rendezes1 = {QStringLiteral("Megnevezés"), 1};
    l.rendezes2 = {QStringLiteral("Kódszám"), 2};
    l.alapRendezes = 2;
    l.szuroNevek = {QStringLiteral("Kódszám"), QStringLiteral("Megnevezés")};
    l.szuroMezok = {QStringLiteral("upper(kod)"), QStringLiteral("upper(nev1)")};
    l.hatter = QStringLiteral("kekhatter.png");
    l.panel = false;
    return l;
}

}  // namespace

// The warehouse flag in the partners' layout.
const QString Traktarak::kRaktarSzuro = QStringLiteral("vanvozuze = .t. ");

Traktarak::Traktarak(data::Tadat& adat, data::TRuntime& runtime, QWidget* owner)
    : TTorzsAblak(AblakLeiras(), adat, runtime, owner) {
    DBGrid1->AddColumn(QStringLiteral("KOD"), QStringLiteral("Kód"), 60);
    DBGrid1->AddColumn(QStringLiteral("NEV1"), QStringLiteral("Megnevezés"), 300);
    DBGrid1->AddColumn(QStringLiteral("VAROS"), QStringLiteral("Város"), 140);
    betuk->setToolTip(QStringLiteral("Keresés az elejéről kezdve,"));
    mszuro->setToolTip(QStringLiteral("Betüsor helye a szótöredék kereséshez,"));
    BitBtn2->setToolTip(QStringLiteral(" Kilépés érvénytelen adattal ESC bill,"));
    // Browse only.
    for (auto* m : {Ujtetel1, Modositas1, Torles1}) m->SetEnabled(false);
    DBGrid1->SetReadOnly(true);
    // Enter in the fragment box applies the filter. Setting key to 0 consumes the key so it is not
    // handled further.
    mszuro->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            RaktarSzuroEnter();
        }
    };
    AlapElrendezes();
    resize(720, 560);
}

// The fragment is cleared before the base activation. The warehouse filter is set after it, so it
// is the filter in force when the optional pre-filled search runs.
void Traktarak::Aktivalas() {
    mszuro->SetText({});
    TTorzsAblak::Aktivalas();
    Tabla->SetFilterTo(kRaktarSzuro);
    if (VanElofeltoltes()) betukEnter();
    DBGrid1->SetFocus();
}

void Traktarak::RaktarSzuroEnter() {
    // An ItemIndex of -1 (nothing chosen) counts as the first filter field, the code.
    const int mezo = std::max(0, msturomezonev->ItemIndex());
    const QString resz = data::SzuroKifejezes(mszuro->Text(), Leiras().szuroMezok.value(mezo));
    // An empty expression leaves only the warehouse filter. Otherwise both are combined, e.g.
    // "(part).and. (vanvozuze = .t. )".
    Tabla->SetFilterTo(resz.isEmpty() ? kRaktarSzuro : "(" + resz + ").and. (" + kRaktarSzuro + ")");
}

}  // namespace stock
