/*
 * Shows one page of a TXRPageModel at a time, as an image inside a scroll area. Each change of
 * page or zoom calls Render, which paints the current page with RenderPage at screen DPI times
 * zoom_, stores it in image_ and shows it in the canvas label. UpdateControls then refreshes the
 * page label and the navigation buttons. Zoom is either a fixed factor (fit_ None) or a fitting
 * mode that ApplyFit recomputes on each resize. ShowPage clamps page_ to the page range, and page_
 * stays 0 when the model has no pages.
 */
#include "report/preview_window.h"

#include "report/output.h"
#include "report/renderer.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace report {
namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;
// The zoom box: fixed factors first, then the two fitting modes.
const double kZoomSteps[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0};
// Indexes into the zoom box: the six steps fill 0 to 5, so the fitting modes are 6 and 7, and
// index 2 is the 1.0 step.
constexpr int kZoomFitPage = 6;
constexpr int kZoomFitWidth = 7;
constexpr int kZoom100 = 2;

}  // namespace

TXRPreview::TXRPreview(const TXRPageModel& model, QWidget* parent)
    : platform::TForm(parent), model_(model) {
    SetName(QStringLiteral("TXRPreview"));
    SetCaption(model.Title.isEmpty() ? QStringLiteral("Nyomtatási kép")
                                     : QStringLiteral("Nyomtatási kép - ") + model.Title);
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    canvas_ = new QLabel;
    canvas_->setObjectName(QStringLiteral("oldalkep"));
    scroll_->setWidget(canvas_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildToolBar());
    layout->addWidget(scroll_, 1);
    // The shortcuts go through ShowPage, which clamps, so PageDown on the last page does nothing.
    new QShortcut(QKeySequence(Qt::Key_PageDown), this, [this] { ShowPage(page_ + 1); });
    new QShortcut(QKeySequence(Qt::Key_PageUp), this, [this] { ShowPage(page_ - 1); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), this, [this] { ShowPage(0); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_End), this,
                  [this] { ShowPage(model_.PageCount() - 1); });
    resize(900, 740);  // fits a 1280 x 800 screen with its frame; the page scrolls
    // The first page is rendered at zoom 1.0 before the controls are set from page_.
    Render();
    UpdateControls();
}

QPushButton* TXRPreview::AddButton(QWidget* bar, const QString& name, const QString& text,
                                   const QString& tip) {
    auto* button = new QPushButton(text, bar);
    button->setObjectName(name);
    button->setToolTip(tip);
    bar->layout()->addWidget(button);
    return button;
}

QWidget* TXRPreview::BuildToolBar() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    first_ = AddButton(bar, QStringLiteral("elsoOldal"), QStringLiteral("|<"), QStringLiteral("Első oldal"));
    prior_ = AddButton(bar, QStringLiteral("elozoOldal"), QStringLiteral("<"), QStringLiteral("Előző oldal"));
    pageLabel_ = new QLabel(bar);
    pageLabel_->setObjectName(QStringLiteral("oldalszam"));
    row->addWidget(pageLabel_);
    next_ = AddButton(bar, QStringLiteral("kovetkezoOldal"), QStringLiteral(">"), QStringLiteral("Következő oldal"));
    last_ = AddButton(bar, QStringLiteral("utolsoOldal"), QStringLiteral(">|"), QStringLiteral("Utolsó oldal"));
    zoomBox_ = new QComboBox(bar);
    zoomBox_->setObjectName(QStringLiteral("nagyitas"));
    zoomBox_->setToolTip(QStringLiteral("Nagyítás"));
    // The labels come from kZoomSteps (0.75 gives "75%"); the two fitting entries follow, so their
    // indexes must stay kZoomFitPage and kZoomFitWidth.
    for (double step : kZoomSteps) zoomBox_->addItem(QStringLiteral("%1%").arg(qRound(step * 100)));
    zoomBox_->addItem(QStringLiteral("Teljes oldal"));
    zoomBox_->addItem(QStringLiteral("Oldalszélesség"));
    zoomBox_->setCurrentIndex(kZoom100);
    row->addWidget(zoomBox_);
    row->addStretch(1);
    QPushButton* print = AddButton(bar, QStringLiteral("nyomtatas"), QStringLiteral("Nyomtatás"),
                                   QStringLiteral("Nyomtatás az alapértelmezett nyomtatóra"));
    QPushButton* pdf = AddButton(bar, QStringLiteral("mentesPdf"), QStringLiteral("Mentés PDF-be"),
                                 QStringLiteral("A dokumentum mentése PDF fájlba"));
    QPushButton* close = AddButton(bar, QStringLiteral("bezaras"), QStringLiteral("Bezárás"),
                                   QStringLiteral("A nyomtatási kép bezárása"));
    connect(first_, &QPushButton::clicked, this, [this] { ShowPage(0); });
    connect(prior_, &QPushButton::clicked, this, [this] { ShowPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { ShowPage(page_ + 1); });
    connect(last_, &QPushButton::clicked, this, [this] { ShowPage(model_.PageCount() - 1); });
    // activated is emitted only for a choice made by the user, not for setCurrentIndex, so SetZoom
    // and the fit methods do not loop back through ZoomChosen.
    connect(zoomBox_, &QComboBox::activated, this, &TXRPreview::ZoomChosen);
    connect(print, &QPushButton::clicked, this, [this] { PrintPages(model_); });
    connect(pdf, &QPushButton::clicked, this, [this] { SavePdfAs(model_); });
    connect(close, &QPushButton::clicked, this, [this] { Close(); });
    return bar;
}

