// Scatter (raw record -> field-value buffer) and gather (the way back).
//
//   type  stored                                    decoded
//   C     text padded with spaces                   full-width text
//   N, F  right-aligned fixed-point text, '.'       double (decimals > 0) or
//         as decimal point; '*' fill on overflow    int32; blank or bad text -> 0
//   L     'T' or 'F'                                true for T t Y y
//   D     YYYYMMDD, 8 spaces when empty             engine date text
//   M     block number right-aligned (10 wide)      unsigned block number
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/date_text.h"
#include "engine/field_values.h"

namespace engine {

// One field of a scatter worked out in advance: where its bytes are, where
// its value goes and how it is decoded. A table's plan is made when it opens
// and serves every record read.
struct ScatterStep {
    enum Kind : uint8_t { Text, Date, Decimal, Int32, Int64, Logical, Block };
    uint16_t from = 0;  // offset in the raw record
    uint32_t to = 0;    // offset in the field-value buffer
    uint8_t length = 0;
    uint8_t decimals = 0;
    Kind kind = Text;
};
std::vector<ScatterStep> scatterPlan(const std::vector<FieldDef>& fields);
// Decodes the raw record into the field-value buffer, field by field.
void scatterRecord(const uint8_t* raw, const std::vector<ScatterStep>& plan, uint8_t* values, const DateFormat& fmt);
void gatherRecord(const FieldValues& values, const std::vector<FieldDef>& fields, uint8_t* raw,
                  const DateFormat& fmt);

// Number written in a field: spaces trimmed on both sides; anything that is
// not a plain decimal number gives 0.
double parseStoredNumber(std::string_view text);
// Integer of an N/F field without decimals, exact up to 18 digits (0 when it
// is no number or outside the 64-bit range).
int64_t parseStoredInteger(std::string_view text);
// Right-aligned integer text of exactly width characters, or width '*' when
// it does not fit (or is the overflow marker).
std::string formatStoredInteger(int64_t value, int width);
// Right-aligned fixed-point text of exactly width characters, or width '*'
// when it does not fit.
std::string formatStoredNumber(double value, int width, int decimals);
bool parseStoredLogical(char c);
uint32_t parseStoredBlock(std::string_view text);
std::string formatStoredBlock(uint32_t block, int width);

}  // namespace engine
