// The delivery-note windows as the main window opens them, and the
// invoice form's take-overs of delivery notes.
//
//   SzallitolevelekMegnyitasa: the list Tszallitok with its item form,
//     posting and printing, created, shown modally and destroyed (the main
//     window shows the breadcrumb "Szállítólevelek->")
//   SzallitoAtvetelBekotese: the invoice form's "&Szállítóból" picker (the
//     note list of the customer) and the date range of "Gyüjtés"
//   SorozatSzamlazas: "Lebegő számlák elkészítése" for today
#pragma once

namespace data {
class Tadat;
struct TRuntime;
}  // namespace data
namespace sales {
class Teladasimp;
}

namespace app {

void SzallitolevelekMegnyitasa(data::Tadat& adat, data::TRuntime& runtime);
void SzallitoAtvetelBekotese(sales::Teladasimp& f, data::Tadat& adat, data::TRuntime& runtime);
void SorozatSzamlazas(data::TRuntime& runtime);

}  // namespace app
