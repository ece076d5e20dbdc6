/*
 * Builds a three-band report over the partners' data source: a page header with the owner, the
 * page number, the title, the filter line and the column captions; one detail line per record; and
 * a footer with the program and the page count. The owner, program and version are read from the
 * runtime only when a label prints, so values changed after construction still appear. Szuro may
 * be called any time after construction to set the filter line before printing.
 */
#include "data/ugyfel_lista.h"

#include "data/runtime.h"

namespace data {
namespace {

QFont Betu(double meret, bool felkover = false) {
    QFont f(QStringLiteral("Helvetica adobe"));
    f.setPointSizeF(meret);
    f.setBold(felkover);
    return f;
}

// Every label starts left-aligned and vertically centred; callers override this afterwards, as the
// page number and the title do.
report::TXRLabel* Cimke(report::TXRBand* band, const char* nev, QRectF hely, const QString& szoveg = {},
                        double meret = 9, bool felkover = false) {
    report::TXRLabel* c = band->AddLabel(QLatin1String(nev), hely, szoveg);
    c->SetFont(Betu(meret, felkover));
    c->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return c;
}

struct TOszlop {
    const char *nev, *mezo, *cim;
    double bal, szel;
};
// One table drives both the header captions and the detail fields, so each caption sits exactly
// above its column. For example, kod spans 0 to 14, nev1 spans 15 to 87, and irszam starts at 88.
const TOszlop kOszlopok[] = {{"kod", "KOD", "Sorsz.", 0, 14},
                             {"nev1", "NEV1", "Cégh neve", 15, 72},
                             {"irszam", "IRSZAM", "Ir.szám", 88, 13},
                             {"varos", "VAROS", "Település", 102, 35},
                             {"cim", "CIM", "Telephely", 138, 52}};

}  // namespace

TUgyfelLista::TUgyfelLista(platform::TDataSource* ugyfelek, TRuntime& runtime, QObject* owner)
    : QObject(owner), runtime_(runtime) {
    Report = new report::TXReport(this);
    Report->SetName(QStringLiteral("ugyfellista"));
    Report->SetTitle(QStringLiteral("Ügyfelek listája"));
    Fejlec();
    Tetel(ugyfelek);
    Lablec();
}

void TUgyfelLista::Fejlec() {
    report::TXRHeader* fej = Report->AddHeader(QStringLiteral("fejlec"), 34);
    report::TXRLabel* tulaj = Cimke(fej, "tulajdonos", {0, 0, 130, 5}, {}, 9, true);
    // Read at print time rather than at construction.
    tulaj->BeforePrint = [this](report::TXRLabel& l) { l.SetText(runtime_.tulajdonos); };
    Cimke(fej, "lapszam", {150, 0, 40, 5})
        ->SetSystemData(report::TXRSystemData::PageNumber, QStringLiteral("%1. oldal"));
    // The same label as on the previous line, found again by name to right-align it in the 150 to
    // 190 slot.
    Report->FindLabel(QStringLiteral("lapszam"))->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Cimke(fej, "focim", {0, 8, 190, 8}, QStringLiteral("Ügyfelek listája"), 14, true)
        ->SetAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    report::TXRMemo* szuro = fej->AddMemo(QStringLiteral("szurosor"), {0, 17, 190, 8});
    szuro->SetFont(Betu(8));
    // The memo keeps its 8 units, so the captions at 26 and the rule at 32 stay inside the 34-unit
    // header.
    szuro->SetStretch(false);
    for (const TOszlop& o : kOszlopok) {
        report::TXRLabel* c = fej->AddLabel(QStringLiteral("fej_") + QLatin1String(o.nev), {o.bal, 26, o.szel, 5},
                                            QString::fromUtf8(o.cim));
        c->SetFont(Betu(8, true));
        c->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    fej->AddShape(QStringLiteral("fejvonal"), {0, 32, 190, 1}, report::TXRShapeType::HorzLine)->SetPenWidth(0.3);
}

void TUgyfelLista::Tetel(platform::TDataSource* ugyfelek) {
    // Each partner takes one 5.5-unit line; the labels below use the same height.
    report::TXRDetail* tetel = Report->AddDetail(QStringLiteral("tetel"), 5.5);
    tetel->SetDataSource(ugyfelek);
    for (const TOszlop& o : kOszlopok) {
        report::TXRLabel* c = Cimke(tetel, o.nev, {o.bal, 0, o.szel, 5.5});
        c->SetDataSource(ugyfelek);
        c->SetDataField(QLatin1String(o.mezo));
    }
}

void TUgyfelLista::Lablec() {
    report::TXRFooter* lab = Report->AddFooter(QStringLiteral("lablec"), 8);
    lab->AddShape(QStringLiteral("lablecvonal"), {0, 1, 190, 1}, report::TXRShapeType::HorzLine);
    report::TXRLabel* program = Cimke(lab, "program", {0, 2.5, 140, 5}, {}, 7);
    // The program caption and version are joined by one space when the footer prints.
    program->BeforePrint = [this](report::TXRLabel& l) {
        l.SetText(runtime_.programCim + QLatin1Char(' ') + runtime_.verzio);
    };
    report::TXRLabel* oldal = Cimke(lab, "oldal", {140, 2.5, 50, 5}, {}, 7);
    oldal->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The page-of-pages data fills both the current page and the total page count.
    oldal->SetSystemData(report::TXRSystemData::PageOfPages, QStringLiteral("%1. oldal / %2"));
}

QString TUgyfelLista::SzuroSor(const QString& szoveg, const QString& mezo) {
    if (szoveg.isEmpty()) return {};
    return QStringLiteral("A megjelenitett tételek azok, a hol a ") + szoveg +
           QStringLiteral(" kifejezés szerepel a(z) ") + mezo + QStringLiteral(" mezőben.");
}

void TUgyfelLista::Szuro(const QString& szoveg, const QString& mezo) {
    // The cast holds because "szurosor" is the memo created in Fejlec.
    auto* memo = static_cast<report::TXRMemo*>(Report->FindItem(QStringLiteral("szurosor")));
    memo->SetText(SzuroSor(szoveg, mezo));
}

}  // namespace data
