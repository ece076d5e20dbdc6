/*
 * Reads and appends memo texts in three layouts chosen by the type byte. 0xF5 files have
 * big-endian header numbers and a block size at bytes 6-7; 0x83 files use fixed blocks and end
 * texts with 0x1A; other block files start each item with a marker and a length. A read starts
 * with beginMemoRead filling a BlobDescriptor, after which readMemoStream pulls pieces until it
 * returns none. A write runs beginMemoWrite, writeMemoStream and finishMemoWrite in that order, as
 * appendMemoText does. New texts always go at the block-rounded end of the file, and finishing
 * writes the item header or terminator and the first-free-block number at offset 0.
 */
#include "engine/memo_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/errors.h"
#include "engine/file_io.h"

namespace engine {
namespace {

void putLE32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t getLE32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void putBE32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * (3 - i)));
}
uint32_t getBE32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

bool isFoxPro(uint8_t type) { return type == 0xF5; }
bool isLegacy(uint8_t type) { return type == 0x83; }

const uint8_t kBlockMark[4] = {0xFF, 0xFF, 0x08, 0x00};

// Read and size failures default to code 30; failed writes use 29.
Status readError(const MemoState& memo, const char* tag, int code = 30) {
    return {static_cast<uint16_t>(code), memo.fileName + " [" + tag + "]"};
}

Status writeFirstFree(const MemoState& memo, uint32_t firstFree) {
    uint8_t buf[4];
    // Offset 0 holds the next free block number, big-endian for 0xF5 files and little-endian
    // otherwise.
    if (isFoxPro(memo.type)) putBE32(buf, firstFree);
    else putLE32(buf, firstFree);
    if (writeFully(memo.fd, buf, 4, 0) != 0) return {29, memo.fileName + " [DestroyBlobDescriptor]"};
    return {};
}

}  // namespace

uint8_t memoTypeOfVersion(uint8_t version, uint8_t defaultType) {
    // These version bytes name their own memo layout; any other version gets the caller's default.
    if (version == 0x83 || version == 0x8B || version == 0x8C || version == 0xF5) return version;
    return defaultType;
}

const char* memoExtension(uint8_t memoType) { return memoType == 0xF5 || memoType == 0x30 ? ".fpt" : ".dbt"; }

Status writeEmptyMemoFile(const std::string& fileName, uint8_t type, uint32_t blockSize,
                          const std::string& baseName) {
    std::vector<uint8_t> header;
    if (isFoxPro(type)) {
        if (blockSize == 0) blockSize = 512;
        header.assign(512, 0);
        // The first free block is the first one past the 512-byte header. With 64-byte blocks 511
        // / 64 + 1 = 8, so data starts at 512; with blocks of 512 or more it is block 1.
        putBE32(header.data(), 511 / blockSize + 1);
        header[6] = static_cast<uint8_t>(blockSize >> 8);
        header[7] = static_cast<uint8_t>(blockSize);
    } else if (isLegacy(type)) {
        // One header block followed by a 0x1A, which beginMemoWrite overwrites with the first
        // text.
        header.assign(kLegacyBlockSize + 1, 0);
        putLE32(header.data(), 1);
        header[kLegacyBlockSize] = 0x1A;
    } else {
        header.assign(kBlockMemoHeaderSize, 0);
        putLE32(header.data(), 1);
        // The base name is cut to 8 bytes and zero-padded.
        std::memcpy(header.data() + 8, baseName.data(), std::min<size_t>(baseName.size(), 8));
        header[18] = 2;
        header[19] = 1;
        header[20] = static_cast<uint8_t>(blockSize);
        header[21] = static_cast<uint8_t>(blockSize >> 8);
    }
    int fd = fileIo().create(fileName);
    // create and open return a negated error code on failure.
    if (fd < 0) return {static_cast<uint16_t>(-fd), ""};
    int rc = writeFully(fd, header.data(), header.size(), 0);
    // The file is closed even when the write failed; the write error is reported first.
    int rcClose = fileIo().close(fd);
    if (rc != 0) return {static_cast<uint16_t>(rc), ""};
    if (rcClose != 0) return {static_cast<uint16_t>(rcClose), ""};
    return {};
}

