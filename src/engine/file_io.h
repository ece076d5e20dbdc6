// The engine's only door to the operating system.
//
// Every file operation of the storage engine goes through one FileIo object,
// so that tests can replace it with a layer that injects faults (short reads,
// failing writes, refused locks). The default implementation is plain POSIX:
// open/pread/pwrite/ftruncate/fcntl. Errors are returned as errno values
// (positive), success as 0; they become the engine's last error code as is.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace engine {

class FileIo {
public:
    virtual ~FileIo() = default;

    // Opens an existing file read/write (or read-only). Returns the handle
    // (>= 0) or -errno.
    virtual int open(const std::string& path, bool readOnly) = 0;
    // Creates or truncates a file for read/write. Returns the handle or -errno.
    virtual int create(const std::string& path) = 0;
    virtual int close(int fd) = 0;

    // Reads up to n bytes at offset; returns the count read or -errno.
    virtual int64_t pread(int fd, void* buf, size_t n, uint64_t offset) = 0;
    // Writes n bytes at offset; returns the count written or -errno.
    virtual int64_t pwrite(int fd, const void* buf, size_t n, uint64_t offset) = 0;
    virtual int truncate(int fd, uint64_t size) = 0;
    // Size of the open file, or -errno.
    virtual int64_t size(int fd) = 0;

    // One non-waiting attempt at an advisory write lock of [start, start+len).
    // Returns 0, or the errno of the refusal (EACCES/EAGAIN when held).
    // Locks belong to the open file description: another open of the same
    // file, in this process or another, is refused.
    virtual int lock(int fd, uint64_t start, uint64_t len) = 0;
    // The same for a shared (read) lock, which other read locks may share.
    // A write lock of the same open on the range turns into a read lock.
    virtual int lockShared(int fd, uint64_t start, uint64_t len);
    virtual int unlock(int fd, uint64_t start, uint64_t len) = 0;
    // Whether another open of the file (in any process) holds a lock on a
    // part of the range: 1 or 0, or -errno. Takes no lock itself.
    virtual int lockedByOthers(int fd, uint64_t start, uint64_t len);

    virtual bool exists(const std::string& path) = 0;
    virtual int remove(const std::string& path) = 0;
    virtual int rename(const std::string& from, const std::string& to) = 0;
    // Forces a file's data, or a directory's entries, to the disk.
    virtual int sync(int fd) = 0;
    virtual int syncDirectory(const std::string& dir) = 0;
    // Free space of the file system holding path, in KBytes; -1 when unknown.
    virtual int64_t freeKBytes(const std::string& path) = 0;
    // Modification time of a file, or -1.
    virtual time_t modified(const std::string& path) = 0;
};

// The process-wide file layer (POSIX unless a test installed another one).
FileIo& fileIo();
// Installs a replacement (nullptr restores POSIX); returns the previous one.
FileIo* setFileIo(FileIo* io);
// The plain POSIX layer, for fault-injecting wrappers to delegate to.
FileIo& posixFileIo();

// Reads exactly n bytes or fails: returns 0, -errno, or 1 for a short read.
int readFully(int fd, void* buf, size_t n, uint64_t offset);
// Writes exactly n bytes; returns 0 or an errno (EIO for a short write).
int writeFully(int fd, const void* buf, size_t n, uint64_t offset);

}  // namespace engine
