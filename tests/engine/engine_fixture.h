// Shared set-up for engine tests: a private engine, a scratch directory, and
// an error handler that records what the engine reported.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/file_io.h"

namespace engine::testing {

// Reads the whole file as raw bytes. A path that cannot be opened gives an empty vector, because
// the stream iterator then starts at end-of-stream.
inline std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates or creates the file, then writes the bytes. Open or write failures are not reported to
// the caller.
inline void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Returns the directory named by the RAKTAR_SHARED_DIR macro.
inline std::string sharedDir() { return RAKTAR_SHARED_DIR; }

// A file layer that passes everything to the POSIX one; tests override the
// calls they watch or stall. Installed for its lifetime.
class PassThroughIo : public FileIo {
public:
    // Installs this object as the active file layer and keeps the one it replaced. Instances must
    // be destroyed in reverse order of creation, so each restore puts back a layer that still
    // exists.
    PassThroughIo() : previous_(setFileIo(this)) {}
    // Puts back the layer that was active when this object was built.
    ~PassThroughIo() override { setFileIo(previous_); }

    // Every override forwards unchanged to the POSIX layer through base(), not to previous_.
    // Stacking two PassThroughIo objects therefore does not chain their overrides.
    int open(const std::string& p, bool readOnly) override { return base().open(p, readOnly); }
    int create(const std::string& p) override { return base().create(p); }
    int close(int fd) override { return base().close(fd); }
    int64_t pread(int fd, void* buf, size_t n, uint64_t offset) override { return base().pread(fd, buf, n, offset); }
    int64_t pwrite(int fd, const void* buf, size_t n, uint64_t offset) override {
        return base().pwrite(fd, buf, n, offset);
    }
    int truncate(int fd, uint64_t size) override { return base().truncate(fd, size); }
    int64_t size(int fd) override { return base().size(fd); }
    int lock(int fd, uint64_t start, uint64_t len) override { return base().lock(fd, start, len); }
    int unlock(int fd, uint64_t start, uint64_t len) override { return base().unlock(fd, start, len); }
    bool exists(const std::string& p) override { return base().exists(p); }
    int remove(const std::string& p) override { return base().remove(p); }
    int rename(const std::string& from, const std::string& to) override { return base().rename(from, to); }
    int sync(int fd) override { return base().sync(fd); }
    int syncDirectory(const std::string& dir) override { return base().syncDirectory(dir); }
    int64_t freeKBytes(const std::string& p) override { return base().freeKBytes(p); }
    time_t modified(const std::string& p) override { return base().modified(p); }

protected:
    // Always the POSIX layer, whatever was installed before this object.
    static FileIo& base() { return posixFileIo(); }
    // True when p ends with tail. An empty tail matches any path, and a tail longer than p never
    // matches. This lets an override pick out files by suffix.
    static bool endsWith(const std::string& p, const std::string& tail) {
        return p.size() >= tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0;
    }

private:
    // The layer that was active before construction; the destructor restores it.
    FileIo* previous_;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter is shared by every test in the process. Paired with the process id, it gives
        // each test a new directory, even when several test processes run at once.
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("raktar-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(dir_);
        // The handler ignores the message it is given and stores e.errorDetail() with the code
        // instead. reported therefore keeps every error in the order the engine raised them.
        e.setErrorHandler([this](uint16_t code, const std::string&) { reported.emplace_back(code, e.errorDetail()); });
    }
    void TearDown() override {
        // The engine is reset while the scratch directory still exists; only then are the
        // directory and everything in it removed.
        e.reset();
        std::filesystem::remove_all(dir_);
    }

    // Builds a path inside this test's own scratch directory.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Creates a table and opens it exclusively in workarea 1.
    void createAndOpen(const std::string& name, const std::vector<FieldSpec>& fields, const std::string& options = " EXCLUSIVE") {
        // An ASSERT in a helper returns only from the helper. The calling test keeps running after
        // a failure unless it checks HasFatalFailure.
        ASSERT_TRUE(e.CreateDbf(path(name), fields)) << e.errorDetail();
        e.Select(1);
        // options is appended straight to the path, so it must begin with a space, as the default
        // " EXCLUSIVE" does.
        ASSERT_TRUE(e.USE(path(name) + options)) << e.errorDetail();
    }

    // Appends one record whose C fields are given in order (others blank).
    void appendTexts(const std::vector<std::string>& texts) {
        e.ClearRecord();
        // Field numbers are 1-based: texts[0] fills field 1, and fields past texts.size() keep the
        // blanks from ClearRecord.
        for (size_t i = 0; i < texts.size(); ++i) e.values().setText(static_cast<int>(i + 1), texts[i]);
        ASSERT_TRUE(e.Append()) << e.errorDetail();
    }

    // Returns 0 when nothing has been reported, so a test can check "no error" without testing for
    // emptiness first.
    uint16_t lastReported() const { return reported.empty() ? 0 : reported.back().first; }
    std::string lastReportedText() const { return reported.empty() ? "" : reported.back().second; }

    Engine e;
    // Every (code, detail) pair the error handler received, oldest first. It is never cleared
    // between steps of a test.
    std::vector<std::pair<uint16_t, std::string>> reported;

private:
    // Unique to each test. SetUp creates it and TearDown removes it.
    std::filesystem::path dir_;
};

}  // namespace engine::testing
