/*
 * Holds the message text in one function-local stream, created on first use.
 */
#include "converter/ErrorText.h"

#include <sstream>

namespace rct2vx {
namespace {

std::ostringstream& stream() {
    static std::ostringstream text;
    return text;
}

} // namespace

std::ostream& errorText() {
    return stream();
}

std::string errorTextContents() {
    return stream().str();
}

void clearErrorText() {
    stream().str(std::string());
    // Replacing the text leaves the stream's error flags as they were, and a set flag would block
    // later writes.
    stream().clear();
}

} // namespace rct2vx
