/*
 * Looks up a page's texts by item, by band or by exact text, so a printout can be checked without
 * a printer. Each lookup scans Texts linearly in stored order.
 */
#include "report/page_model.h"

namespace report {

// The pointer points into Texts and stays valid only while that vector is unchanged.
const TXRPageText* TXRPage::FindText(const QString& item) const {
    for (const TXRPageText& text : Texts)
        if (text.Item == item) return &text;
    return nullptr;
}

QStringList TXRPage::TextsOf(const QString& item) const {
    QStringList out;
    for (const TXRPageText& text : Texts)
        if (text.Item == item) out.append(text.Text);
    return out;
}

QStringList TXRPage::TextsOfBand(const QString& band) const {
    QStringList out;
    for (const TXRPageText& text : Texts)
        if (text.Band == band) out.append(text.Text);
    return out;
}

bool TXRPage::HasText(const QString& wanted) const {
    for (const TXRPageText& text : Texts)
        if (text.Text == wanted) return true;
    return false;
}

}  // namespace report