Status openMemoFile(MemoState& memo, const std::string& fileName, uint8_t type, bool readOnly) {
    int fd = fileIo().open(fileName, readOnly);
    if (fd < 0) return {static_cast<uint16_t>(-fd), "Memo file not found: " + fileName + " [USE]"};
    memo.fd = fd;
    memo.fileName = fileName;
    memo.type = type;
    memo.blockSize = kLegacyBlockSize;
    memo.locked = false;
    memo.blob = BlobDescriptor{};
    uint8_t header[24] = {};
    int64_t got = fileIo().pread(fd, header, sizeof header, 0);
    // A failed read counts as an empty header, leaving the default block size.
    if (got < 0) got = 0;
    if (isFoxPro(type) && got >= 8) {
        memo.blockSize = (static_cast<uint32_t>(header[6]) << 8) | header[7];
    } else if (!isLegacy(type) && got >= 22) {
        memo.blockSize = static_cast<uint32_t>(header[20] | (header[21] << 8));
    }
    // A damaged header must not leave a block size that divides by zero.
    if (memo.blockSize == 0) memo.blockSize = kLegacyBlockSize;
    return {};
}

Status beginMemoRead(const MemoState& memo, uint32_t block, BlobDescriptor& blob) {
    blob = BlobDescriptor{};
    blob.block = block;
    int64_t size = fileIo().size(memo.fd);
    if (size < 0) return readError(memo, "CreateBlobDescriptor");
    uint64_t pos = static_cast<uint64_t>(block) * memo.blockSize;
    // Block 0 is the header, and an item must start before the file's last byte. The size < 1 test
    // keeps size - 1 from wrapping.
    if (block == 0 || size < 1 || pos >= static_cast<uint64_t>(size) - 1)
        return {err::InvalidMemoAddress,
                memo.fileName + " Memo block # " + std::to_string(block) + " [CreateBlobDescriptor]"};
    blob.active = true;
    blob.dataStart = pos;
    // 0x83 texts have no item header, so their data starts at the block itself.
    if (isLegacy(memo.type)) return {};
    uint8_t head[8] = {};
    int64_t got = fileIo().pread(memo.fd, head, sizeof head, pos);
    if (got < 0) return readError(memo, "CreateBlobDescriptor");
    if (isFoxPro(memo.type)) {
        blob.dataStart = pos + kMemoItemHeaderSize;
        // A header cut short by the end of the file gives length 0.
        blob.length = got == 8 ? getBE32(head + 4) : 0;
    } else if (got == 8 && std::memcmp(head, kBlockMark, 4) == 0) {
        uint32_t stored = getLE32(head + 4);
        blob.dataStart = pos + kMemoItemHeaderSize;
        // The stored length includes the 8-byte item header; a smaller value gives 0.
        blob.length = stored >= kMemoItemHeaderSize ? stored - kMemoItemHeaderSize : 0;
    }
    // A damaged length (past the end of the file), or a text without one,
    // ends at the latest where the next memo starts: it never swallows the
    // memos after it.
    if (blob.length < 0 || blob.dataStart + static_cast<uint64_t>(blob.length) > static_cast<uint64_t>(size))
        blob.end = nextMemoStart(memo, pos, static_cast<uint64_t>(size));
    return {};
}

uint64_t nextMemoStart(const MemoState& memo, uint64_t from, uint64_t size) {
    const uint32_t bs = std::max<uint32_t>(memo.blockSize, 1);
    const bool fox = isFoxPro(memo.type);
    std::vector<uint8_t> chunk(1u << 16);
    // Starts at the first block boundary after from, skipping the block the current item begins
    // in.
    uint64_t at = (from / bs + 1) * bs;
    while (at + 8 <= size) {
        size_t n = static_cast<size_t>(std::min<uint64_t>(chunk.size(), size - at));
        if (readFully(memo.fd, chunk.data(), n, at) != 0) break;
        for (size_t i = 0; i + 8 <= n; i += bs) {
            const uint8_t* p = chunk.data() + i;
            // A 0xF5 item starts with type 1 and a length not beyond the file; other layouts are
            // recognised by the block marker.
            bool mark = fox ? getBE32(p) == 1 && getBE32(p + 4) <= size : std::memcmp(p, kBlockMark, 4) == 0;
            if (mark) return at + i;
        }
        // Continue at the first block start not yet looked at.
        uint64_t next = at + (n >= 8 ? ((n - 8) / bs + 1) * bs : bs);
        // Stops if the offset would wrap around.
        if (next <= at) break;
        at = next;
    }
    // No later item was found, so the text may run to the end of the file.
    return size;
}

