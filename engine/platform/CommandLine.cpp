/*
 * Cuts a command line into words in one pass, with copySubstring trimming the quotes from each,
 * and recognises the help options.
 */
#include "engine/platform/CommandLine.h"

namespace vx3d::system {

// Out-of-range positions are clamped first. The end quote goes before the start quote, so a lone
// quote gives an empty text and is not removed twice.
std::string copySubstring(const std::string& text, size_t start, size_t end) {
    if (end > text.size()) {
        end = text.size();
    }
    if (start > end) {
        start = end;
    }
    if (end > start && text[end - 1] == '"') {
        --end;
    }
    if (end > start && text[start] == '"') {
        ++start;
    }
    return text.substr(start, end - start);
}

void splitCommandLine(const std::string& commandLine, ArgumentList& out) {
    bool quoted = false;
    size_t start = 0;
    bool inWord = false;
    for (size_t i = 0; i < commandLine.size(); ++i) {
        const char c = commandLine[i];
        const bool blank = (c == ' ' || c == '\t') && !quoted;
        if (c == '"') {
            quoted = !quoted;
        }
        if (blank) {
            if (inWord) {
                out.push_back(copySubstring(commandLine, start, i));
                inWord = false;
            }
        } else if (!inWord) {
            // start takes in an opening quote, so "" still yields one empty argument. Words are
            // appended to out, which is not cleared.
            inWord = true;
            start = i;
        }
    }
    if (inWord) {
        out.push_back(copySubstring(commandLine, start, commandLine.size()));
    }
}

void freeArgumentList(ArgumentList& list) {
    list.clear();
}

bool isHelpOption(const std::string& argument) { return argument == "-h" || argument == "--help"; }

} // namespace vx3d::system
