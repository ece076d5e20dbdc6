// Tnavexport ("NAV adatexport"): writes the tax authority's invoice-data
// documents (InvoiceData) of the highlighted invoice, or of every invoice
// and advance invoice issued in a period, into a folder, with the folder's
// manifest (nav/export/folder_export.h). An invoice the authority would
// reject gets no file; the message after the export names it and the field.
#pragma once

#include <QString>

#include "platform/containers.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace data {
struct TRuntime;
}
namespace documents {
class TBizonylatLista;
}

namespace sales {

class Tnavexport : public platform::TForm {
    Q_OBJECT

public:
    // kod: the highlighted invoice's number, empty when there is none.
    Tnavexport(const QString& kod, QWidget* owner = nullptr);

    platform::TRadioButton *Kijelolt, *Idoszak;
    platform::TEdit *datumtol, *datumig, *mappa;
    platform::TBitBtn *BitBtn1, *BitBtn2;  // "Exportálás", "Mégse"
};

// The "NAV adatexport" button of an invoice list (header: "mszkifej" or
// "elolegfej"), for the list's print-button row.
platform::TBitBtn* NavExportGomb(documents::TBizonylatLista& lista, data::TRuntime& rt, const char* header);

// What the button does: asks with Tnavexport, exports, tells the outcome.
void NavExport(documents::TBizonylatLista& lista, data::TRuntime& rt, const char* header);

}  // namespace sales
