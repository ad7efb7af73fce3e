#pragma once
#include <exception>
#include <string>
#include <utility>

namespace vx3d {

// A fatal error of the JPEG library, with the library's formatted message. Raised by the JPEG
// codec after the library call has returned (never thrown through the library's C frames) and
// caught within the codec, which logs the message and returns its error code.
class JPEGFatalErrorException : public std::exception {
public:
    explicit JPEGFatalErrorException(std::string message) : message(std::move(message)) {}
    const char* what() const noexcept override { return message.c_str(); }

private:
    std::string message;
};

} // namespace vx3d
