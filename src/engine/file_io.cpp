/*
 * Implements the FileIo layer on POSIX calls and holds the process-wide pointer that fileIo()
 * returns, which setFileIo can redirect. Calls that yield a handle, size or count return -errno on
 * failure, and calls that yield only a status return a positive errno. readFully and writeFully
 * loop over the current layer's pread and pwrite until all bytes have moved. Locks are
 * open-file-description locks set with F_OFD_SETLK, so they belong to one open of a file rather
 * than to the process. The base-class defaults of lockShared and lockedByOthers forward to the
 * POSIX singleton.
 */
#include "engine/file_io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "engine/read_ahead.h"

namespace engine {
namespace {

class PosixFileIo final : public FileIo {
public:
    int open(const std::string& path, bool readOnly) override {
        // O_CLOEXEC keeps the handle out of programs started by exec.
        int fd = ::open(path.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
        return fd >= 0 ? fd : -errno;
    }
    int create(const std::string& path) override {
        // O_TRUNC empties an existing file; mode 0664 is further reduced by the process umask.
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0664);
        return fd >= 0 ? fd : -errno;
    }
    int close(int fd) override { return ::close(fd) == 0 ? 0 : errno; }

    int64_t pread(int fd, void* buf, size_t n, uint64_t offset) override {
        // Only EINTR is retried. A short count is returned as is, and readFully continues from it.
        for (;;) {
            ssize_t r = ::pread(fd, buf, n, static_cast<off_t>(offset));
            if (r >= 0) return r;
            if (errno != EINTR) return -errno;
        }
    }
    int64_t pwrite(int fd, const void* buf, size_t n, uint64_t offset) override {
        for (;;) {
            // Same EINTR retry as pread; short writes are left to writeFully.
            ssize_t r = ::pwrite(fd, buf, n, static_cast<off_t>(offset));
            if (r >= 0) return r;
            if (errno != EINTR) return -errno;
        }
    }
    int truncate(int fd, uint64_t size) override {
        return ::ftruncate(fd, static_cast<off_t>(size)) == 0 ? 0 : errno;
    }
    int64_t size(int fd) override {
        struct stat st {};
        // Returns -errno like the other value-returning calls, not a positive errno like truncate.
        if (::fstat(fd, &st) != 0) return -errno;
        return st.st_size;
    }
    // A file opened read-only cannot carry a write lock; it takes a read lock
    // on the same range, which still keeps writers out.
    int lock(int fd, uint64_t start, uint64_t len) override {
        // EBADF is what fcntl reports for a write lock on a handle not open for writing. Any other
        // refusal, such as EAGAIN for a held range, is returned without the fallback.
        int rc = setLock(fd, F_WRLCK, start, len);
        return rc == EBADF ? setLock(fd, F_RDLCK, start, len) : rc;
    }
    int lockShared(int fd, uint64_t start, uint64_t len) override { return setLock(fd, F_RDLCK, start, len); }
    int unlock(int fd, uint64_t start, uint64_t len) override { return setLock(fd, F_UNLCK, start, len); }

