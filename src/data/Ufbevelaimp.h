// Tfbevelaimp: the record form of the partners register ("Az ügyfél
// adatai"). Every control edits a field of the register's current record,
// which the register has put into edit state before showing the form.
//
// Enter walks the fields in the order of the form (name, name line 2, ">",
// ZIP, town, address, ... , information, "OK"). Leaving the ZIP field looks
// the town up in varosok.dbf; an unknown ZIP says "Ismeretlen
// irányítószám." and opens the towns register as a picker, as ">" does.
// "OK" posts and closes; "Mégse" and Esc drop the changes, and for a new
// record ("INS") delete the record the register appended for it.
#pragma once

#include <QMap>

#include "data/db_combo.h"
#include "platform/controls.h"
#include "platform/data_source.h"
#include "platform/db_controls.h"
#include "platform/form.h"

namespace data {

class Tadat;
class Tfvarosok;
struct TRuntime;

class Tfbevelaimp : public platform::TForm {
    Q_OBJECT

public:
    Tfbevelaimp(Tadat& adat, TRuntime& runtime, QWidget* owner = nullptr);

    // Binds the controls to the partners register's data source.
    void Kapcsol(platform::TDataSource* ugyfelek);
    // The towns register, the picker of ">" (null: no picker).
    void SetVarosok(Tfvarosok* varosok) { varosok_ = varosok; }
    platform::TDataSource* DataSource() const { return source_; }

    // "INS" for a new record, "MOD" for a change; set by the register.
    QString mod;

    // The edit of a field by its name ("NEV1", "KEDV07", ...), null when
    // the field has a list or a box instead.
    platform::TDBEdit* Mezo(const QString& mezo) const { return edits_.value(mezo); }
    TDBComboBox *DBComboBox1, *DBComboBox2;          // FIZMOD, ARKATEGORI
    platform::TDBMemo *DBMemo1, *DBMemo2;            // INFORMACIO, DATUMSOR
    platform::TDBCheckBox* DBCheckBox1;              // VANVOZUZE
    platform::TBitBtn *BitBtn1, *BitBtn2, *BitBtn3;  // ">", "OK", "Mégse"

    void IrszamExit();    // leaving the ZIP field
    void BitBtn1Click();  // ">": the towns register as a picker
    void OKClick();
    // The order Enter walks.
    QList<QWidget*> EnterSorrend() const;

private:
    platform::TDBEdit* Edit(QWidget* parent, const QString& mezo, int hossz = 0);
    QWidget* AlapAdatok();
    QWidget* Kedvezmenyek();
    QWidget* SorozatSzamlazas();
    QWidget* Egyenlegek();
    void FormClose();
    void VarosBeiras(const QString& irszam, const QString& varos);
    // The towns register as a picker; true when a town was chosen.
    bool VarosValasztas();
    void UjVaros();

    Tadat& adat_;
    TRuntime& runtime_;
    platform::TDataSource* source_ = nullptr;
    Tfvarosok* varosok_ = nullptr;
    QMap<QString, platform::TDBEdit*> edits_;
    QList<QWidget*> kotott_;  // every data-aware control
};

}  // namespace data
