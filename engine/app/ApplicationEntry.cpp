/*
 * Turns a command line or a ready-made argv into owned words, then runs the application's main on
 * pointers into them.
 */
#include "engine/app/ApplicationEntry.h"

#include <vector>

#include "engine/platform/CommandLine.h"

namespace vx3d {
namespace {

int runWithWords(system::ArgumentList& words, AppMainFunction appMain) {
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        // These pointers lead into the strings of `words`, so the list must stay unchanged until
        // appMain returns; it is freed only afterwards.
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);  // as the C runtime hands argv over
    const int result = appMain(static_cast<int>(words.size()), argv.data());
    system::freeArgumentList(words);
    return result;
}

} // namespace

int runApplicationEntry(const std::string& commandLine, AppMainFunction appMain) {
    system::ArgumentList words;
    system::splitCommandLine(commandLine, words);
    return runWithWords(words, appMain);
}

int runApplicationEntry(int argc, char** argv, AppMainFunction appMain) {
    system::ArgumentList words;
    for (int i = 0; i < argc; ++i) {
        // A null entry becomes an empty word, which keeps the count and the positions of the
        // others.
        words.emplace_back(argv[i] != nullptr ? argv[i] : "");
    }
    return runWithWords(words, appMain);
}

} // namespace vx3d
