/*
 * Builds the shared list layout from a TListaLeiras. ListaJelentes adds the header, detail,
 * summary and footer bands in that order. The detail labels and the summary's sums all read one
 * record source. TSzamitottAdat wraps another source, so calculated fields can be listed beside
 * stored ones and read by the same labels.
 */
#include "print/lista_jelentes.h"

#include "data/runtime.h"
#include "report/number_format.h"

namespace print {

namespace {

// Used for both the detail band's height and the height of the total labels.
constexpr double kSor = 5.0;  // height of one line, mm

QFont Betu(int size, bool bold = false) {
    QFont f(QStringLiteral("Helvetica"));
    f.setPointSizeF(size);
    f.setBold(bold);
    return f;
}

report::TXRLabel* Felirat(report::TXRBand* band, const QString& name, const QRectF& r, const QString& text,
                          Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, int size = 9, bool bold = false) {
    report::TXRLabel* l = band->AddLabel(name, r, text);
    l->SetAlignment(align);
    l->SetFont(Betu(size, bold));
    return l;
}

void Fejlec(report::TXReport& r, const TListaLeiras& l, const data::TRuntime& rt) {
    const double w = r.ContentWidth();
    const bool ketAlcim = !l.alcim2.isEmpty();
    // The header is 37 mm tall, or 5 mm more when a second sub-title row is needed.
    report::TXRHeader* h = r.AddHeader(QStringLiteral("fejlec"), ketAlcim ? 42 : 37);
    Felirat(h, QStringLiteral("tulajdonos"), {0, 0, 90, 4.5}, rt.tulajdonos, Qt::AlignLeft | Qt::AlignVCenter, 8);
    Felirat(h, QStringLiteral("tulajdon1"), {0, 4.5, 90, 4.5}, rt.tulajdon1, Qt::AlignLeft | Qt::AlignVCenter, 8);
    // Centred by its 30 mm width: x = w/2 − 15. The page number fills "%1. oldal" at print time.
    report::TXRLabel* oldal = Felirat(h, QStringLiteral("oldal"), {w / 2 - 15, 0, 30, 4.5}, {}, Qt::AlignCenter, 8);
    oldal->SetSystemData(report::TXRSystemData::PageNumber, QStringLiteral("%1. oldal"));
    Felirat(h, QStringLiteral("program"), {w - 90, 0, 90, 4.5}, rt.programCim, Qt::AlignRight | Qt::AlignVCenter, 8);
    Felirat(h, QStringLiteral("verzio"), {w - 90, 4.5, 90, 4.5}, rt.verzio, Qt::AlignRight | Qt::AlignVCenter, 8);
    Felirat(h, QStringLiteral("cim"), {0, 11, w, 7}, l.cim, Qt::AlignCenter, 13, true);
    Felirat(h, QStringLiteral("alcim"), {0, 19, w, 5}, l.alcim, Qt::AlignCenter, 10);
    // y is the top of the heading row: 25 mm, or 30 with alcim2. Headings sit at y+1 and the rule
    // at y+6.5.
    double y = 25;
    if (ketAlcim) {
        Felirat(h, QStringLiteral("alcim2"), {0, y, w, 5}, l.alcim2, Qt::AlignCenter, 9);
        y += 5;
    }
    for (const TListaOszlop& o : l.oszlopok) {
        // A column with a number pattern is right-aligned even when jobbra is false, so heading
        // and values line up.
        const bool jobbra = o.jobbra || !o.formatum.isEmpty();
        // Label names join the field names without a separator, e.g. {"KOD","NEV1"} gives
        // "hKODNEV1".
        Felirat(h, QStringLiteral("h") + o.mezok.join(QString()), {o.bal, y + 1, o.szelesseg, 5}, o.fejlec,
                (jobbra ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, 8, true);
    }
    h->AddShape(QStringLiteral("vonal"), {0, y + 6.5, w, 1}, report::TXRShapeType::HorzLine);
}

void Reszletek(report::TXReport& r, const TListaLeiras& l, const report::TXRDataPtr& adat) {
    report::TXRDetail* d = r.AddDetail(QStringLiteral("reszlet"), kSor);
    d->SetData(adat);
    for (const TListaOszlop& o : l.oszlopok) {
        const bool jobbra = o.jobbra || !o.formatum.isEmpty();
        report::TXRLabel* c = Felirat(d, QStringLiteral("d") + o.mezok.join(QString()), {o.bal, 0, o.szelesseg, kSor},
                                      {}, (jobbra ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        // A single-field column is bound directly and uses the pattern. A multi-field column gets
        // no pattern.
        if (o.mezok.size() == 1) {
            c->SetData(adat);
            c->SetDataField(o.mezok.front());
            c->SetDisplayFormat(o.formatum);
            continue;
        }
        const QStringList mezok = o.mezok;
        // Multi-field text is built before each print from trimmed display texts. For example,
        // KESZLET "12" and MEGYSEG "db" give "12 db". The field list is captured by value, so the
        // description need not outlive the report.
        c->BeforePrint = [adat, mezok](report::TXRLabel& label) {
            QStringList reszek;
            for (const QString& m : mezok) reszek << adat->DisplayText(m).trimmed();
            label.SetText(reszek.join(QLatin1Char(' ')));
        };
    }
}

void Osszesito(report::TXReport& r, const TListaLeiras& l, const report::TXRDataPtr& adat) {
    const double w = r.ContentWidth();
    // Only a 3 mm rule when osszegFelirat is empty; then osszegek is ignored. Otherwise 9 mm holds
    // the totals line.
    report::TXRSummary* s = r.AddSummary(QStringLiteral("osszesito"), l.osszegFelirat.isEmpty() ? 3 : 9);
    s->AddShape(QStringLiteral("zarovonal"), {0, 0, w, 1}, report::TXRShapeType::HorzLine);
    if (l.osszegFelirat.isEmpty()) return;
    Felirat(s, QStringLiteral("osszegFelirat"), {0, 2, 90, kSor}, l.osszegFelirat, Qt::AlignLeft | Qt::AlignVCenter,
            9, true);
    for (const TListaOsszeg& o : l.osszegek) {
        // Each total gets its own report sum, named after its field and fed from the same source
        // as the detail band.
        report::TXRSum* sum = r.AddSum(QStringLiteral("osszeg") + o.mezo);
        sum->SetData(adat, o.mezo);
        report::TXRLabel* c = Felirat(s, QStringLiteral("s") + o.mezo, {o.bal, 2, o.szelesseg, kSor}, {},
                                      Qt::AlignRight | Qt::AlignVCenter, 9, true);
        c->SetSum(sum);
        c->SetDisplayFormat(o.formatum);
    }
}

}  // namespace

std::unique_ptr<report::TXReport> ListaJelentes(const TListaLeiras& l, report::TXRDataPtr adat,
                                                const data::TRuntime& rt) {
    auto r = std::make_unique<report::TXReport>();
    // Without a name the report is called "lista".
    r->SetName(l.nev.isEmpty() ? QStringLiteral("lista") : l.nev);
    r->SetTitle(l.cim.trimmed());
    Fejlec(*r, l, rt);
    Reszletek(*r, l, adat);
    Osszesito(*r, l, adat);
    report::TXRFooter* f = r->AddFooter(QStringLiteral("lablec"), 6);
    Felirat(f, QStringLiteral("azonosito"), {0, 1, r->ContentWidth(), 4},
            rt.programCim + QLatin1Char(' ') + rt.verzio + QStringLiteral(" - ") + rt.tulajdonos, Qt::AlignCenter, 7);
    return r;
}

bool TSzamitottAdat::HasField(const QString& name) const {
    return mezok_.count(name) != 0 || alap_->HasField(name);
}

QVariant TSzamitottAdat::Value(const QString& name) const {
    const auto it = mezok_.find(name);
    if (it == mezok_.end()) return alap_->Value(name);
    // At end of data a calculated field gives a null QVariant, and its function is not called.
    return alap_->Eof() ? QVariant() : it->second(*alap_);
}

QString TSzamitottAdat::DisplayText(const QString& name) const {
    // Fields not calculated here use the wrapped source's own text. Calculated doubles always
    // print as "0.00", e.g. 3.456 as 3.46.
    if (mezok_.count(name) == 0) return alap_->DisplayText(name);
    const QVariant v = Value(name);
    return v.typeId() == QMetaType::Double ? report::FormatNumber(QStringLiteral("0.00"), v.toDouble()) : v.toString();
}

}  // namespace print
