// TXReport: a banded report. It owns its bands, groups and sums, lays them
// out into pages (TXRPageModel) and shows those pages in the preview
// window, sends them to the default printer or writes them to a PDF file.
//
// Page geometry is in millimetres: A4 by default, portrait or landscape,
// with margins on all four sides. Item rectangles are millimetres from the
// top-left corner of their band. Every run (Prepare, Preview, Print,
// SaveToPdf) lays the report out afresh from its data sources.
//
// An invoice, in short:
//
//   auto* report = new TXReport(this);                 // owned by the form
//   TXRHeader* head = report->AddHeader("fejlec", 60);
//   head->SetFirstPageOnly(true);                      // printed once
//   TXRLabel* title = head->AddLabel("TXRLabel1", {0, 0, 190, 10}, "SZÁMLA");
//   title->SetAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
//   TXRLabel* buyer = head->AddLabel("TXRLabel2", {100, 20, 90, 5});
//   buyer->SetDataSource(Dmszkifej);                   // the header record
//   buyer->SetDataField("AVNEV");
//
//   TXRDetail* items = report->AddDetail("tetelek", 5);
//   items->SetDataSource(Dmktet);                      // one line per item
//   TXRLabel* value = items->AddLabel("TXRLabel20", {150, 0, 40, 5});
//   value->SetDataSource(Dmktet);
//   value->SetDataField("ERTEK");
//   value->SetDisplayFormat("###,###,##0.00");
//   value->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
//   value->BeforePrint = [=](TXRLabel& label) {        // text lines: no value
//       label.SetVisible(TzDbfmktet->FieldByName("KESZLET")->AsFloat() != 0);
//   };
//
//   TXRSum* net = report->AddSum("netto");
//   net->SetDataSource(Dmktet, "ERTEK");
//   TXRSummary* totals = report->AddSummary("osszesito", 30);
//   TXRLabel* total = totals->AddLabel("TXRLabel40", {130, 2, 60, 5});
//   total->SetSum(net);
//   total->SetDisplayFormat("0. Ft");
//
//   report->SetLabelText("TXRLabel1", preview ? "Nyomtatási kép" : "SZÁMLA");
//   report->Preview();                                 // or Print()
#pragma once

#include "report/bands.h"
#include "report/page_model.h"
#include "report/sums.h"

#include <QMarginsF>
#include <QObject>
#include <QPageLayout>
#include <QSizeF>

#include <functional>
#include <memory>
#include <vector>

namespace report {

class TXReport : public QObject {
    Q_OBJECT

public:
    explicit TXReport(QObject* owner = nullptr);
    ~TXReport() override;

    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }
    // Caption of the preview window and title of the PDF document.
    QString Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    // ---- Page ---------------------------------------------------------
    QSizeF PaperSize() const { return paperSize_; }  // portrait, mm
    void SetPaperSize(const QSizeF& mm) { paperSize_ = mm; }
    QPageLayout::Orientation Orientation() const { return orientation_; }
    void SetOrientation(QPageLayout::Orientation orientation) { orientation_ = orientation; }
    QSizeF PageSize() const;  // paper size turned by the orientation
    QMarginsF Margins() const { return margins_; }
    void SetMargins(const QMarginsF& mm) { margins_ = mm; }
    double ContentWidth() const;  // page width between the margins

    // ---- Bands, groups and sums (owned by the report) ------------------
    TXRHeader* AddHeader(const QString& name, double height);
    TXRDetail* AddDetail(const QString& name, double height);
    TXRSummary* AddSummary(const QString& name, double height);
    TXRFooter* AddFooter(const QString& name, double height);
    TXRGroup* AddGroup(const QString& name, std::function<QVariant()> key);
    TXRSum* AddSum(const QString& name);

    const std::vector<std::unique_ptr<TXRHeader>>& Headers() const { return headers_; }
    TXRDetail* Detail() const { return detail_.get(); }
    const std::vector<std::unique_ptr<TXRSummary>>& Summaries() const { return summaries_; }
    const std::vector<std::unique_ptr<TXRFooter>>& Footers() const { return footers_; }
    const std::vector<std::unique_ptr<TXRGroup>>& Groups() const { return groups_; }
    const std::vector<std::unique_ptr<TXRSum>>& Sums() const { return sums_; }
    std::vector<TXRBand*> AllBands() const;

    // ---- Look-ups by name ----------------------------------------------
    TXRItem* FindItem(const QString& name) const;
    TXRLabel* FindLabel(const QString& name) const;
    TXRPicture* FindPicture(const QString& name) const;
    TXRSum* FindSum(const QString& name) const;
    TXRBand* FindBand(const QString& name) const;
    // The operations the program's windows use; each answers false when
    // there is no such item (or, for LoadPicture, the file cannot be read).
    bool SetLabelText(const QString& name, const QString& text);
    bool SetLabelFont(const QString& name, const QFont& font);
    bool SetItemLeft(const QString& name, double mm);
    bool LoadPicture(const QString& name, const QString& fileName);

    // ---- Running ---------------------------------------------------------
    // Runs before every layout (after the sums were reset).
    std::function<void(TXReport& report)> BeforePrint;
    // The page being laid out, from 1; 0 outside a layout.
    int PageNumber() const { return pageNumber_; }
    // Text a handler may put into a label where the number of pages
    // belongs; the layout replaces it when the last page is known.
    static QString PageCountMark();
    // Kept up to date by the layout.
    void SetPageNumberForLayout(int page) { pageNumber_ = page; }

    // Lays the report out: what each page says, without a printer.
    TXRPageModel Prepare();
    // Shows the pages in the preview window, modal, through the dialog
    // seam; the window offers printing and saving as PDF. An exception
    // from a handler ends any run and passes through.
    void Preview();
    // Prints on the default printer; without one it tells the user so and
    // answers false.
    bool Print();
    // Writes the pages to a PDF file; false (and a message) on failure.
    bool SaveToPdf(const QString& fileName);

private:
    friend class TXRBand;
    void CheckNewName(const QString& name) const;

    QString title_;
    QSizeF paperSize_{210.0, 297.0};
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    QMarginsF margins_{10.0, 10.0, 10.0, 10.0};
    std::vector<std::unique_ptr<TXRHeader>> headers_;
    std::unique_ptr<TXRDetail> detail_;
    std::vector<std::unique_ptr<TXRSummary>> summaries_;
    std::vector<std::unique_ptr<TXRFooter>> footers_;
    std::vector<std::unique_ptr<TXRGroup>> groups_;
    std::vector<std::unique_ptr<TXRSum>> sums_;
    int pageNumber_ = 0;
};

}  // namespace report
