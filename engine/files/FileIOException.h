#pragma once
#include <exception>
#include <string>

namespace vx3d::chunkedfile {

// The one error of the engine's chunked files: every read or write failure inside a chunk tree
// surfaces as this exception, and ChunkedFile::load turns it into its error text.
class FileIOException : public std::exception {
public:
    explicit FileIOException(std::string text) : text(std::move(text)) {}
    const char* what() const noexcept override { return text.c_str(); }

private:
    std::string text;
};

[[noreturn]] void throwFileIOException(const std::string& text);

} // namespace vx3d::chunkedfile
