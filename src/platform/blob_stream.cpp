#include "platform/blob_stream.h"

#include <utility>

namespace platform {

TBlobStream::TBlobStream(const QByteArray& data, QIODevice::OpenMode mode,
                         TCommit commit)
    : data_(data), commit_(std::move(commit)) {
    setBuffer(&data_);
    open(mode);
}

TBlobStream::~TBlobStream() {
    // A destructor must not throw: a refused write is lost here; close()
    // explicitly to see the error.
    try {
        Commit();
    } catch (...) {
    }
}

void TBlobStream::close() {
    Commit();
    QBuffer::close();
}

void TBlobStream::Commit() {
    if (committed_ || !isOpen() || !(openMode() & QIODevice::WriteOnly)) return;
    committed_ = true;
    if (commit_) commit_(data_);
}

}  // namespace platform
