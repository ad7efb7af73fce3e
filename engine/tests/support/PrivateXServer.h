#pragma once
#include <sys/types.h>

#include <string>

namespace vx3d::testing {

// An X server of the test's own (Xvfb on a free display number, no window manager), ended with
// the object. Needs the Debian package xvfb.
class PrivateXServer {
public:
    PrivateXServer();
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    bool isReady() const { return !name.empty(); }
    // ":<n>", the value of DISPLAY for it; empty when it did not start.
    const std::string& display() const { return name; }
    // The server's process, which another process may end to take the display away.
    pid_t process() const { return server; }

private:
    pid_t server = 0;
    std::string name;
};

} // namespace vx3d::testing
