/*
 * Constructs EDatabaseError keeping the QString message besides the std::string copy, and throws
 * it.
 */
#include "platform/db_types.h"

namespace platform {

EDatabaseError::EDatabaseError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

void DatabaseError(const QString& message) {
    throw EDatabaseError(message);
}

}  // namespace platform