Status readMemoStream(const MemoState& memo, BlobDescriptor& blob, char* buf, size_t n, size_t& got) {
    got = 0;
    int64_t size = fileIo().size(memo.fd);
    if (size < 0) return readError(memo, "ReadBlobStream");
    uint64_t start = blob.dataStart + blob.position;
    // blob.end caps a text whose length could not be trusted; the file size caps every read.
    const uint64_t end = std::min<uint64_t>(static_cast<uint64_t>(size), blob.end);
    uint64_t avail = start < end ? end - start : 0;
    if (blob.length >= 0) {
        uint64_t rest = blob.position < static_cast<uint64_t>(blob.length)
                            ? static_cast<uint64_t>(blob.length) - blob.position
                            : 0;
        avail = std::min(avail, rest);
    }
    // Each call returns at most kMaxMemoPiece bytes; got 0 means the text has ended.
    size_t want = static_cast<size_t>(std::min<uint64_t>({avail, n, kMaxMemoPiece}));
    if (want == 0) return {};
    int64_t r = fileIo().pread(memo.fd, buf, want, start);
    if (r < 0) return readError(memo, "ReadBlobStream");
    got = static_cast<size_t>(r);
    if (blob.length < 0) {
        // Without a recorded length the text ends at the first 0x1A.
        auto* end = static_cast<char*>(std::memchr(buf, 0x1A, got));
        if (end) {
            got = static_cast<size_t>(end - buf);
            // Recording the length makes later calls stop at the terminator.
            blob.length = static_cast<int64_t>(blob.position + got);
        }
    }
    blob.position += got;
    return {};
}

Status memoLength(const MemoState& memo, BlobDescriptor& blob, uint64_t& length) {
    if (blob.length < 0) {
        // Reads ahead to find the end, then restores the read position, so the length can be asked
        // for mid-stream.
        uint64_t saved = blob.position;
        char buf[4096];
        size_t got = 0;
        do {
            Status s = readMemoStream(memo, blob, buf, sizeof buf, got);
            if (!s) return s;
        } while (got > 0 && blob.length < 0);
        // No 0x1A appeared before the data ran out, so the text ends where reading stopped.
        if (blob.length < 0) blob.length = static_cast<int64_t>(blob.position);
        blob.position = saved;
    }
    length = static_cast<uint64_t>(blob.length);
    return {};
}

Status readMemoText(const MemoState& memo, uint32_t block, std::string& out) {
    out.clear();
    if (block == 0) return {};
    BlobDescriptor blob;
    Status s = beginMemoRead(memo, block, blob);
    if (!s) return s;
    char buf[kMaxMemoPiece];
    size_t got = 0;
    do {
        s = readMemoStream(memo, blob, buf, sizeof buf, got);
        if (!s) return s;
        out.append(buf, got);
    } while (got > 0 && (blob.length < 0 || blob.position < static_cast<uint64_t>(blob.length)));
    return {};
}

