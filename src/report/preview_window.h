// TXRPreview: the print preview window. It shows one page of a laid-out
// report at a time, with page navigation, zoom, and the buttons
// "Nyomtatás" (default printer) and "Mentés PDF-be" (PDF file). Controls
// carry object names so that tests and keyboard handling can reach them:
// elsoOldal, elozoOldal, kovetkezoOldal, utolsoOldal, oldalszam, nagyitas,
// nyomtatas, mentesPdf, bezaras. It is a form of the platform, so showing
// it modally goes through the dialog seam.
#pragma once

#include "report/page_model.h"

#include "platform/form.h"

#include <QImage>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace report {

class TXRPreview : public platform::TForm {
    Q_OBJECT

public:
    explicit TXRPreview(const TXRPageModel& model, QWidget* parent = nullptr);

    const TXRPageModel& Model() const { return model_; }
    int PageIndex() const { return page_; }  // from 0
    void ShowPage(int index);                // clamped to the pages

    // Zoom: 1.0 shows the page at its natural size on the screen.
    double Zoom() const { return zoom_; }
    void SetZoom(double zoom);
    void FitPage();   // the whole page in the window
    void FitWidth();  // the page's width in the window

    // The picture of the current page as shown.
    QImage PageImage() const { return image_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Fit { None, Page, Width };

    QWidget* BuildToolBar();
    QPushButton* AddButton(QWidget* bar, const QString& name, const QString& text,
                           const QString& tip);
    void ZoomChosen(int index);
    void ApplyFit();
    void Render();
    void UpdateControls();
    double ScreenDpi() const;

    TXRPageModel model_;
    int page_ = 0;
    double zoom_ = 1.0;
    Fit fit_ = Fit::None;
    QImage image_;
    QScrollArea* scroll_ = nullptr;
    QLabel* canvas_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QPushButton* first_ = nullptr;
    QPushButton* prior_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* last_ = nullptr;
};

}  // namespace report
