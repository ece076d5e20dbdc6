// Tkeszletjav ("Főraktár készletének pontosítása a bizonyatok alapján."):
// the main-warehouse stock check and repair of the technical menu.
// "Számold át !" recounts every article from the stored documents with the
// posting rules (keszlet_javitas.h), the track bar showing the progress;
// the articles whose quantity would change are listed with the stored and
// the counted quantity, and only after the user agrees are they mended,
// through the posting service. "OK" closes the window.
#pragma once

#include <QProgressBar>

#include "platform/controls.h"
#include "platform/form.h"
#include "stock/keszlet_javitas.h"

namespace data {
struct TRuntime;
}

namespace stock {

class Tkeszletjav : public platform::TForm {
    Q_OBJECT

public:
    explicit Tkeszletjav(data::TRuntime& runtime, QWidget* owner = nullptr);

    QProgressBar* gauge1;
    platform::TMemo* Jelentes;  // what the check found and the repair did
    platform::TBitBtn *Szamol, *BitBtnOK;

    void SzamolClick();
    const KeszletSzamlalas& Szamlalas() const { return szamlalas_; }

private:
    void Halad(int p);

    data::TRuntime& runtime_;
    KeszletSzamlalas szamlalas_;
};

}  // namespace stock
