/*
 * Both throwers build the same exception type and differ only in the flag that lets
 * formatSystemError work on the stored message.
 */
#include "model/file/V1FileIOException.h"

#include "engine/files/SystemError.h"

V1FileIOException::V1FileIOException(const std::string& message, bool useSystemText)
    : message(message) {
    if (useSystemText) {
        vx3d::formatSystemError(this->message);
    }
}

void throwV1FileIOException(const std::string& message) {
    throw V1FileIOException(message, false);
}

void throwV1FileIOSystemException(const std::string& message) {
    throw V1FileIOException(message, true);
}
