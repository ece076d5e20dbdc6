// TBlobStream: an in-memory stream over a blob value that hands the written
// bytes to a commit function when it is closed (or destroyed while open for
// writing). Datasets return it from CreateBlobStream; a descendant whose
// memo lives in a file can read the memo into it and write it back in the
// commit function.
#pragma once

#include <QBuffer>
#include <QByteArray>

#include <functional>

namespace platform {

class TBlobStream : public QBuffer {
public:
    using TCommit = std::function<void(const QByteArray& data)>;

    TBlobStream(const QByteArray& data, QIODevice::OpenMode mode, TCommit commit);
    ~TBlobStream() override;

    void close() override;

private:
    void Commit();

    QByteArray data_;
    TCommit commit_;
    bool committed_ = false;
};

}  // namespace platform
