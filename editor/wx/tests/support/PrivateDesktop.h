#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

// An X server of the test's own (Xvfb on a free display number, 1280x1024x24) with a window
// manager (openbox) managing it, as a user's desktop has: a program shown there is mapped only
// once the manager has answered. Both end with the object; programs started on it with
// spawnOn get its DISPLAY. Needs the Debian packages xvfb and openbox.
class PrivateDesktop {
public:
    PrivateDesktop();
    ~PrivateDesktop();
    PrivateDesktop(const PrivateDesktop&) = delete;
    PrivateDesktop& operator=(const PrivateDesktop&) = delete;

    // True once the server runs and the manager manages it; else why not, in error().
    bool isReady() const { return ready; }
    const std::string& error() const { return failure; }
    // ":<n>", the value of DISPLAY for it.
    const std::string& display() const { return name; }

    // Starts arguments[0] (a path) with this process's environment and DISPLAY set to this
    // desktop; its id, 0 when it could not be started.
    pid_t spawnOn(const std::vector<std::string>& arguments) const;
    // The same, its standard error written to errorsPath and the variables named in unset left
    // out of its environment.
    pid_t spawnOn(const std::vector<std::string>& arguments, const std::string& errorsPath,
                  const std::vector<std::string>& unset) const;

    struct Start {
        std::string errorsPath;           // its standard error; empty: this process's
        std::vector<std::string> unset;   // variables left out of its environment
        std::string display;              // empty: this desktop's (else one in front of it)
        std::vector<int> ignoredSignals;  // inherited as ignored, as nohup and a script's & leave them
    };
    pid_t spawnOn(const std::vector<std::string>& arguments, const Start& how) const;

private:
    bool startServer();
    bool startWindowManager();

    pid_t server = 0;
    pid_t windowManager = 0;
    std::string name;
    std::string flagFolder;
    std::string failure;
    bool ready = false;
};
