// Engine error codes, their fixed message texts, and the exception class.
//
// Codes are either the errno of a failing system call (reported as is) or the
// engine's own numbers below. The combined error text shown to the user is
//   "Error # " + code + " (" + message + ")" + CR LF + detail
// where the message comes from errorMessage(code).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {

// The engine's own codes (system codes are errno values).
namespace err {
constexpr uint16_t SharingViolation = 32;  // the open lock of another open is in the way
constexpr uint16_t DiskRead = 100;
constexpr uint16_t DiskWrite = 101;
constexpr uint16_t NotDbase = 210;
constexpr uint16_t InvalidFieldType = 211;
constexpr uint16_t BeyondRange = 212;
constexpr uint16_t UnexpectedEof = 213;
constexpr uint16_t NoDatabase = 215;
constexpr uint16_t InsufficientMemory = 217;
constexpr uint16_t InvalidParameter = 220;
constexpr uint16_t IndexNotOpen = 221;
constexpr uint16_t CorruptedIndex = 222;
constexpr uint16_t IndexVersion = 223;
constexpr uint16_t Cyclical = 224;
constexpr uint16_t ExclusiveRequired = 225;
constexpr uint16_t DiskSpace = 227;
constexpr uint16_t Internal = 254;
constexpr uint16_t InvalidSize = 266;
constexpr uint16_t ExprTooLong = 300;
constexpr uint16_t ExprCompile = 351;
constexpr uint16_t WorkingPool = 354;
constexpr uint16_t UnknownDataType = 356;
constexpr uint16_t DivideByZero = 358;
constexpr uint16_t ExprEmpty = 359;
constexpr uint16_t KeyTooLong = 360;
constexpr uint16_t KeyWrongType = 361;
constexpr uint16_t FilterNotLogical = 362;
constexpr uint16_t InvalidMemoAddress = 1003;
constexpr uint16_t DiskFull = 1004;
constexpr uint16_t MemoWrite = 1005;
constexpr uint16_t MemoAlreadyOpen = 1007;
constexpr uint16_t MemoPackSpace = 1012;
constexpr uint16_t MemoLock = 1017;
constexpr uint16_t MemoUnlock = 1018;
constexpr uint16_t NoMemo = 1019;
constexpr uint16_t InvalidOperation = 1103;
constexpr uint16_t RecordNotLocked = 1200;
constexpr uint16_t FileNotLocked = 1201;
constexpr uint16_t Semaphore = 1202;
}  // namespace err

// The fixed message of a code ("" for 0, "Undefined error" when unknown).
std::string errorMessage(uint16_t code);

// "Error # " + code + " (" + message + ")" + CR LF + detail.
std::string combinedErrorText(uint16_t code, const std::string& detail);

// Raised by the engine in exception mode, and by the reporting fallback.
class EMorvanError : public std::runtime_error {
public:
    EMorvanError(uint16_t code, const std::string& combined)
        : std::runtime_error(combined), code_(code) {}
    uint16_t code() const { return code_; }

private:
    uint16_t code_;
};

}  // namespace engine
