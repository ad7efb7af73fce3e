#pragma once
#include <exception>
#include <string>

// The one error of the track and element file layer: every read, write and consistency
// failure inside a chunk tree is thrown as this, and V1ChunkedFile turns it into its error
// text. With useSystemText the message gives way to the system's text for the last error,
// but only when the failing call set one (callers clear errno before the call), so an old
// error is never blamed for a short file.
class V1FileIOException : public std::exception {
public:
    V1FileIOException(const std::string& message, bool useSystemText);

    const char* what() const noexcept override { return message.c_str(); }

private:
    std::string message;
};

// Throws the message as it is, never replaced by a system text.
[[noreturn]] void throwV1FileIOException(const std::string& message);

// Throws the message, or the system's text for the error the failing call set.
[[noreturn]] void throwV1FileIOSystemException(const std::string& message);
