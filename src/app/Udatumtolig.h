// The date-range dialog of the document and date-bound lists: a from-date
// and a to-date typed or set from a year, a month or a quarter, and an
// optional partner. The dates keep their last values between uses; an empty
// from-date after the dialog closed means the user cancelled.
#pragma once

#include <QDate>

#include <functional>

#include "data/idoszak.h"
#include "platform/containers.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace app {

// The first and last day of a year, of month m (1-12) and of quarter q (1-4).
using data::EvTartomany;
using data::HonapTartomany;
using data::NegyedevTartomany;
using data::TDatumTartomany;

class Tdatumtolig : public platform::TForm {
    Q_OBJECT

public:
    explicit Tdatumtolig(QWidget* owner = nullptr);

    platform::TEdit *datumtol, *datumig;
    platform::TComboBox *ev, *honapok, *negyedev;
    platform::TPanel* avpanel;
    platform::TEdit* Edavkod;
    platform::TBitBtn* SpeedButton1;  // ">": pick the partner
    platform::TBitBtn *BitBtn1, *BitBtn2;

    // The partner picker: the chosen partner's KOD and name, "XXX" when
    // none was chosen.
    std::function<QString(QString& nev)> UgyfelValasztas;

    void FormActivate();
    void evChange();
    void honapokChange();
    void negyedevChange();
    void SpeedButton1Click();
    void BitBtn2Click();

    // Shows the dialog (with the partner panel when partner is given) and
    // reads it; false when cancelled.
    bool Kerdez(QString& tol, QString& ig, QString* partner);

private:
    void Mutat(const TDatumTartomany& t);
    int Ev() const;
    void Kombo(platform::TComboBox* combo, void (Tdatumtolig::*change)());
};

}  // namespace app
