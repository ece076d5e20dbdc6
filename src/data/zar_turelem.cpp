#include "data/zar_turelem.h"

#include <QThread>

#include <memory>
#include <utility>

#include "platform/dialogs.h"

namespace data {
namespace {

// Retries refused locks, proba.szunetMs apart, up to proba.probak times
// over the guard's life; then the write is refused as without patience.
dataset::TTzFileDataSet::TLockFailedEvent Ujraproba(TZarProba proba, const char* muvelet) {
    auto probak = std::make_shared<int>(0);
    return [proba, probak, muvelet](QObject*, bool& retry) {
        retry = (*probak)++ < proba.probak;
        if (retry) QThread::msleep(static_cast<unsigned long>(proba.szunetMs));
        else platform::ShowMessage(QStringLiteral("Lock failed [%1]").arg(QLatin1String(muvelet)));
    };
}

}  // namespace

TZarTurelem::TZarTurelem(dataset::TTzCDataSet& t, TZarProba proba) : t_(dynamic_cast<dataset::TTzFileDataSet*>(&t)) {
    if (!t_) return;
    insert_ = std::exchange(t_->OnALockFailedOnInsert, Ujraproba(proba, "Insert"));
    post_ = std::exchange(t_->OnRLockFailedOnPost, Ujraproba(proba, "Post"));
    delete_ = std::exchange(t_->OnRLockFailedOnDelete, Ujraproba(proba, "Delete"));
}

TZarTurelem::~TZarTurelem() {
    if (!t_) return;
    t_->OnALockFailedOnInsert = std::move(insert_);
    t_->OnRLockFailedOnPost = std::move(post_);
    t_->OnRLockFailedOnDelete = std::move(delete_);
}

}  // namespace data