    bool exists(const std::string& path) override { return ::access(path.c_str(), F_OK) == 0; }
    int remove(const std::string& path) override { return ::unlink(path.c_str()) == 0 ? 0 : errno; }
    int rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    }
    int sync(int fd) override { return ::fsync(fd) == 0 ? 0 : errno; }
    int syncDirectory(const std::string& dir) override {
        // An empty dir means the current directory. Fsyncing a directory handle makes the renames,
        // creations and removals in it durable.
        int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return errno;
        // The close result does not change rc; only the fsync status is returned.
        int rc = ::fsync(fd) == 0 ? 0 : errno;
        ::close(fd);
        return rc;
    }
    int64_t freeKBytes(const std::string& path) override {
        struct statvfs vfs {};
        std::string dir = path;
        auto slash = dir.rfind('/');
        // Example: "/data/t.dbf" gives "/data", "/t.dbf" gives "/", and "t.dbf" gives ".".
        dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : dir.substr(0, slash));
        if (::statvfs(dir.c_str(), &vfs) != 0) return -1;
        // f_bavail counts the blocks free to unprivileged users; 1000 blocks of 4096 bytes give
        // 4000 KBytes.
        return static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize) / 1024;
    }
    time_t modified(const std::string& path) override {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) return -1;
        return st.st_mtime;
    }

    int lockedByOthers(int fd, uint64_t start, uint64_t len) override {
        struct flock fl {};
        // Probing with F_WRLCK reports any conflicting lock, read or write, held by another open
        // file description. Locks of this same open never conflict, so they report 0.
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = static_cast<off_t>(start);
        fl.l_len = static_cast<off_t>(len);
        if (::fcntl(fd, F_OFD_GETLK, &fl) != 0) return -errno;
        // F_OFD_GETLK rewrites l_type to F_UNLCK when nothing conflicts.
        return fl.l_type == F_UNLCK ? 0 : 1;
    }

private:
    static int setLock(int fd, short type, uint64_t start, uint64_t len) {
        struct flock fl {};  // l_pid stays 0, as open-file-description locks need
        fl.l_type = type;
        fl.l_whence = SEEK_SET;
        fl.l_start = static_cast<off_t>(start);
        fl.l_len = static_cast<off_t>(len);
        for (;;) {
            // F_OFD_SETLK does not wait; a held range fails at once with EAGAIN or EACCES.
            if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return 0;
            if (errno != EINTR) return errno;
        }
    }
};

// Null selects the POSIX layer; set only through setFileIo.
FileIo* g_current = nullptr;

}  // namespace

// These defaults call the POSIX singleton, not fileIo(), so a replacement layer that does not
// override them still reaches the real file.
int FileIo::lockShared(int fd, uint64_t start, uint64_t len) { return posixFileIo().lockShared(fd, start, len); }
int FileIo::lockedByOthers(int fd, uint64_t start, uint64_t len) {
    return posixFileIo().lockedByOthers(fd, start, len);
}

FileIo& posixFileIo() {
    // A function-local static, built on first use; C++11 makes its initialization thread-safe.
    static PosixFileIo io;
    return io;
}

FileIo& fileIo() { return g_current ? *g_current : posixFileIo(); }

FileIo* setFileIo(FileIo* io) {
    // The previous layer is returned so the caller can reinstall it afterwards.
    FileIo* previous = g_current;
    g_current = io;
    return previous;
}

int readFully(int fd, void* buf, size_t n, uint64_t offset) {
    size_t done = 0;
    auto* p = static_cast<char*>(buf);
    while (done < n) {
        // Each chunk goes through fileIo(), so a replacement layer sees every pread. Example: for
        // 100 bytes, a first read of 60 leads to a second read of 40 bytes at offset + 60.
        int64_t r = fileIo().pread(fd, p + done, n - done, offset + done);
        if (r < 0) return static_cast<int>(r);
        // Reaching end of file before n bytes gives 1, which stays apart from the negative error
        // codes.
        if (r == 0) return 1;
        done += static_cast<size_t>(r);
    }
    return 0;
}

int writeFully(int fd, const void* buf, size_t n, uint64_t offset) {
    // Called before any byte is written, even when n is 0.
    noteFileWrite();
    size_t done = 0;
    auto* p = static_cast<const char*>(buf);
    while (done < n) {
        int64_t r = fileIo().pwrite(fd, p + done, n - done, offset + done);
        // Turns -errno into a positive errno, unlike readFully, which passes the negative value
        // through.
        if (r < 0) return static_cast<int>(-r);
        // A zero-byte write becomes EIO, so the loop cannot spin.
        if (r == 0) return EIO;
        done += static_cast<size_t>(r);
    }
    return 0;
}

}  // namespace engine
