/*
 * Keeps one log state for the process and sends text either to memory or to a named file. The
 * public functions work under the state's mutex, and both ways of writing end in appendLocked,
 * which expects it to be held already. Text is dropped until logOpen or setLogEnabled turns
 * logging on. setLogFile moves what was collected into the file, while logClose discards it.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <mutex>

#include "engine/platform/PathHelpers.h"

namespace vx3d {
namespace {

struct LogState {
    std::mutex mutex;  // the sound thread may log too
    bool enabled = false;
    std::string fileName;
    std::string collected;
};

LogState& state() {
    static LogState s;
    return s;
}

void appendLocked(LogState& s, const std::string& text) {
    if (!s.enabled) {
        return;
    }
    if (!s.fileName.empty()) {
        if (FILE* f = std::fopen(system::toOsPath(s.fileName).c_str(), "a")) {
            std::fputs(text.c_str(), f);
            std::fflush(f);
            std::fclose(f);
            return;
        }
    }
    // Reached when no file is named or the named one cannot be opened now. The oldest characters
    // go first: 9990 held plus 30 new make 10020, so the first 20 are erased, even in the middle
    // of a line.
    s.collected += text;
    if (s.collected.size() > kLogCollectedCapacity) {
        s.collected.erase(0, s.collected.size() - kLogCollectedCapacity);
    }
}

} // namespace

void logOpen() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.fileName.clear();
    s.collected.clear();
    s.enabled = true;
}

void logClose() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.collected.clear();
    s.fileName.clear();
    s.enabled = false;
}

void setLogEnabled(bool on) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.enabled = on;
}

bool isLogEnabled() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return s.enabled;
}

void setLogFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Mode "w" empties a file that already exists. If it cannot be opened, the collected text
    // stays in memory and collecting goes on.
    FILE* f = std::fopen(system::toOsPath(path).c_str(), "w");
    if (!f) {
        s.fileName.clear();
        return;
    }
    if (!s.collected.empty()) {
        std::fputs(s.collected.c_str(), f);
        s.collected.clear();
    }
    std::fclose(f);
    s.fileName = path;
}

void logPrintfV(const char* format, va_list arguments) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.enabled) {
        return;
    }
    char buffer[kLogLineCapacity];
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    buffer[sizeof buffer - 1] = '\0';
    appendLocked(s, buffer);
}

void logPrintf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    logPrintfV(format, arguments);
    va_end(arguments);
}

void logText(const std::string& text) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    appendLocked(s, text.substr(0, kLogLineCapacity - 1));
}

std::string getCollectedLogText() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return s.collected;
}

} // namespace vx3d
