#pragma once
#include <string>
#include <vector>

// The user-interface port's way to other programs: a process started without waiting, from an
// argument vector (never a shell line), and an address opened in the user's browser. Each
// default starts nothing and answers false or empty.
class LauncherPort {
public:
    virtual ~LauncherPort() = default;

    // True when started.
    virtual bool launchProcess(const std::vector<std::string>& arguments);
    virtual bool openInBrowser(const std::string& address);
    // The program that opens web pages (a path or a name on PATH); empty when none is known.
    virtual std::string getBrowserProgram();
};
