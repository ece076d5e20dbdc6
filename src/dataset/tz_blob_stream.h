// TTzBlobStream: the stream over a memo field of the dataset's current
// record. Reading serves the memo text as the record holds it; writing
// collects the text and hands it to the field when the stream is closed, so
// the memo is written with the record on Post (and a cancelled edit leaves
// no stray memo behind).
#pragma once

#include "platform/blob_stream.h"

namespace platform {
class TField;
}

namespace dataset {

class TTzBlobStream : public platform::TBlobStream {
public:
    TTzBlobStream(const QByteArray& text, QIODevice::OpenMode mode, TCommit commit)
        : platform::TBlobStream(text, mode, std::move(commit)) {}
};

}  // namespace dataset
