#pragma once
#include <string>

namespace vx3d {

// Records a fatal failure of the application shell: keeps the text (255 characters at most)
// for getLastErrorText and logs "FATAL ERROR: <text> CODE: <code> LASTERROR: <lastError>"
// followed by the system's own words for the failure when there are any. Codes are 0, -1 for
// "No suitable fullscreen mode found!" and a failed message wait, -2 for a failed mode switch.
void reportFatalError(const std::string& text, int code, int lastError = 0,
                      const std::string& systemText = "");

// The last fatal error text; "no error" until one is reported or after resetLastErrorText.
const char* getLastErrorText();
void resetLastErrorText();

// For fresh allocations that must not fail: a null pointer shows "Out of memory", logs it and
// ends the process with exit code -1.
void checkAllocation(const void* pointer);

} // namespace vx3d
