#pragma once
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace vx3d::testing {

// What a started Xvfb wrote to the descriptor its -displayfd option named, read from the pipe's
// read end until a whole line came, the pipe closed or `limit` passed: the display number and
// its newline, or less when none came.
inline std::string readDisplayNumber(int readEnd, std::chrono::steady_clock::duration limit) {
    std::string number;
    pollfd waiting{readEnd, POLLIN, 0};
    const auto end = std::chrono::steady_clock::now() + limit;
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
        if (poll(&waiting, 1, 100) > 0) {
            char bytes[16];
            const ssize_t got = read(readEnd, bytes, sizeof bytes);
            if (got <= 0) {
                break;
            }
            number.append(bytes, static_cast<size_t>(got));
        }
    }
    return number;
}

} // namespace vx3d::testing