void TXRPreview::ShowPage(int index) {
    // Clamps into 0 to PageCount-1, which is 0 to 0 with no pages. Staying on the same page
    // returns early and keeps the scroll position.
    const int clamped = std::clamp(index, 0, std::max(0, model_.PageCount() - 1));
    if (clamped == page_) return;
    page_ = clamped;
    Render();
    UpdateControls();
    // A newly shown page starts at its top.
    scroll_->verticalScrollBar()->setValue(0);
}

void TXRPreview::SetZoom(double zoom) {
    // An explicit zoom ends any fitting mode, so later resizes keep this factor.
    fit_ = Fit::None;
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    // Exact comparison: only a factor equal to a step selects it. 1.1 leaves the box with no
    // selection (-1), and 10 is clamped to 8.0, which is not a step either.
    const double* step = std::find(std::begin(kZoomSteps), std::end(kZoomSteps), zoom_);
    zoomBox_->setCurrentIndex(step == std::end(kZoomSteps) ? -1 : int(step - std::begin(kZoomSteps)));
    Render();
}

void TXRPreview::FitPage() {
    fit_ = Fit::Page;
    zoomBox_->setCurrentIndex(kZoomFitPage);
    ApplyFit();
}

void TXRPreview::FitWidth() {
    fit_ = Fit::Width;
    zoomBox_->setCurrentIndex(kZoomFitWidth);
    ApplyFit();
}

void TXRPreview::ZoomChosen(int index) {
    if (index == kZoomFitPage) FitPage();
    else if (index == kZoomFitWidth) FitWidth();
    else if (index >= 0 && index < kZoomFitPage) SetZoom(kZoomSteps[index]);
}

void TXRPreview::ApplyFit() {
    if (fit_ == Fit::None || model_.Pages.empty()) return;
    // The page size in screen pixels at zoom 1: 210 mm at 96 DPI is 210 / 25.4 * 96, about 794 px.
    const QSizeF page = model_.Pages[page_].Size / kMmPerInch * ScreenDpi();
    // Leaves an 8-pixel margin inside the viewport.
    const QSize room = scroll_->viewport()->size() - QSize(8, 8);
    double zoom = room.width() / page.width();
    // The page fit takes the smaller ratio: room 800 x 600 with a page of 794 x 1123 gives 1.008
    // wide and 0.534 high, so 0.534.
    if (fit_ == Fit::Page) zoom = std::min(zoom, room.height() / page.height());
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    Render();
}

void TXRPreview::resizeEvent(QResizeEvent* event) {
    platform::TForm::resizeEvent(event);
    // Re-fits after every resize; with Fit::None, ApplyFit returns at once.
    ApplyFit();
}

// The horizontal logical DPI serves both axes.
double TXRPreview::ScreenDpi() const { return logicalDpiX(); }

void TXRPreview::Render() {
    // With no pages the canvas shows a message text instead of a picture.
    if (model_.Pages.empty()) {
        image_ = QImage();
        canvas_->setText(QStringLiteral("Nincs nyomtatandó oldal."));
        return;
    }
    image_ = RenderPage(model_.Pages[page_], ScreenDpi() * zoom_);
    canvas_->setPixmap(QPixmap::fromImage(image_));
    // The label takes the image's size so the scroll area can scroll over the whole page.
    canvas_->resize(image_.size());
}

void TXRPreview::UpdateControls() {
    const int count = model_.PageCount();
    // With no pages the label reads 0 of 0. First and previous are disabled on the first page,
    // next and last on the last page, and all four when there are no pages.
    pageLabel_->setText(QStringLiteral("%1. oldal / %2").arg(count ? page_ + 1 : 0).arg(count));
    first_->setEnabled(page_ > 0);
    prior_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < count);
    last_->setEnabled(page_ + 1 < count);
}

}  // namespace report
