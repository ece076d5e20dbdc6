// The stock of one warehouse (Tfalraktar) and of one article in one
// warehouse (Tfalraktar_egycikk), from keszlet.dbf: the lines with a
// positive quantity of the warehouse (and article), with their value, in
// warehouse + article + serial number order; a fragment filter on the
// article number, name or unit narrows them further. "Kilépés érvényes
// adattal" (or a double click) chooses the current line: its article
// number goes into `betuk`; "X" leaves with "XXX".
#pragma once

#include <optional>

#include "dataset/tz_dbf.h"
#include "documents/tetel_sor.h"
#include "platform/controls.h"
#include "platform/data_source.h"
#include "platform/db_grid.h"
#include "platform/form.h"

namespace data {
struct TRuntime;
}

namespace stock {

class Tfalraktar : public platform::TForm {
    Q_OBJECT

public:
    // raktar: the warehouse code; cikkszam: empty for every article.
    Tfalraktar(data::TRuntime& runtime, const QString& raktar, const QString& cikkszam = {}, QWidget* owner = nullptr);
    ~Tfalraktar() override;

    dataset::TTzDbf* TzDbfkeszlet;
    platform::TDataSource* Dkeszlet;
    platform::TDBGrid *DBGrid1, *DBGrid2;
    platform::TEdit *betuk, *mszuro;
    platform::TComboBox* mszuromezo;
    platform::TBitBtn *BitBtn1, *BitBtn2;  // choose, "X"

    void FormActivate();
    void mszuroEnter();
    void betukEnter();
    // The base condition: the warehouse's (and article's) lines in stock.
    QString Alapszuro() const;
    // The key (AVCKGYRSZ) of the line chosen; empty until one is.
    QString Kulcs;

private:
    void Szamitott(platform::TDataSet& ds);
    QString raktar_, cikkszam_;
    data::TRuntime& runtime_;
};

class Tfalraktar_egycikk : public Tfalraktar {
    Q_OBJECT

public:
    Tfalraktar_egycikk(data::TRuntime& runtime, const QString& raktar, const QString& cikkszam,
                       QWidget* owner = nullptr);
};

// The main warehouse's lines of one article as a picker of the piece handed
// over: shown only when keszlet.dbf has a line of "00001" and the article;
// the chosen line, read again by its key; nothing when the article has no
// line or the window was left with "X".
std::optional<documents::TTetelSor> FoRaktarSorValasztas(data::TRuntime& runtime, const QString& cikkszam);

}  // namespace stock
