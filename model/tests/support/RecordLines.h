// The lines of a record the ride tests keep in testdata: every line but the empty ones and the
// comments ('#' first), without their line ends; none when the file cannot be read.
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace record_lines {

inline std::vector<std::string> read(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

} // namespace record_lines
