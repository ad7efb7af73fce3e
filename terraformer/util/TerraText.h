#pragma once
#include <string>

namespace terraformer {

// Text and path helpers of the terrain editor. Texts are 8-bit; case changes touch only the
// ASCII letters. Paths may use '\' (the form stored in files) or '/' (the system's form): both
// count as separators.

std::string toUpperAscii(std::string text);
std::string toLowerAscii(std::string text);
std::string replaceChar(std::string text, char from, char to);

// Whether text begins with prefix; without caseSensitive both are compared in upper case.
bool startsWith(const std::string& text, const std::string& prefix, bool caseSensitive);
// False when text is shorter than n; otherwise whether the first n characters of text and of
// prefix agree without regard to case (a prefix shorter than n must then match all of them).
bool startsWithIgnoreCase(const std::string& text, const std::string& prefix, size_t n);
// The part of text after its first prefix.size() characters, which are not compared; empty
// when text is shorter than prefix.
std::string stripLeading(const std::string& prefix, const std::string& text);

// The path up to and including its last separator; empty for a bare file name.
std::string folderOf(const std::string& path);

// The folder of the running program (/proc/self/exe) with its trailing '/', never the working
// directory; empty when it cannot be found. Tests put a folder of their own in its place
// (setProgramFolder), an empty text brings the running program's back.
std::string getProgramFolder();
void setProgramFolder(const std::string& folder);

} // namespace terraformer
