// Painting laid-out pages. PaintPage is the one place that draws a page:
// the preview, the printer and PDF files all go through it. The painter's
// device decides the resolution; its origin must be the paper's top-left
// corner (printers in full-page mode, PDF writers without margins).
#pragma once

#include "report/page_model.h"

#include <QImage>

class QPagedPaintDevice;
class QPainter;

namespace report {

void PaintPage(QPainter& painter, const TXRPage& page);

// The page as a picture at `dpi` dots per inch, on white paper.
QImage RenderPage(const TXRPage& page, double dpi);

// Sets the device's page layout to the model's paper (no margins) and
// paints every page, one per sheet. False when painting could not begin.
bool PaintPages(QPagedPaintDevice& device, const TXRPageModel& model);

}  // namespace report
