/*
 * Keeps one navallapot.dbf record per invoice, found by a key of padded table name and KOD, and
 * maps it to and from ReportRecord. Every public call goes through WithTable, which opens the
 * table, turns engine failures into error_ and restores the current workarea. Change rereads the
 * record under its lock and writes only when it still holds the expected state, so two
 * workstations cannot both move the same record.
 */
#include "nav/online/report_state.h"

#include "engine/latin2.h"
#include "nav/online/signature.h"
#include "stock/tabla.h"

namespace nav {
namespace {

constexpr char kTable[] = "navallapot.dbf";
constexpr int kKeyTag = 1;  // KULCS: TABLA+KOD
constexpr size_t kTableWidth = 12, kKodWidth = 10;

struct Word {
    ReportStatus status;
    const char* word;
};
constexpr Word kWords[] = {{ReportStatus::Pending, "NINCS"},
                           {ReportStatus::Sending, "KULDES"},
                           {ReportStatus::Sent, "ELKULDVE"},
                           {ReportStatus::Done, "KESZ"},
                           {ReportStatus::Aborted, "ELUTASITVA"}};

// Pads with spaces or cuts to exactly width, so Key always gives 22 characters. For "elolegfej"
// and KOD "57" it is the name plus three spaces, then "57" plus eight spaces.
std::string Padded(std::string s, size_t width) {
    s.resize(width, ' ');
    return s;
}
std::string Key(const InvoiceRef& r) { return Padded(r.table, kTableWidth) + Padded(r.kod, kKodWidth); }

// Text strips the trailing padding of a stored field and converts it from Latin-2 to UTF-8;
// SetText converts back.
QString Text(stock::Tabla& t, const char* field) {
    return QString::fromStdString(engine::latin2ToUtf8(engine::RTrimStr(t.Szoveg(field))));
}
void SetText(stock::Tabla& t, const char* field, const QString& v) {
    t.SetSzoveg(field, engine::utf8ToLatin2(v.toStdString()));
}

ReportRecord Decode(stock::Tabla& t) {
    ReportRecord r;
    r.ref.table = engine::RTrimStr(t.Szoveg("TABLA"));
    r.ref.kod = engine::RTrimStr(t.Szoveg("KOD"));
    r.invoiceNumber = Text(t, "SZAMLASZAM");
    r.operation = Text(t, "MUVELET");
    r.status = StatusFromWord(engine::RTrimStr(t.Szoveg("ALLAPOT")));
    r.warnings = t.Logikai("FIGYELMEZ");
    r.requestId = Text(t, "KERESAZON");
    r.sentAt = QDateTime::fromString(Text(t, "KULDVE"), Qt::ISODateWithMs);
    r.transactionId = Text(t, "TRANZAKCIO");
    r.index = static_cast<int>(t.Szam("SORSZAM"));
    // The memo is read through the engine rather than through t, so t's workarea is selected
    // first.
    t.Valaszt();
    r.messages = QString::fromStdString(engine::latin2ToUtf8(t.E().memoText(t.Mezo("UZENET"))));
    r.error = Text(t, "HIBA");
    return r;
}

// Writes what differs from before; the memo only when its text changed
// (each write of a memo takes new blocks).
void Encode(stock::Tabla& t, const ReportRecord& r, const ReportRecord& before, const QDateTime& now) {
    t.SetSzoveg("TABLA", r.ref.table);
    t.SetSzoveg("KOD", r.ref.kod);
    SetText(t, "SZAMLASZAM", r.invoiceNumber);
    SetText(t, "MUVELET", r.operation);
    t.SetSzoveg("ALLAPOT", StatusWord(r.status));
    t.SetLogikai("FIGYELMEZ", r.warnings);
    SetText(t, "KERESAZON", r.requestId);
    // An invalid sentAt is stored as empty text, which Decode reads back as an invalid QDateTime.
    SetText(t, "KULDVE", r.sentAt.isValid() ? RequestTimestamp(r.sentAt) : QString());
    SetText(t, "TRANZAKCIO", r.transactionId);
    t.SetSzam("SORSZAM", r.index);
    SetText(t, "HIBA", r.error.left(254));
    // MODOSITVA gets the clock's time on every write, including the first one from Add.
    SetText(t, "MODOSITVA", RequestTimestamp(now));
    if (r.messages != before.messages) {
        t.Valaszt();
        t.E().setMemoText(t.Mezo("UZENET"), engine::utf8ToLatin2(r.messages.toStdString()));
    }
}

// Runs body on the open table with engine errors kept as values, and puts
// the current workarea back.
template <typename Body>
auto WithTable(engine::Engine& e, const std::string& dir, QString& error, Body body) {
    // error is cleared first, so after any call it holds only that call's failure.
    error.clear();
    engine::Engine::ReportingOff quiet(e);
    const int saved = e.currentArea();
    stock::ZarolasiKeret keret(e, {});
    auto result = [&] {
        stock::Tabla t(e, dir, kTable, kKeyTag);
        if (!t.nyitva()) {
            error = QStringLiteral("A NAV jelentési állapot (navallapot.dbf) nem nyitható meg: %1")
                        .arg(QString::fromStdString(engine::displayUtf8(e.errorDetail())));
            // When the table does not open, the body is skipped and a value-initialised result
            // comes back: an empty vector for All, false for Add and Change.
            return decltype(body(t)){};
        }
        return body(t);
    }();
    e.Select(saved);
    e.clearError();
    return result;
}

}  // namespace

// An enumerator missing from kWords is stored as "NINCS".
const char* StatusWord(ReportStatus s) {
    for (const Word& w : kWords)
        if (w.status == s) return w.word;
    return "NINCS";
}

ReportStatus StatusFromWord(const std::string& word) {
    for (const Word& w : kWords)
        if (word == w.word) return w.status;
    return ReportStatus::Pending;
}

ReportState::ReportState(engine::Engine& e, std::string centralDir, std::function<QDateTime()> clock)
    : e_(e), dir_(std::move(centralDir)), clock_(std::move(clock)) {}

std::vector<ReportRecord> ReportState::All() {
    return WithTable(e_, dir_, error_, [&](stock::Tabla& t) {
        std::vector<ReportRecord> out;
        t.Valaszt();
        for (bool ok = e_.GoTop(); ok && !e_.dEOF(); ok = e_.SKIP(1)) out.push_back(Decode(t));
        return out;
    });
}

bool ReportState::Add(const InvoiceRef& ref) {
    return WithTable(e_, dir_, error_, [&](stock::Tabla& t) {
        ReportRecord r;
        r.ref = ref;
        // before and after are the same record here, so Encode leaves the memo unwritten on a new
        // record.
        const stock::Valasz v = t.HozzafuzHaNincs(Key(ref), [&](stock::Tabla& n) { Encode(n, r, r, clock_()); });
        if (v == stock::Valasz::Zarolt || v == stock::Valasz::Hiba)
            error_ = QStringLiteral("A NAV jelentési állapot nem írható (%1 %2).")
                         .arg(QString::fromStdString(ref.table), QString::fromStdString(ref.kod));
        // Any answer other than NincsIlyen returns false. Only Zarolt and Hiba also set error_, so
        // an existing record gives false with no error.
        return v == stock::Valasz::NincsIlyen;
    });
}

bool ReportState::Change(const InvoiceRef& ref, ReportStatus expected,
                         const std::function<void(ReportRecord&)>& change) {
    return WithTable(e_, dir_, error_, [&](stock::Tabla& t) {
        // A key that is not found returns false with error_ left empty.
        if (!t.Keres(Key(ref))) return false;
        ReportRecord before;
        const stock::Valasz v = t.ZaroltRekord(
            e_.RecNo(),
            [&](stock::Tabla& fresh) {
                before = Decode(fresh);
                // The check runs on the record as read under the lock. That decoded copy becomes
                // the before passed to Encode, so messages are compared against what is on disk.
                return before.ref == ref && before.status == expected;
            },
            [&](stock::Tabla& fresh) {
                ReportRecord after = before;
                change(after);
                Encode(fresh, after, before, clock_());
            });
        if (v == stock::Valasz::Zarolt || v == stock::Valasz::Hiba)
            error_ = QStringLiteral("A NAV jelentési állapot nem írható (%1 %2).")
                         .arg(QString::fromStdString(ref.table), QString::fromStdString(ref.kod));
        return v == stock::Valasz::Rendben;
    });
}

}  // namespace nav
