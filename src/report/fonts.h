// Print fonts and text measurement in millimetres.
//
// A report names fonts by family ("Helvetica adobe" in the settings); the
// family is looked up among the installed ones, without regard to case and
// also without a trailing foundry word ("Helvetica adobe" -> "Helvetica"),
// and a missing one is replaced by the first installed fallback of the
// settings. Print fonts are unhinted, so a text measured here takes the
// same share of the page on the screen, in a PDF file and on paper.
//
// Measuring happens on a fixed 1200 dpi device: layout results depend on
// the font files only, never on the screen the program runs on.
#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

namespace report {

// The installed family used for `family` (the settings' fallbacks when it
// is missing; Qt's general font when none of them is installed either).
QString ResolveFamily(const QString& family);

// The report's default font: the settings' family and size.
QFont DefaultFont();

// `font` with its family resolved and hinting switched off.
QFont PrintFont(const QFont& font);

// Measures with the print font of `font`.
double TextWidthMm(const QFont& font, const QString& text);
double LineHeightMm(const QFont& font);
// Size of the text broken into lines no wider than widthMm (at word
// boundaries where possible).
QSizeF WrappedSizeMm(const QFont& font, const QString& text, double widthMm);

}  // namespace report
