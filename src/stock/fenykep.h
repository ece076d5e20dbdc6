// The article's photo: the picture file named in `KEP`, or the placeholder
// "nincs_kep.jpg" (looked for in the working directory, where the program's
// pictures lie beside the tables) when there is none.
#pragma once

#include <QString>

#include <optional>

namespace platform {
class TImage;
}

namespace stock {

// Shows the photo named by kep in the picture; when kep is empty or names
// no readable picture, shows the placeholder and says "Nincs hozzárendelt
// fénykép.". True when the article's own photo is shown.
bool FenykepMutatas(platform::TImage& kep, const QString& fajl);

// The file dialog of the record form: the chosen existing picture file as
// `KEP` stores it (relative to the working directory when it lies inside
// it), or nothing. A name the field cannot hold exactly (longer than its 40
// characters, or with characters outside Latin-2) is refused with a
// message rather than stored cut or changed.
std::optional<QString> FenykepValasztas(const QString& jelenlegi);

}  // namespace stock