Status beginMemoWrite(MemoState& memo, BlobDescriptor& blob) {
    blob = BlobDescriptor{};
    int64_t size = fileIo().size(memo.fd);
    if (size < 0) return readError(memo, "CreateBlobDescriptor");
    uint64_t end = static_cast<uint64_t>(size);
    // The legacy file's trailing 0x1A (after the header, or after the last
    // memo's terminator) is overwritten by the next memo.
    if (isLegacy(memo.type) && end > 0) {
        uint8_t last = 0;
        // Only a 0x1A that begins a block is taken as the end mark. A new 0x83 file is one header
        // block plus that byte, so end drops to the header size and the first text goes into block
        // 1 over the mark.
        if (fileIo().pread(memo.fd, &last, 1, end - 1) == 1 && last == 0x1A && (end - 1) % memo.blockSize == 0)
            --end;
    }
    // Rounds up to the next block. Block 0 is the header, so even an empty file writes at block 1.
    uint64_t block = (end + memo.blockSize - 1) / memo.blockSize;
    if (block == 0) block = 1;
    uint64_t padded = block * memo.blockSize;
    // The block number must fit in 32 bits.
    if (padded > 0xFFFFFFFFull * memo.blockSize) return {err::DiskFull, memo.fileName + " [CreateBlobDescriptor]"};
    if (padded > static_cast<uint64_t>(size)) {
        // Pads the file with zeros up to the block start, so the text begins on a boundary.
        std::vector<uint8_t> zeros(padded - static_cast<uint64_t>(size), 0);
        if (writeFully(memo.fd, zeros.data(), zeros.size(), static_cast<uint64_t>(size)) != 0)
            return {29, memo.fileName + " [CreateBlobDescriptor]"};
    }
    blob.active = true;
    blob.writing = true;
    blob.block = static_cast<uint32_t>(block);
    // 0x83 data starts at the block itself; other layouts leave room for the 8-byte item header
    // written when finishing.
    blob.dataStart = padded + (isLegacy(memo.type) ? 0 : kMemoItemHeaderSize);
    blob.length = 0;
    return {};
}

Status writeMemoStream(MemoState& memo, BlobDescriptor& blob, const char* buf, size_t n) {
    size_t done = 0;
    while (done < n) {
        size_t piece = std::min<size_t>(n - done, kMaxMemoPiece);
        if (writeFully(memo.fd, buf + done, piece, blob.dataStart + blob.position) != 0)
            return {29, memo.fileName + " [WriteBlobStream]"};
        blob.position += piece;
        done += piece;
    }
    // written keeps the furthest byte reached, so rewriting an earlier stretch does not shorten
    // the text.
    blob.written = std::max(blob.written, blob.position);
    blob.length = static_cast<int64_t>(blob.written);
    return {};
}

Status finishMemoWrite(MemoState& memo, BlobDescriptor& blob) {
    uint64_t start = static_cast<uint64_t>(blob.block) * memo.blockSize;
    // An empty text gets no header or terminator; appendMemoText then reports block 0.
    if (blob.written > 0) {
        if (isLegacy(memo.type)) {
            // Two 0x1A bytes end the text. The next beginMemoWrite overwrites the trailing one
            // only when it sits at a block start.
            const uint8_t end[2] = {0x1A, 0x1A};
            if (writeFully(memo.fd, end, 2, blob.dataStart + blob.written) != 0)
                return {29, memo.fileName + " [DestroyBlobDescriptor]"};
        } else {
            uint8_t head[8];
            if (isFoxPro(memo.type)) {
                putBE32(head, 1);
                putBE32(head + 4, static_cast<uint32_t>(blob.written));
            } else {
                std::memcpy(head, kBlockMark, 4);
                // Block-marker items record their length including the 8-byte header; 0xF5 items
                // record the data length alone.
                putLE32(head + 4, static_cast<uint32_t>(blob.written + kMemoItemHeaderSize));
            }
            if (writeFully(memo.fd, head, 8, start) != 0) return {29, memo.fileName + " [DestroyBlobDescriptor]"};
        }
    }
    int64_t size = fileIo().size(memo.fd);
    if (size < 0) return readError(memo, "DestroyBlobDescriptor");
    // The file size rounded up to whole blocks: 1300 bytes with 512-byte blocks gives 3.
    uint32_t firstFree = static_cast<uint32_t>((static_cast<uint64_t>(size) + memo.blockSize - 1) / memo.blockSize);
    return writeFirstFree(memo, firstFree);
}

Status appendMemoText(MemoState& memo, const std::string& text, uint32_t& block) {
    BlobDescriptor blob;
    Status s = beginMemoWrite(memo, blob);
    if (s) s = writeMemoStream(memo, blob, text.data(), text.size());
    if (s) s = finishMemoWrite(memo, blob);
    // An empty text or any failure yields block 0, meaning no memo.
    block = s && blob.written > 0 ? blob.block : 0;
    return s;
}

}  // namespace engine
