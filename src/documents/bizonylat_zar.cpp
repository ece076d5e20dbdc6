/*
 * Holds at most one lock at a time: Megszerez first drops any lock it held, then opens the lock
 * file beside the header table and tries a non-blocking write lock on byte recNo.
 */
#include "documents/bizonylat_zar.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>

namespace documents {

bool TBizonylatZar::Megszerez(const QString& fejFajl, int recNo) {
    Elenged();
    QString fajl = fejFajl;
    // ".dbf" is dropped case-insensitively, so "x.DBF" and "x" lead to the same lock file "x.@b@".
    if (fajl.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive)) fajl.chop(4);
    const QByteArray ut = QFile::encodeName(fajl + QStringLiteral(".@b@"));
    const int fd = ::open(ut.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = recNo;
    fl.l_len = 1;
    // F_OFD_SETLK does not wait; on failure the descriptor is closed and nothing stays held.
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void TBizonylatZar::Elenged() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the description releases its locks
    fd_ = -1;
}

}  // namespace documents
