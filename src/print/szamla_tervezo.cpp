/*
 * Implements TTervezo's adders: each names its item, sets its font through Betutipus and alignment
 * from TBetu, and returns it. Captions and shapes take running numbers from two separate counters.
 * Handlers registered with Frissites run from the report's BeforePrint. SetPrintFont later finds
 * captions by their numbered names.
 */
#include "print/szamla_tervezo.h"

#include <QByteArray>

#include "data/adoszam.h"

#include "report/report_settings.h"

namespace print {

QFont Betutipus(const TBetu& betu) {
    QFont font(report::Settings().FontFamily);
    font.setPointSizeF(betu.pt);
    font.setBold(betu.felkover);
    return font;
}

TTervezo::TTervezo(report::TXReport& report, const TSzamlaForras& forras)
    : report_(report), forras_(forras),
      frissitok_(std::make_shared<std::vector<std::function<void()>>>()) {
    // The handler list is held by a shared pointer that the lambda copies. This keeps the handlers
    // alive after the TTervezo, which SzamlaJelentes destroys on return while the report lives on.
    auto frissitok = frissitok_;
    report_.BeforePrint = [frissitok](report::TXReport&) {
        for (const auto& f : *frissitok) f();
    };
}

void TTervezo::Frissites(std::function<void()> frissito) { frissitok_->push_back(std::move(frissito)); }

report::TXRLabel* TTervezo::Felirat(report::TXRBand* band, const QRectF& r, const QString& szoveg,
                                    TBetu betu) {
    // Felirat and FeliratMemo share one counter, so a caption and then a memo become TXRLabel1 and
    // TXRLabel2. That sharing is what lets SetPrintFont reach the multi-line captions too.
    return Ertek(band, QStringLiteral("TXRLabel%1").arg(++cimkek_), r, szoveg, betu);
}

report::TXRMemo* TTervezo::FeliratMemo(report::TXRBand* band, const QRectF& r, const QString& szoveg,
                                      TBetu betu) {
    // The memo does not stretch, so text longer than its height is cut.
    return Memo(band, QStringLiteral("TXRLabel%1").arg(++cimkek_), r, szoveg, betu, false);
}

report::TXRLabel* TTervezo::Ertek(report::TXRBand* band, const QString& nev, const QRectF& r,
                                  const QString& szoveg, TBetu betu) {
    report::TXRLabel* label = band->AddLabel(nev, r, szoveg);
    label->SetFont(Betutipus(betu));
    label->SetAlignment(betu.igazitas);
    return label;
}

report::TXRLabel* TTervezo::FejMezo(report::TXRBand* band, const char* mezo, const QRectF& r,
                                    TBetu betu, const QString& formatum) {
    report::TXRLabel* label = Ertek(band, QString::fromLatin1(mezo), r, {}, betu);
    // The tax number is not bound to the field. Its text is rebuilt from the header's current
    // record before each print, and formatum is ignored for it.
    if (QByteArray(mezo) == "AVADOSZAM") {
        // Stored as its 11 digits, printed in the usual 8-1-2 form.
        label->BeforePrint = [fej = forras_.fej](report::TXRLabel& l) {
            l.SetText(data::AdoszamNyomtatva(Szoveg(*fej, "AVADOSZAM")));
        };
        return label;
    }
    // Every other field is bound by name to the header source, with the given display format.
    label->SetData(forras_.fej);
    label->SetDataField(QString::fromLatin1(mezo));
    label->SetDisplayFormat(formatum);
    return label;
}

report::TXRMemo* TTervezo::Memo(report::TXRBand* band, const QString& nev, const QRectF& r,
                                const QString& szoveg, TBetu betu, bool nyujthato) {
    report::TXRMemo* memo = band->AddMemo(nev, r, szoveg);
    memo->SetFont(Betutipus(betu));
    memo->SetAlignment(betu.igazitas);
    memo->SetStretch(nyujthato);
    return memo;
}

report::TXRShape* TTervezo::Keret(report::TXRBand* band, const QRectF& r, report::TXRShapeType tipus) {
    return band->AddShape(QStringLiteral("TXRShape%1").arg(++alakzatok_), r, tipus);
}

report::TXRShape* TTervezo::Vonal(report::TXRBand* band, double x, double y, double hossz) {
    return Keret(band, QRectF(x, y - 0.5, hossz, 1.0), report::TXRShapeType::HorzLine);
}

void SetPrintFont(report::TXReport& report, const QString& family) {
    // Only names TXRLabel1 to TXRLabel1000 are tried. Missing names and items that are not text
    // items are skipped.
    for (int i = 1; i <= 1000; ++i) {
        auto* label = dynamic_cast<report::TXRTextItem*>(report.FindItem(QStringLiteral("TXRLabel%1").arg(i)));
        if (!label) continue;
        QFont font = label->Font();
        font.setFamily(family);
        label->SetFont(font);
    }
}

}  // namespace print
