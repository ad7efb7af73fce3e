#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/tests/TempFolder.h"

// Fresh settings and state folders (XDG_CONFIG_HOME, XDG_STATE_HOME) of the test's own for the
// programs it starts, while it lives; the values before are put back after.
class UserFolders {
public:
    explicit UserFolders(const std::string& name)
        : settings(name + "_settings"), state(name + "_state"), oldConfig(valueOf("XDG_CONFIG_HOME")),
          oldState(valueOf("XDG_STATE_HOME")) {
        setenv("XDG_CONFIG_HOME", settings.path.c_str(), 1);
        setenv("XDG_STATE_HOME", state.path.c_str(), 1);
    }
    ~UserFolders() {
        setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
        setenv("XDG_STATE_HOME", oldState.c_str(), 1);
    }
    UserFolders(const UserFolders&) = delete;
    UserFolders& operator=(const UserFolders&) = delete;

    const std::filesystem::path& statePath() const { return state.path; }

private:
    static std::string valueOf(const char* variable) {
        const char* value = std::getenv(variable);
        return value != nullptr ? value : "";
    }

    TempFolder settings;
    TempFolder state;
    std::string oldConfig;
    std::string oldState;
};
