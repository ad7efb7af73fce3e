#pragma once
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/tests/support/TestFolders.h"

// A program folder of the test's own that links every entry of the built one, except the files
// a run writes (logs, timing-demo result) and the names in leaveOut (a stub takes their
// place), so two program tests can run side by side.
inline void linkProgramFolder(const std::filesystem::path& folder, const std::set<std::string>& leaveOut = {}) {
    for (const auto& entry : std::filesystem::directory_iterator(test_folders::programFolder())) {
        const std::string name = entry.path().filename().string();
        if (name != "log.txt" && name != "logedit.txt" && name != "timedemo.txt" && !leaveOut.contains(name)) {
            std::filesystem::create_symlink(entry.path(), folder / name);
        }
    }
}

// The file a stub program of writeArgumentRecorder leaves beside itself.
inline constexpr const char* kRecordedArgumentsFile = "simulator-arguments.txt";

// A stub program at path (a simulator's place) that writes its own path and the arguments it
// was started with, one a line, into kRecordedArgumentsFile beside itself. It writes to a
// temporary name and renames, so a reader never sees half the arguments.
inline void writeArgumentRecorder(const std::filesystem::path& path) {
    std::filesystem::remove(path);
    std::ofstream(path) << "#!/bin/sh\n"
                           "out=\"$(dirname \"$0\")/simulator-arguments.txt\"\n"
                           "printf '%s\\n' \"$0\" \"$@\" > \"$out.part\" && mv \"$out.part\" \"$out\"\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// The lines the stub of writeArgumentRecorder in folder wrote; empty when it never ran.
inline std::vector<std::string> readRecordedArguments(const std::filesystem::path& folder) {
    std::vector<std::string> lines;
    std::ifstream in(folder / kRecordedArgumentsFile);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}
