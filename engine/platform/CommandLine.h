#pragma once
#include <string>
#include <vector>

namespace vx3d::system {

using ArgumentList = std::vector<std::string>;

// Splits a command line into words: blanks and tabs separate words outside double quotes, and
// a double quote toggles the quoted state. Each word loses one double quote at its end and then
// one at its beginning (see copySubstring), so "C:\my tracks\a.vxtrack" arrives without quotes.
void splitCommandLine(const std::string& commandLine, ArgumentList& out);
std::string copySubstring(const std::string& text, size_t start, size_t end);
void freeArgumentList(ArgumentList& list);

// "-h" or "--help", exactly: every program prints its options for either and ends.
bool isHelpOption(const std::string& argument);

} // namespace vx3d::system
