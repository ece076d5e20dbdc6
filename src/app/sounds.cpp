/*
 * Holds the default sound events and turns an event code of hang.dbf into the shell command that
 * plays its file. HangokFeltoltese first reads every KOD of the table, then appends only the
 * defaults that are missing, each at volume 100. HangParancs scans the table for the code and
 * hands its HANGFILE to HangFajlParancs, which builds the command only if the file exists under
 * wav/.
 */
#include "app/sounds.h"

#include <QStringList>

#include "app/CmdExecThread.h"
#include "dataset/tz_dbf.h"
#include "platform/resources.h"

#include <QFileInfo>

namespace app {

const std::vector<THangEsemeny>& AlapHangok() {
    // A function-local static: the list is built on the first call, and every later call returns
    // the same vector.
    static const std::vector<THangEsemeny> hangok = {
        {"udv", "Üdvözlés a program indulásakor", "udv.wav"},
        {"start", "A program elindult, kezdődhet a munka", "start.wav"},
        {"vege", "Kilépés a programból", "vege.wav"},
        {"bezar", "Egy ablak bezárása", "bezar.wav"},
        {"nincs", "A keresett adat nem található", "nincs.wav"},
        {"kerdes", "Megerősítést kérő kérdés", "kerdes.wav"},
        {"enter", "Adatok, beállítások rögzítése", "enter.wav"},
    };
    return hangok;
}

void HangokFeltoltese(dataset::TTzDbf& hangTabla) {
    // Only the events missing: a first start cut off half-way is completed.
    QStringList van;
    // Both sides of the comparison are trimmed, so padding in the stored field cannot make a code
    // that is present look missing and get it appended twice.
    for (hangTabla.First(); !hangTabla.Eof(); hangTabla.Next())
        van << hangTabla.FieldByName(QStringLiteral("KOD"))->AsString().trimmed();
    for (const THangEsemeny& h : AlapHangok()) {
        if (van.contains(QString::fromUtf8(h.kod).trimmed())) continue;
        hangTabla.Append();
        hangTabla.FieldByName(QStringLiteral("KOD"))->SetAsString(QString::fromUtf8(h.kod));
        hangTabla.FieldByName(QStringLiteral("NEV"))->SetAsString(QString::fromUtf8(h.nev));
        hangTabla.FieldByName(QStringLiteral("HANGFILE"))->SetAsString(QString::fromUtf8(h.hangfile));
        hangTabla.FieldByName(QStringLiteral("HANGERO"))->SetAsInteger(100);
        hangTabla.Post();
    }
}

// The table is tiny: a plain scan finds the code exactly, whatever the
// current order and without the index's prefix matching.
QString HangParancs(dataset::TTzDbf& hangTabla, const QString& kod) {
    // The scan moves the table's cursor, leaving it on the matching record or at end of file when
    // no code matches.
    for (hangTabla.First(); !hangTabla.Eof(); hangTabla.Next()) {
        if (hangTabla.FieldByName(QStringLiteral("KOD"))->AsString().trimmed() != kod) continue;
        return HangFajlParancs(hangTabla.FieldByName(QStringLiteral("HANGFILE"))->AsString().trimmed());
    }
    return {};
}

QString HangFajlParancs(const QString& file) {
    if (file.isEmpty()) return {};
    const QString path = platform::ResourcePath(QStringLiteral("wav/") + file);
    // A name that points at a directory or at nothing gives an empty command.
    if (!QFileInfo(path).isFile()) return {};
    return QStringLiteral("play ") + ShellQuote(path) + QStringLiteral(" &");
}

}  // namespace app
