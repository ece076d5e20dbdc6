/*
 * Builds the partner record dialog from three column blocks above an OK/Cancel row. Every
 * data-aware control is collected in kotott_ so that Kapcsol can bind them all to one data source,
 * and edits are also indexed by field name in edits_, which Mezo reads. Leaving the ZIP edit looks
 * the code up in the towns table held by adat_ and writes the town. Otherwise it offers the picker
 * given by SetVarosok. OK posts and records a new ZIP–town pair, while any other close cancels,
 * and in "INS" mode deletes the current record. Until Kapcsol has run, source_ is null and the
 * ZIP, picker and closing steps return early.
 */
#include "data/Ufbevelaimp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "data/Uadat.h"
#include "data/Uvarosok.h"
#include "data/enter_lanc.h"
#include "data/runtime.h"
#include "platform/containers.h"
#include "platform/dataset.h"
#include "platform/field.h"

namespace data {
namespace {

// An edit that takes at most `hossz` typed characters, whatever the width
// of its field (the name lines and the address are edited shorter).
class TKorlatosDBEdit : public platform::TDBEdit {
public:
    TKorlatosDBEdit(QWidget* parent, const QString& name, int hossz) : TDBEdit(parent, name), hossz_(hossz) {}

protected:
    // The length check works on the text as it would be after the key: current length, minus the
    // selection the key replaces, plus the typed text. With hossz 30 and 30 characters, 2 of them
    // selected, a letter gives 29 and passes. With nothing selected it gives 31 and the key is
    // swallowed.
    void keyPressEvent(QKeyEvent* event) override {
        const QString t = event->text();
        // Only printable text without Ctrl or Alt is counted, so Backspace, arrows and shortcuts
        // go straight to the base edit.
        const bool gepel =
            !t.isEmpty() && t[0].isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // Accepting the event stops the key here, without passing it on to the base edit.
        if (gepel && text().size() - selectedText().size() + t.size() > hossz_) return event->accept();
        TDBEdit::keyPressEvent(event);
    }

private:
    int hossz_;
};

platform::TLabel* Cimke(QWidget* parent, const QString& szoveg) { return new platform::TLabel(parent, {}, szoveg); }

}  // namespace

Tfbevelaimp::Tfbevelaimp(Tadat& adat, TRuntime& runtime, QWidget* owner)
    : platform::TForm(owner), adat_(adat), runtime_(runtime) {
    SetName(QStringLiteral("Tfbevelaimp"));
    SetCaption(QStringLiteral("Az ügyfél adatai"));
    auto* gyoker = new QVBoxLayout(this);
    auto* oszlopok = new QHBoxLayout;
    // Stretch factors 4, 3 and 2 share the width among the basic data, the middle column and the
    // discounts.
    oszlopok->addWidget(AlapAdatok(), 4);
    auto* kozep = new QVBoxLayout;
    kozep->addWidget(Cimke(this, QStringLiteral("Ügyfélhez rendelt információ")));
    DBMemo1 = new platform::TDBMemo(this, QStringLiteral("DBMemo1"));
    DBMemo1->SetDataField(QStringLiteral("INFORMACIO"));
    kotott_ << DBMemo1;
    kozep->addWidget(DBMemo1, 1);
    kozep->addWidget(SorozatSzamlazas());
    kozep->addWidget(Egyenlegek());
    oszlopok->addLayout(kozep, 3);
    oszlopok->addWidget(Kedvezmenyek(), 2);
    gyoker->addLayout(oszlopok, 1);

    BitBtn2 = new platform::TBitBtn(this, QStringLiteral("BitBtn2"), QStringLiteral("OK"));
    BitBtn3 = new platform::TBitBtn(this, QStringLiteral("BitBtn3"), QStringLiteral("Mégse"));
    // Cancel closes through its modal result. OK has none and gets mrOk from OKClick only after
    // posting.
    BitBtn3->SetModalResult(platform::mrCancel);
    BitBtn3->setShortcut(QKeySequence(Qt::Key_Escape));
    auto* gombok = new QHBoxLayout;
    gombok->addStretch();
    gombok->addWidget(BitBtn2);
    gombok->addWidget(BitBtn3);
    gyoker->addLayout(gombok);

    // BitBtn1 and the IRSZAM edit exist only after AlapAdatok has run above, so these hook-ups
    // must stay below the layout calls.
    BitBtn1->OnClick = [this](QObject*) { BitBtn1Click(); };
    BitBtn2->OnClick = [this](QObject*) { OKClick(); };
    Mezo(QStringLiteral("IRSZAM"))->OnExit = [this](QObject*) { IrszamExit(); };
    OnClose = [this](platform::TForm&, platform::TCloseAction&) { FormClose(); };
    (new TEnterLanc(this))->Beallit(EnterSorrend());
    // Each show starts typing in NEV1, the first entry of the chain, because KOD takes no focus.
    OnShow = [this](platform::TForm&) { EnterSorrend().first()->setFocus(Qt::OtherFocusReason); };
    resize(1000, 700);
}

// Names run DBEdit1, DBEdit2 and so on, in creation order, so KOD is DBEdit1 and NEV1 is DBEdit2.
// A field added twice does not grow edits_; the map keeps only the later edit, and both get the
// same name. hossz 0 gives a plain edit, and any positive value gives the limited one.
platform::TDBEdit* Tfbevelaimp::Edit(QWidget* parent, const QString& mezo, int hossz) {
    const QString nev = QStringLiteral("DBEdit%1").arg(edits_.size() + 1);
    platform::TDBEdit* e = hossz > 0 ? new TKorlatosDBEdit(parent, nev, hossz) : new platform::TDBEdit(parent, nev);
    e->SetDataField(mezo);
    edits_.insert(mezo, e);
    kotott_ << e;
    return e;
}

QWidget* Tfbevelaimp::AlapAdatok() {
    auto* doboz = new platform::TGroupBox(this, QStringLiteral("GroupBox1"));
    auto* r = new QGridLayout(doboz);
    // Each call opens a new row: label in column 0 and widget across columns 1–2. Column 2 is
    // otherwise used only by the ">" button.
    auto sor = [&](const QString& felirat, QWidget* w) {
        const int n = r->rowCount();
        r->addWidget(Cimke(doboz, felirat), n, 0);
        r->addWidget(w, n, 1, 1, 2);
    };
    platform::TDBEdit* kod = Edit(doboz, QStringLiteral("KOD"));
    kod->SetReadOnly(true);
    kod->setFocusPolicy(Qt::NoFocus);  // typing starts in the name
    sor(QStringLiteral("ssz"), kod);
    sor(QStringLiteral("Cégh neve"), Edit(doboz, QStringLiteral("NEV1"), 30));
    sor(QStringLiteral("név folytatása"), Edit(doboz, QStringLiteral("NEV2"), 30));
    // The ZIP row is built by hand, because its edit takes only column 1 and leaves column 2 for
    // the button.
    const int irsz = r->rowCount();
    r->addWidget(Cimke(doboz, QStringLiteral("Irányitószám")), irsz, 0);
    r->addWidget(Edit(doboz, QStringLiteral("IRSZAM")), irsz, 1);
    // Created after its field: Tab reaches the ZIP first, then the button.
    BitBtn1 = new platform::TBitBtn(doboz, QStringLiteral("BitBtn1"), QStringLiteral(">"));
    BitBtn1->setMaximumWidth(32);
    r->addWidget(BitBtn1, irsz, 2);
    sor(QStringLiteral("település neve"), Edit(doboz, QStringLiteral("VAROS")));
    sor(QStringLiteral("Cim"), Edit(doboz, QStringLiteral("CIM"), 25));
    sor(QStringLiteral("Telefon"), Edit(doboz, QStringLiteral("TELEFON")));
    sor(QStringLiteral("Telefax"), Edit(doboz, QStringLiteral("TELEFAX")));
    sor(QStringLiteral("Távolság"), Edit(doboz, QStringLiteral("TAVOLSAG")));
    sor(QStringLiteral("Fizető eszköz ( HUF)"), Edit(doboz, QStringLiteral("VALUTAKOD")));
    sor(QStringLiteral("Adószám"), Edit(doboz, QStringLiteral("ADOSZAM")));
    DBComboBox1 = new TDBComboBox(doboz, QStringLiteral("DBComboBox1"));
    DBComboBox1->SetDataField(QStringLiteral("FIZMOD"));
    DBComboBox1->SetItems({QStringLiteral("Készpénz"), QStringLiteral("Átutalás"), QStringLiteral("Csekk")});
    kotott_ << DBComboBox1;
    sor(QStringLiteral("Jellemző fizetési mód"), DBComboBox1);
    sor(QStringLiteral("Pénzintézet"), Edit(doboz, QStringLiteral("PENZ_INTEZ")));
    sor(QStringLiteral("Számlaszám"), Edit(doboz, QStringLiteral("SZAMLASZAM")));
    sor(QStringLiteral("Átutalás esetén a napok száma"), Edit(doboz, QStringLiteral("ATUT_HAT")));
    sor(QStringLiteral("Kedvezmény %"), Edit(doboz, QStringLiteral("KEDVEZMENY")));
    sor(QStringLiteral("Vállalkozói ig.száma"), Edit(doboz, QStringLiteral("VIGSZAM")));
    sor(QStringLiteral("Kod2"), Edit(doboz, QStringLiteral("SGKOD")));
    DBComboBox2 = new TDBComboBox(doboz, QStringLiteral("DBComboBox2"));
    DBComboBox2->SetDataField(QStringLiteral("ARKATEGORI"));
    DBComboBox2->SetItems({QStringLiteral("1, Kisker ár"), QStringLiteral("2, Veduded ár 1"),
                           QStringLiteral("3, Veduded ár 2"), QStringLiteral("4, Veduded ár 3"),
                           QStringLiteral("5, Veduded ár 4"), QStringLiteral("6, Utolsó beszerzési ár")});
    kotott_ << DBComboBox2;
    sor(QStringLiteral("Eladási ár tipus"), DBComboBox2);
    DBCheckBox1 =
        new platform::TDBCheckBox(doboz, QStringLiteral("DBCheckBox1"), QStringLiteral("Rendelkezik alraktárral"));
    DBCheckBox1->SetDataField(QStringLiteral("VANVOZUZE"));
    kotott_ << DBCheckBox1;
    r->addWidget(DBCheckBox1, r->rowCount(), 1, 1, 2);
    // Stretch on the first unused row keeps the fields packed at the top of the box.
    r->setRowStretch(r->rowCount(), 1);
    return doboz;
}

QWidget* Tfbevelaimp::Kedvezmenyek() {
    auto* doboz = new platform::TGroupBox(this, QStringLiteral("GroupBox2"), QStringLiteral("Kedv %"));
    auto* r = new QGridLayout(doboz);
    for (int i = 1; i <= 25; ++i) {
        const QString szam = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        // The 25 edits fill two columns of 13 rows: row (i-1) % 13, column pair (i-1) / 13 * 2. i
        // = 14 gives row 0, columns 2–3, and i = 25 gives row 11.
        const int sor = (i - 1) % 13, oszlop = (i - 1) / 13 * 2;
        r->addWidget(Cimke(doboz, szam), sor, oszlop);
        // Field names are KEDV01 to KEDV25.
        platform::TDBEdit* e = Edit(doboz, QStringLiteral("KEDV") + szam);
        e->setMaximumWidth(70);
        r->addWidget(e, sor, oszlop + 1);
    }
    // Row 13 is the first row past the grid.
    r->setRowStretch(13, 1);
    return doboz;
}

QWidget* Tfbevelaimp::SorozatSzamlazas() {
    auto* doboz = new platform::TGroupBox(this, QStringLiteral("GroupBox3"),
                                          QStringLiteral("Rendszeres (sorozat ) számlázás adatai"));
    auto* r = new QGridLayout(doboz);
    auto sor = [&](const QString& felirat, const QString& mezo) {
        const int n = r->rowCount();
        r->addWidget(Cimke(doboz, felirat), n, 0);
        r->addWidget(Edit(doboz, mezo), n, 1);
    };
    sor(QStringLiteral("Referencia"), QStringLiteral("MINTA_SZ"));
    // The hint takes a row of its own, under the MINTA_SZ edit in column 1.
    r->addWidget(Cimke(doboz, QStringLiteral("ajánlati bizonylatszám")), r->rowCount(), 1);
    sor(QStringLiteral("Számlázandó összeg"), QStringLiteral("SZ_OSSZEG"));
    sor(QStringLiteral("Ut. számlázás napja"), QStringLiteral("SZAMLAZAND"));
    sor(QStringLiteral("Utolsó számla"), QStringLiteral("AKT_SSZ"));
    DBMemo2 = new platform::TDBMemo(doboz, QStringLiteral("DBMemo2"));
    DBMemo2->SetDataField(QStringLiteral("DATUMSOR"));
    DBMemo2->setMaximumHeight(60);
    kotott_ << DBMemo2;
    r->addWidget(DBMemo2, r->rowCount(), 0, 1, 2);
    r->setColumnStretch(1, 1);
    return doboz;
}

QWidget* Tfbevelaimp::Egyenlegek() {
    auto* doboz = new platform::TGroupBox(this, QStringLiteral("GroupBox4"));
    auto* r = new QGridLayout(doboz);
    const QStringList feliratok = {QStringLiteral("Eddigi vásárlások"), QStringLiteral("Pillanatnyi tartozás"),
                                   QStringLiteral("Jelzendő  tartozás"), QStringLiteral("Letiltó  tartozás")};
    const QStringList mezok = {QStringLiteral("ELADOTT"), QStringLiteral("TARTOZAS"), QStringLiteral("F_TARTOZAS"),
                               QStringLiteral("T_TARTOZAS")};
    // Captions and fields are paired by index.
    for (int i = 0; i < 4; ++i) {
        r->addWidget(Cimke(doboz, feliratok[i]), i, 0);
        r->addWidget(Edit(doboz, mezok[i]), i, 1);
    }
    return doboz;
}

QList<QWidget*> Tfbevelaimp::EnterSorrend() const {
    // VALUTAKOD, the price-type combo, the sub-store box, and the series, balance and discount
    // blocks are left out of the Enter walk.
    QList<QWidget*> lanc;
    // Enter goes from field to field: the ">" button is left to Tab and the
    // mouse, so that what is typed after the name lands in the ZIP.
    for (const char* mezo : {"NEV1", "NEV2"}) lanc << Mezo(QLatin1String(mezo));
    for (const char* mezo : {"IRSZAM", "VAROS", "CIM", "TELEFON", "TELEFAX", "TAVOLSAG", "ADOSZAM"})
        lanc << Mezo(QLatin1String(mezo));
    lanc << DBComboBox1;
    for (const char* mezo : {"PENZ_INTEZ", "SZAMLASZAM", "ATUT_HAT", "KEDVEZMENY", "VIGSZAM", "SGKOD"})
        lanc << Mezo(QLatin1String(mezo));
    lanc << DBMemo1 << BitBtn2;
    return lanc;
}

void Tfbevelaimp::Kapcsol(platform::TDataSource* ugyfelek) {
    // Binding to null, as Tfugyfelek's destructor does, unbinds every control. Controls that are
    // not TFieldControl are skipped by the cast.
    source_ = ugyfelek;
    for (QWidget* w : kotott_)
        if (auto* c = dynamic_cast<platform::TFieldControl*>(w)) c->SetDataSource(ugyfelek);
}

// ---- ZIP and town ---------------------------------------------------------------

void Tfbevelaimp::VarosBeiras(const QString& irszam, const QString& varos) {
    // The dataset is switched to edit only from browse state. In insert or edit state the values
    // are written as it stands.
    platform::TDataSet* t = source_ ? source_->DataSet() : nullptr;
    if (!t) return;
    if (t->State() == platform::dsBrowse) t->Edit();
    t->FieldByName(QStringLiteral("IRSZAM"))->SetAsString(irszam);
    t->FieldByName(QStringLiteral("VAROS"))->SetAsString(varos);
}

void Tfbevelaimp::IrszamExit() {
    const QString irszam = Mezo(QStringLiteral("IRSZAM"))->Text().trimmed();
    if (irszam.isEmpty() || !source_ || !source_->DataSet()) return;
    dataset::TTzDbf& varosok = *adat_.Tvarosok;
    // The table is closed again only if this method opened it, so a table someone else had opened
    // stays open.
    const bool nyitva = varosok.Active();
    if (!nyitva) varosok.Open();
    // The ZIP is searched under tag 2, the same order UjVaros checks before appending.
    varosok.SetOrderTo(2);
    const bool van = varosok.FindExact(irszam);
    // Name and emptiness are read before the Close below, while the found record is still
    // reachable.
    const QString nev = van ? varosok.FieldByName(QStringLiteral("NEV"))->AsString() : QString();
    const bool ures = varosok.IsEmpty();
    if (!nyitva) varosok.Close();
    if (van) return VarosBeiras(irszam, nev);
    platform::ShowMessage(QStringLiteral("Ismeretlen irányítószám."));
    // An empty register has nothing to choose from. Left without a choice,
    // the ZIP stays as typed and OK adds it with the town typed beside it.
    if (!ures && VarosValasztas()) return;
    // With no choice made, the trimmed ZIP is written back and the record is left in edit state
    // for OK to post. For example, " 1234 " is stored as "1234".
    platform::TDataSet* t = source_->DataSet();
    if (t->State() == platform::dsBrowse) t->Edit();
    t->FieldByName(QStringLiteral("IRSZAM"))->SetAsString(irszam);
}

// A ZIP the towns register does not know yet is added with the town typed
// for it, as the user typed both.
void Tfbevelaimp::UjVaros() {
    platform::TDataSet* t = source_ ? source_->DataSet() : nullptr;
    if (!t) return;
    const QString irszam = t->FieldByName(QStringLiteral("IRSZAM"))->AsString().trimmed();
    const QString varos = t->FieldByName(QStringLiteral("VAROS"))->AsString().trimmed();
    // Only ZIPs of at most four characters with a non-blank town are added. "12345" is skipped.
    if (irszam.isEmpty() || varos.isEmpty() || irszam.size() > 4) return;
    dataset::TTzDbf& varosok = *adat_.Tvarosok;
    const bool nyitva = varosok.Active();
    if (!nyitva) varosok.Open();
    varosok.SetOrderTo(2);
    // A ZIP already present is not appended again.
    if (!varosok.FindExact(irszam)) {
        varosok.Append();
        varosok.FieldByName(QStringLiteral("KOD"))->SetAsString(irszam);
        varosok.FieldByName(QStringLiteral("NEV"))->SetAsString(varos);
        varosok.Post();
    }
    if (!nyitva) varosok.Close();
}

void Tfbevelaimp::BitBtn1Click() { VarosValasztas(); }

bool Tfbevelaimp::VarosValasztas() {
    // Without a picker or a bound source it reports no choice, so IrszamExit keeps the typed ZIP.
    if (!varosok_ || !source_ || !source_->DataSet()) return false;
    varosok_->betuk->SetText(Mezo(QStringLiteral("IRSZAM"))->Text().trimmed());
    varosok_->ShowModal();
    // "XXX" left in betuk after the picker closes is taken as no choice. Otherwise the picker's
    // current record is used.
    if (varosok_->betuk->Text() == QLatin1String("XXX")) return false;
    VarosBeiras(varosok_->Tabla->FieldByName(QStringLiteral("KOD"))->AsString(),
                varosok_->Tabla->FieldByName(QStringLiteral("NEV"))->AsString());
    return true;
}

// ---- closing -------------------------------------------------------------------

void Tfbevelaimp::OKClick() {
    if (platform::TDataSet* t = source_ ? source_->DataSet() : nullptr) {
        // Posting only from edit or insert state. UjVaros then reads the posted ZIP and town.
        if (t->State() == platform::dsEdit || t->State() == platform::dsInsert) t->Post();
        UjVaros();
    }
    // Set last, so FormClose sees mrOk and keeps the record.
    SetModalResult(platform::mrOk);
}

void Tfbevelaimp::FormClose() {
    platform::TDataSet* t = source_ ? source_->DataSet() : nullptr;
    if (!t || ModalResult() == platform::mrOk) return;
    t->Cancel();
    // In "INS" mode the current record is deleted after Cancel, unless the table is empty.
    if (mod == QLatin1String("INS") && !t->IsEmpty()) t->Delete();
}

}  // namespace data
