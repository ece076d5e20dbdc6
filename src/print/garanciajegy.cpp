// The warranty card: one line per item that has a warranty card due.
#include "print/szamla_blokkok.h"
#include "print/szamla_jelentes.h"

namespace print {
namespace {

// The document's items whose K_GARJEGY is set; the source itself is not
// filtered, so the window's item grid stays as it is.
class TGaranciasTetelek : public report::TXRData {
public:
    // Wraps the item source. Its cursor is the wrapped source's cursor, so Value and DisplayText
    // read whatever record that source is on.
    explicit TGaranciasTetelek(report::TXRDataPtr tetelek) : tetelek_(std::move(tetelek)) {}

    void BeginWalk() override { tetelek_->BeginWalk(); }
    void EndWalk() override { tetelek_->EndWalk(); }
    // After moving to the first record, skips forward to the first item due a warranty card. If
    // there is none, Eof is true at once and the detail band prints no lines.
    void First() override {
        tetelek_->First();
        Atlep();
    }
    // The wrapped source's Next may land on an item without K_GARJEGY; Atlep moves past such
    // items.
    void Next() override {
        tetelek_->Next();
        Atlep();
    }
    // The end is the wrapped source's end; Atlep guarantees that the wrapper never rests on an
    // item without K_GARJEGY before it.
    bool Eof() const override { return tetelek_->Eof(); }
    bool HasField(const QString& name) const override { return tetelek_->HasField(name); }
    QVariant Value(const QString& name) const override { return tetelek_->Value(name); }
    QString DisplayText(const QString& name) const override { return tetelek_->DisplayText(name); }

private:
    // Stops at the first record with K_GARJEGY set, or at the end.
    void Atlep() {
        while (!tetelek_->Eof() && !Logikai(*tetelek_, "K_GARJEGY")) tetelek_->Next();
    }
    report::TXRDataPtr tetelek_;
};

void Fejlec(TTervezo& t, double w) {
    // The 60 mm header with both parties and the date and number box prints on the first page
    // only.
    report::TXRHeader* fej = t.Report().AddHeader(QStringLiteral("fejlec"), 60);
    fej->SetFirstPageOnly(true);
    t.Ertek(fej, QStringLiteral("cim"), {0, 0, w, 9}, QStringLiteral("GARANCIAJEGY"), {16, true, kKozepre});
    EladoBlokk(t, fej, 0, 12, 95, TFeliratok::Allo);
    VevoBlokk(t, fej, 100, 12, 90, TFeliratok::Allo);
    // A 10 mm framed box at y = 46, split in half by a 1 mm line centred at w/2. Each half has a
    // caption and its value below it.
    constexpr double y = 46, kMagassag = 10;
    t.Keret(fej, {0, y, w, kMagassag});
    t.Keret(fej, {w / 2 - 0.5, y, 1, kMagassag}, report::TXRShapeType::VertLine);
    t.Felirat(fej, {0, y + 0.5, w / 2, 4}, QStringLiteral("Kiállítás dátuma"), {7, false, kKozepre});
    // The date uses the fixed "yyyy.mm.dd" format, not the date format of the settings.
    t.FejMezo(fej, "DATUM", {0, y + 5, w / 2, 4.5}, {8, true, kKozepre}, QStringLiteral("yyyy.mm.dd"));
    t.Felirat(fej, {w / 2, y + 0.5, w / 2, 4}, QStringLiteral("Garanciajegy száma:"), {7, false, kKozepre});
    t.FejMezo(fej, "KOD", {w / 2, y + 5, w / 2, 4.5}, {8, true, kKozepre});
}

void Oszlopfej(TTervezo& t, double w) {
    report::TXRHeader* sav = t.Report().AddHeader(QStringLiteral("oszlopfej"), 9);
    const TBetu kicsi{6.5, false, Qt::AlignLeft | Qt::AlignBottom};
    // The first column's caption spans two lines, 0.5 mm and 4 mm from the top, both
    // bottom-aligned like the other captions.
    t.Felirat(sav, {6, 0.5, 30, 3.5}, QStringLiteral("Termékazonosító"), kicsi);
    t.Felirat(sav, {6, 4, 30, 3.5}, QStringLiteral("szám"), kicsi);
    t.Felirat(sav, {36, 4, 70, 3.5}, QStringLiteral("Áru, megnevezése"), kicsi);
    t.Felirat(sav, {106, 4, 40, 3.5}, QStringLiteral("Gyári száma"), kicsi);
    t.Felirat(sav, {146, 4, 24, 3.5}, QStringLiteral("Mennyisége"), {6.5, false, Qt::AlignRight | Qt::AlignBottom});
    t.FeliratMemo(sav, {172, 0.5, 18, 7}, QStringLiteral("Garancia hónapban"), {6.5, false, Qt::AlignHCenter | Qt::AlignBottom});
    // The rule at 8.5 mm closes the 9 mm column header.
    t.Vonal(sav, 0, 8.5, w);
}

void Tetel(TTervezo& t, const report::TXRDataPtr& tetelek, double w) {
    // Each item takes 13.5 mm: one main line and two remark lines.
    report::TXRDetail* sav = t.Report().AddDetail(QStringLiteral("tetelek"), 13.5);
    sav->SetData(tetelek);
    t.Keret(sav, {0, 0.8, 3.5, 3.5});  // a check box
    struct Mezo {
        const char* nev;
        QRectF hely;
        Qt::Alignment igazitas;
        QString formatum;
    };
    // Positions follow the column header: the item number at 6, the name at 36, the serial number
    // at 106, the quantity at 146 with its unit at 161, and the warranty months at 172. The two
    // remarks run full width at 4.6 and 8.6 mm.
    const Mezo mezok[] = {
        {"CIKKSZAM", {6, 0.5, 30, 4.2}, Qt::AlignLeft, {}},
        {"NEV", {36, 0.5, 70, 4.2}, Qt::AlignLeft, {}},
        {"GYARISZAM", {106, 0.5, 40, 4.2}, Qt::AlignLeft, {}},
        {"KESZLET", {146, 0.5, 14, 4.2}, Qt::AlignRight, kMennyFormatum},
        {"MEGYSEG", {161, 0.5, 10, 4.2}, Qt::AlignLeft, {}},
        {"GARHONAP", {172, 0.5, 18, 4.2}, Qt::AlignHCenter, {}},
        {"MEGJEGYZ1", {6, 4.6, w - 6, 4}, Qt::AlignLeft, {}},
        {"MEGJEGYZ2", {6, 8.6, w - 6, 4}, Qt::AlignLeft, {}},
    };
    for (const Mezo& m : mezok) {
        // Only the first line starts above 1 mm: it is bold at 8 pt, while the remark lines are
        // regular at 7 pt.
        const bool fo = m.hely.top() < 1;
        // Each label is named "t" plus its field, e.g. "tCIKKSZAM", and is bound to the filtered
        // items.
        report::TXRLabel* l = t.Ertek(sav, QLatin1Char('t') + QString::fromLatin1(m.nev), m.hely, {},
                                      {fo ? 8.0 : 7.0, fo, m.igazitas | Qt::AlignVCenter});
        l->SetData(tetelek);
        l->SetDataField(QString::fromLatin1(m.nev));
        l->SetDisplayFormat(m.formatum);
    }
    t.Vonal(sav, 0, 13, w);
}

}  // namespace

std::unique_ptr<report::TXReport> Garanciajegy(const TSzamlaForras& forras) {
    auto r = std::make_unique<report::TXReport>();
    r->SetName(QStringLiteral("XReport5"));
    r->SetMargins({10, 10, 10, 10});
    // A copy of the source with its items swapped for the filtered wrapper. The designer and the
    // detail band both see only warranty items, while the caller's source keeps the full list.
    TSzamlaForras f = forras;
    f.tetelek = std::make_shared<TGaranciasTetelek>(forras.tetelek);
    const double w = r->ContentWidth();
    TTervezo t(*r, f);
    Fejlec(t, w);
    Oszlopfej(t, w);
    Tetel(t, f.tetelek, w);
    AlairasSav(t, w);
    Lablec(t, w);
    FejlecekCsakTetelekFolott(t);
    // The title is read from the original header, which the copy shares.
    r->SetTitle(QStringLiteral("GARANCIAJEGY ") + Szoveg(*forras.fej, "KOD"));
    SetPrintFont(*r, forras.rt->betu1);
    return r;
}

}  // namespace print
