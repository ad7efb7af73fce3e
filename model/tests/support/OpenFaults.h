#pragma once
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "engine/tests/support/TestFolders.h"

// The cases that break a strict rule on the code as it is, listed until mended, one a line in
// testdata/simulation/strict-open-faults.txt: "<sweep> <seed> <rule,rule...>" ('#' begins a
// comment). A sweep fails on a rule a case breaks that its line does not list, and prints the
// rules a case no longer breaks, so the list only shrinks. With TARVELON_PRINT_OPEN_FAULTS set,
// a sweep prints every case's line ("OPEN <sweep> <seed> <rules>") to record the list again.
namespace open_faults {

inline const std::string& recordPath() {
    static const std::string path = test_folders::testDataFolder() + "/simulation/strict-open-faults.txt";
    return path;
}

inline std::set<std::string> split(const std::string& rules) {
    std::set<std::string> out;
    std::istringstream in(rules);
    std::string rule;
    while (std::getline(in, rule, ',')) {
        if (!rule.empty()) out.insert(rule);
    }
    return out;
}

// The listed rules of every case, by sweep and seed.
inline const std::map<std::pair<std::string, unsigned>, std::set<std::string>>& listed() {
    static const auto table = [] {
        std::map<std::pair<std::string, unsigned>, std::set<std::string>> read;
        std::FILE* in = std::fopen(recordPath().c_str(), "r");
        if (in == nullptr) return read;
        char line[512];
        while (std::fgets(line, sizeof line, in) != nullptr) {
            if (line[0] == '#') continue;
            char sweep[64];
            unsigned seed = 0;
            char rules[400];
            if (std::sscanf(line, "%63s %u %399s", sweep, &seed, rules) == 3) read[{sweep, seed}] = split(rules);
        }
        std::fclose(in);
        return read;
    }();
    return table;
}

inline std::set<std::string> listedFor(const std::string& sweep, unsigned seed) {
    const auto found = listed().find({sweep, seed});
    return found != listed().end() ? found->second : std::set<std::string>{};
}

// The rules broken and not listed; prints what is listed and no longer broken.
inline std::set<std::string> unlisted(const std::string& sweep, unsigned seed, const std::set<std::string>& broken) {
    const std::set<std::string> known = listedFor(sweep, seed);
    std::set<std::string> fresh;
    for (const std::string& rule : broken) {
        if (known.count(rule) == 0) fresh.insert(rule);
    }
    for (const std::string& rule : known) {
        if (broken.count(rule) == 0) std::printf("%s seed %u keeps the rule %s now: take it off the list\n",
                                                 sweep.c_str(), seed, rule.c_str());
    }
    if (std::getenv("TARVELON_PRINT_OPEN_FAULTS") != nullptr && !broken.empty()) {
        std::string rules;
        for (const std::string& rule : broken) rules += (rules.empty() ? "" : ",") + rule;
        std::printf("OPEN %s %u %s\n", sweep.c_str(), seed, rules.c_str());
    }
    return fresh;
}

} // namespace open_faults
