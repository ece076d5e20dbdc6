/*
 * Shows an article's photo in an image control, falling back to a placeholder picture with a
 * message. It also runs the file dialog that picks a photo and turns its path into a name the
 * 40-character Latin-2 KEP field can hold unchanged.
 */
#include "stock/fenykep.h"

#include <QDir>
#include <QFileInfo>

#include "engine/latin2.h"
#include "platform/dialogs.h"
#include "platform/pictures.h"
#include "platform/resources.h"

namespace stock {
namespace {

constexpr int kKepHossz = 40;  // KEP C 40
const char* const kNincsKep = "nincs_kep.jpg";

bool Latin2benIs(const QString& text) {
    const std::string utf8 = text.toStdString();
    // A round trip through Latin-2: a character with no Latin-2 form does not come back the same,
    // so the comparison fails.
    return engine::latin2ToUtf8(engine::utf8ToLatin2(utf8)) == utf8;
}

}  // namespace

bool FenykepMutatas(platform::TImage& kep, const QString& fajl) {
    const QString nev = fajl.trimmed();
    // The placeholder is used when the name is blank, names no file or fails to load. Whether the
    // placeholder itself loaded is not checked.
    if (!nev.isEmpty() && QFileInfo(nev).isFile() && kep.LoadFromFile(nev)) return true;
    kep.LoadFromFile(platform::ResourcePath(QString::fromLatin1(kNincsKep)));
    platform::ShowMessage(QStringLiteral("Nincs hozzárendelt fénykép."));
    return false;
}

std::optional<QString> FenykepValasztas(const QString& jelenlegi) {
    platform::TOpenDialog d;
    d.Title = QStringLiteral("Fénykép kiválasztása");
    d.Filter = QStringLiteral("Képek|*.jpg;*.jpeg;*.png;*.bmp;*.gif|Minden fájl|*");
    d.FileName = jelenlegi.trimmed();
    if (!d.Execute()) return std::nullopt;
    const QFileInfo info(d.FileName);
    if (!info.isFile()) return std::nullopt;
    // Relative to the working directory when the file lies inside it, e.g. working directory /a
    // and file /a/kepek/x.jpg give "kepek/x.jpg". A path climbing out with "../" is replaced by
    // the absolute path.
    QString nev = QDir::current().relativeFilePath(info.absoluteFilePath());
    if (nev.startsWith(QLatin1String("../"))) nev = info.absoluteFilePath();
    // The length is counted in QString characters against the field's 40.
    if (nev.size() > kKepHossz || !Latin2benIs(nev)) {
        platform::ShowMessage(QStringLiteral("A fénykép fájlneve (%1) nem fér el a %2 karakteres mezőben.\n"
                                             "Tegye a képet a program könyvtárába, rövid névvel.")
                                  .arg(nev)
                                  .arg(kKepHossz));
        return std::nullopt;
    }
    return nev;
}

}  // namespace stock
