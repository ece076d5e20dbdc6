// The per-document lock: while one workstation has a document open for a
// change or a storno, another is refused. One byte per header record in a
// lock file beside the header table ("mszkifej.@b@"), locked with an
// open-file-description lock, so that two holders in one process exclude
// each other as two workstations do. The lock goes with the object.
#pragma once

#include <QString>

namespace documents {

class TBizonylatZar {
public:
    TBizonylatZar() = default;
    ~TBizonylatZar() { Elenged(); }
    TBizonylatZar(const TBizonylatZar&) = delete;
    TBizonylatZar& operator=(const TBizonylatZar&) = delete;

    // Locks record recNo of the header table at fejFajl (its .dbf path);
    // false when another holder has it or the lock file cannot be opened.
    bool Megszerez(const QString& fejFajl, int recNo);
    void Elenged();
    bool Zarva() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace documents
