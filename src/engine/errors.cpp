/*
 * Turns numeric error codes into the text shown to the user. errorMessage looks a code up in a
 * fixed table built once on first use and shared read-only, and falls back to "Network Error" for
 * 1203..1299 and "Undefined error" for anything else. combinedErrorText decides whether the words
 * come from the C library's strerror or from that table, then joins code, message and detail into
 * one string. Neither function keeps state beyond the table, so they may be called in any order.
 */
#include "engine/errors.h"

#include <cstring>
#include <map>

namespace engine {
namespace {

// A function-local static is built on the first call only, and C++ makes that initialization
// thread-safe. Handing out a reference means no caller ever copies the map.
const std::map<uint16_t, const char*>& messages() {
    // Several codes deliberately share one text (4 and 18, or 21 and 152). Numbers used by the
    // engine but absent here, such as 300 or 351..362, are not found and fall through to the range
    // test below.
    static const std::map<uint16_t, const char*> table = {
        {1, "Invalid DOS function code"},
        {2, "File not found"},
        {3, "Path not found"},
        {4, "Too many open files"},
        {18, "Too many open files"},
        {5, "File access denied"},
        {6, "Invalid file handle"},
        {8, "Not enough memory"},
        {9, "Memory block address invalid"},
        {10, "Environment invalid"},
        {11, "Format invalid"},
        {12, "Invalid file access code"},
        {13, "Data invalid"},
        {14, "Unknown unit"},
        {20, "Unknown unit"},
        {151, "Unknown unit"},
        {15, "Invalid drive number"},
        {16, "Cannot remove current directory"},
        {17, "Cannot rename across drives"},
        {19, "Disk write-protected"},
        {150, "Disk write-protected"},
        {21, "Drive not ready"},
        {152, "Drive not ready"},
        {22, "Unknown command"},
        {153, "Unknown command"},
        {23, "CRC error in data"},
        {154, "CRC error in data"},
        {24, "Bad drive request structure length"},
        {155, "Bad drive request structure length"},
        {25, "Disk seek error"},
        {156, "Disk seek error"},
        {26, "Unknown media type"},
        {157, "Unknown media type"},
        {27, "Disk sector not found"},
        {158, "Disk sector not found"},
        {28, "Printer out of paper"},
        {159, "Printer out of paper"},
        {29, "Device write fault"},
        {160, "Device write fault"},
        {30, "Device read fault"},
        {161, "Device read fault"},
        {31, "General failure"},
        {32, "File sharing violation"},
        {162, "File sharing violation"},
        {33, "File lock violation"},
        {34, "Disk change invalid"},
        {35, "File Control Block unavailable"},
        {36, "File sharing buffer overflow"},
        {50, "Unsupported network request"},
        {51, "Remote machine not listening"},
        {52, "Duplicate name on network"},
        {53, "Network name not found"},
        {54, "Network busy"},
        {55, "Device no longer exists on network"},
        {56, "Net-Bios command limit exceeded"},
        {57, "Error in network adapter hardware"},
        {58, "Incorrect response from network"},
        {59, "Unexpected network error"},
        {60, "Remote adapter incompatible"},
        {100, "Disk read error"},
        {101, "Disk write error (probable cause: Disk Full)."},
        {102, "File not assigned"},
        {103, "File not open"},
        {104, "File not open for input"},
        {105, "File not open for output"},
        {106, "Invalid numeric format"},
        {200, "Division by zero error"},
        {201, "Range check error"},
        {202, "Stack overflow error"},
        {203, "Heap overflow error"},
        {204, "Invalid pointer operation"},
        {205, "Floating point overflow"},
        {206, "Floating point underflow"},
        {207, "Invalid floating point operation"},
        {208, "Overlay-manager not installed"},
        {209, "Overlay file read error"},
        {210, "Not a dBASE data file"},
        {211, "Invalid database field type encountered"},
        {212, "Request beyond range"},
        {213, "End of file found unexpectedly"},
        {214, "File already in use"},
        {215, "No database in use"},
        {216, "GP Fault"},
        {217, "Insufficient memory"},
        {218, "Invalid pointer specified"},
        {219, "Cannot duplicate file handle"},
        {220, "Invalid parameter"},
        {221, "Index file not open"},
        {222, "Corrupted index file"},
        {223, "Index version mismatch"},
        {224, "Cyclical relationship detected"},
        {225, "Exclusive Use() required"},
        {226, "BROWSE not active"},
        {227, "Insufficient disk space "},
        {228, "Unbalanced Push/Pop operation "},
        {229, "dBASE IV memo files not supported"},
        {230, "No dBASE memory variables loaded"},
        {231, "Screen library not open"},
        {239, "Missing colon in time"},
        {240, "Non-numeric character in time"},
        {241, "Invalid time specified"},
        {242, "Negative time specified"},
        {243, "TimeDiff result negative"},
        {254, "Morvan internal error"},
        {266, "Invalid size"},
        {1003, "Invalid memo address"},
        {1004, "Disk full"},
        {1005, "Memo file write error"},
        {1007, "Memo file is already open"},
        {1012, "Insufficient disk space to pack memo file"},
        {1017, "Cannot lock memo file"},
        {1018, "Cannot unlock memo file"},
        {1019, "Invalid memo operation: database not open or no memo field in database"},
        {1100, "Not a valid operation on Linked List"},
        {1101, "Virtual File Manager Unit not Linked in"},
        {1102, "Virtual File Memory Management Error"},
        {1103, "Invalid Operation "},
        {1200, "Record not locked"},
        {1201, "File not locked"},
        {1202, "Semaphore file error. Possible solutions: log into network or load SHARE.EXE before running Windows"},
        {1300, "File format not supported"},
    };
    return table;
}

}  // namespace

// Lookup order matters: a table entry wins over the network range, so 1202 gives its own semaphore
// text while 1203 gives "Network Error".
std::string errorMessage(uint16_t code) {
    // Code 0 means no error and yields an empty message, not "Undefined error".
    if (code == 0) return "";
    auto it = messages().find(code);
    if (it != messages().end()) return it->second;
    // Codes from 1203 to 1299 with no entry of their own get one generic text, for example 1250.
    // 1300 has its own entry, and 300 ends up as "Undefined error".
    if (code >= 1203 && code <= 1299) return "Network Error";
    return "Undefined error";
}

namespace {

// The engine's own numbers start at 100 (32 aside); below that a code is
// the errno of a failed system call.
bool isSystemErrorCode(uint16_t code) { return code >= 1 && code < 100 && code != err::SharingViolation; }

}  // namespace

// Code 2 is shown with the system's own text for errno 2, not the table's "File not found". Code
// 32 stays with the table because it is excluded as the engine's sharing violation, and 213 gives
// "Error # 213 (End of file found unexpectedly)" followed by CR LF and the detail.
std::string combinedErrorText(uint16_t code, const std::string& detail) {
    // A system call's error is told in the system's words (the old DOS
    // texts would call a full disk "Printer out of paper").
    const std::string message = isSystemErrorCode(code) ? std::string(std::strerror(code)) : errorMessage(code);
    // The CR LF is always appended, so an empty detail leaves the text ending in a line break.
    return "Error # " + std::to_string(code) + " (" + message + ")\r\n" + detail;
}

}  // namespace engine
