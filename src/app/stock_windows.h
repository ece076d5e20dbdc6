// The stock windows as the main window opens them.
//
// installStockWindows fills the window openers:
//   createCikkimp, createForaktar  the article master (with its record form),
//                          resident: created once behind the splash
//   foraktar               the article master, shown modally
//   anyagkarton            "Főraktár anyagkartonja": the article picker, the
//                          card rebuild, the card window
//   alraktarak             the sub-warehouses register, browsed
//   alraktarKeszlet        a warehouse picked, then its stock
//   alraktarEgyCikk        a warehouse and an article picked, then the
//                          article's lines in that warehouse
// and makes the article master the picker other windows reach through
// stock::Tfforaktar::Rezidens().
#pragma once

#include <QObject>
#include <memory>

#include "app/window_openers.h"

namespace data {
class Tadat;
struct TRuntime;
}  // namespace data

namespace stock {
class Tfforaktar;
}

namespace app {

class TStockWindows : public QObject {
public:
    TStockWindows(data::Tadat& adat, data::TRuntime& runtime, QObject* owner = nullptr);
    ~TStockWindows() override;

    stock::Tfforaktar& Foraktar();
    void Anyagkarton();
    void Alraktarak();
    void AlraktarKeszlet();
    void AlraktarEgyCikk();

private:
    // The warehouse register as a picker: its code or "XXX".
    QString RaktarValasztas();

    data::Tadat& adat_;
    data::TRuntime& runtime_;
    std::unique_ptr<stock::Tfforaktar> foraktar_;
};

TStockWindows* installStockWindows(TWindowOpeners& openers, data::Tadat& adat, data::TRuntime& runtime,
                                   QObject* owner = nullptr);

}  // namespace app
