/*
 * Issues codes and serial numbers under dataset locks. ZarKiserlet retries a lock attempt, and
 * TAppendZar holds a table's append lock for as long as the object lives. SzabadKod reads the last
 * code under that lock and steps over any candidate that already exists. UjKod ties these together
 * around the caller's append and post. A rule (TKodSzabaly) is a pair of functions: one gives the
 * first candidate and the other gives the candidate after a taken one. SorozatSzam instead raises
 * a counter field under a record lock.
 */
#include "data/numbering.h"

#include <QThread>

#include <memory>

#include "platform/field.h"
#include "platform/format_text.h"

namespace data {

bool ZarKiserlet(const std::function<bool()>& kiserlet, TZarProba proba) {
    bool sikerult = kiserlet();
    // The first attempt runs at once. With the defaults, up to 50 more attempts follow 100 ms
    // apart, about five seconds in all.
    for (int i = 0; !sikerult && i < proba.probak; ++i) {
        QThread::msleep(static_cast<unsigned long>(proba.szunetMs));
        sikerult = kiserlet();
    }
    return sikerult;
}

QString OtJegyu(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

QString KovetkezoKod(const QString& utolsoKod, bool ures) {
    int utolso = 0;
    // An empty table starts from 0, so its first code is "00001"; a last code of "00041" gives
    // "00042".
    if (!ures && !platform::TryStrToInt(utolsoKod, utolso))
        platform::DatabaseError(QStringLiteral("'%1' is not a valid integer value").arg(utolsoKod));
    return OtJegyu(utolso + 1);
}

TAppendZar::TAppendZar(dataset::TTzCDataSet& t, TZarProba proba) : t_(t) {
    van_ = ZarKiserlet([&t] { return t.ALock(); }, proba);
}

TAppendZar::~TAppendZar() {
    // Unlocks only while the workarea still holds the append lock, because a posted append may
    // already have released it.
    if (van_ && Tartja()) t_.UnLock();
}

bool TAppendZar::Tartja() const {
    // The engine's area record is read rather than a flag, so a release done inside Post is seen
    // here.
    return t_.Active() && t_.WorkArea() != 0 &&
           dataset::TTzCDataSet::E().area(t_.WorkArea()).lockKind == engine::LockKind::Append;
}

TKodSzabaly UgyfelKodSzabaly(int kodTag) {
    TKodSzabaly s;
    s.kodTag = kodTag;
    s.elso = [](dataset::TTzCDataSet& t, bool ures) {
        return KovetkezoKod(ures ? QString() : t.FieldByName(QStringLiteral("KOD"))->AsString(), ures);
    };
    s.kovetkezo = [](const QString& kod) { return KovetkezoKod(kod, false); };
    return s;
}

QString KovetkezoBizonylatszam(const QString& utolso, const QString& aktev) {
    constexpr qlonglong kLegnagyobb = 99999;  // KOD is ten characters: year, "-", five digits
    const QString u = utolso.trimmed();
    // For "2024-00041" the characters from the sixth on are "00041", so the result is "2024-00042"
    // with aktev's year in front. A tail that is not a number counts as 0.
    const qlonglong elozo = u.size() > 5 ? u.mid(5).toLongLong() : 0;
    if (elozo + 1 > kLegnagyobb) return {};
    return aktev.left(4) + QLatin1Char('-') + QStringLiteral("%1").arg(elozo + 1, 5, 10, QLatin1Char('0'));
}

TKodSzabaly BizonylatSzamSzabaly(std::function<QString()> aktev, int kodTag) {
    // The two lambdas share this value, so kovetkezo continues with the year that elso read inside
    // the lock.
    auto ev = std::make_shared<QString>();
    TKodSzabaly s;
    s.kodTag = kodTag;
    s.elso = [aktev, ev](dataset::TTzCDataSet& t, bool ures) {
        *ev = aktev();
        return KovetkezoBizonylatszam(ures ? QString() : t.FieldByName(QStringLiteral("KOD"))->AsString(), *ev);
    };
    s.kovetkezo = [ev](const QString& kod) { return KovetkezoBizonylatszam(kod, *ev); };
    return s;
}

TKodSzabaly BizonylatSzamSzabaly(const QString& aktev, int kodTag) {
    return BizonylatSzamSzabaly([aktev] { return aktev; }, kodTag);
}

QString SzabadKod(dataset::TTzCDataSet& t, const TKodSzabaly& szabaly) {
    // Reading the last record afresh: the record count follows the file
    // and the index notices changes of other workstations.
    t.SetOrderTo(szabaly.kodTag);
    t.Last();
    // Each candidate found by exact key on the code tag is replaced by its successor, until one is
    // free or the rule answers empty.
    QString kod = szabaly.elso(t, t.IsEmpty());
    while (!kod.isEmpty() && t.FindExact(kod)) kod = szabaly.kovetkezo(kod);
    return kod;
}

TKiadottKod UjKod(dataset::TTzCDataSet& t, const TKodSzabaly& szabaly,
                  const std::function<void(const QString& kod)>& felvitel, TZarProba proba) {
    TKiadottKod eredmeny;
    // The lock lives until UjKod returns, so felvitel runs while it is held; the destructor
    // releases it if the append did not.
    TAppendZar zar(t, proba);
    if (!zar.Van()) return eredmeny;
    eredmeny.zarolva = true;
    eredmeny.kod = SzabadKod(t, szabaly);
    // A code wider than its field would be cut to one that may exist: the
    // codes have run out.
    const platform::TField* mezo = t.FindField(QStringLiteral("KOD"));
    // The width is checked only when the field reports a positive size.
    if (mezo && mezo->Size() > 0 && eredmeny.kod.size() > mezo->Size()) eredmeny.kod.clear();
    if (!eredmeny.kod.isEmpty()) felvitel(eredmeny.kod);
    return eredmeny;
}

QString SorozatSzam(dataset::TTzCDataSet& t, const QString& mezo, TZarProba proba) {
    if (!ZarKiserlet([&t] { return t.RLock(); }, proba)) return {};
    QString uj;
    try {
        t.Refresh();  // the counter as the last writer left it
        const QString regi = t.FieldByName(mezo)->AsString().trimmed();
        uj = KovetkezoKod(regi, regi.isEmpty());
        t.Edit();
        t.FieldByName(mezo)->SetAsString(uj);
        t.Post();
    } catch (...) {
        // An exception drops any half-made edit and releases the record lock before it is passed
        // on, so the record is not left locked in edit state.
        if (t.State() != platform::dsBrowse) t.Cancel();
        t.UnLock();
        throw;
    }
    t.UnLock();
    return uj;
}

}  // namespace data
