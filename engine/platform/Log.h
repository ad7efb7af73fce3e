#pragma once
#include <cstdarg>
#include <string>

namespace vx3d {

// The process-wide text log. Lines collect in memory (the last 10000 characters) until a log
// file is named; then the collected text goes into the new file and every later line is
// appended to it, opening and closing the file each time so nothing is lost when the process
// dies. Callers write whole lines with their own prefixes ("Error: ", "Warning: ").
void logOpen();
void logClose();
void setLogEnabled(bool on);
bool isLogEnabled();
void setLogFile(const std::string& path);

void logPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logPrintfV(const char* format, va_list arguments);

// Writes text as it stands, never as a format: for text that comes from outside.
void logText(const std::string& text);

// The collected text not yet in a file; for tests and for the fatal-error report.
std::string getCollectedLogText();

inline constexpr size_t kLogLineCapacity = 4096;       // one call is cut at 4095 characters
inline constexpr size_t kLogCollectedCapacity = 10000;  // characters kept before a file is set

} // namespace vx3d
