/*
 * Keeps the latest failure text in one fixed process-wide buffer, which reportFatalError
 * overwrites, getLastErrorText hands out by pointer and resetLastErrorText sets back.
 * checkAllocation leaves that buffer alone and ends the process.
 */
#include "engine/app/FatalError.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"

namespace vx3d {
namespace {

constexpr size_t kLastErrorSize = 256;

char lastErrorText[kLastErrorSize] = "no error";

} // namespace

void reportFatalError(const std::string& text, int code, int lastError, const std::string& systemText) {
    // One byte stays free for the terminating zero: a text of 300 characters is cut to its first
    // 255, and the log shows the cut text too.
    const size_t length = std::min(text.size(), kLastErrorSize - 1);
    std::memcpy(lastErrorText, text.data(), length);
    lastErrorText[length] = '\0';
    logPrintf("FATAL ERROR: %s CODE: %d LASTERROR: %d\n", lastErrorText, code, lastError);
    if (!systemText.empty()) {
        logPrintf("%s\n", systemText.c_str());
    }
}

const char* getLastErrorText() { return lastErrorText; }

void resetLastErrorText() { std::strcpy(lastErrorText, "no error"); }

void checkAllocation(const void* pointer) {
    if (pointer != nullptr) {
        return;
    }
    system::showMessageBox(system::kMessageBoxError, "Runtime Error", "Out of memory");
    logPrintf("Error: not enough memory! Program will exit!\n");
    std::exit(-1);
}

} // namespace vx3d
