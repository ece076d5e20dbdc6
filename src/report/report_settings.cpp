/*
 * Keeps the single process-wide TXRSettings, created on the first call.
 */
#include "report/report_settings.h"

namespace report {

TXRSettings& Settings() {
    static TXRSettings settings;
    return settings;
}

}  // namespace report
