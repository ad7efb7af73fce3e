#include "editor/wx/dialogs/FileDialogText.h"

#include <sys/stat.h>

std::string toWxWildcard(const std::string& filter) {
    std::string wildcard = filter;
    while (!wildcard.empty() && wildcard.back() == '|') {
        wildcard.pop_back();
    }
    return wildcard;
}

std::string withDefaultExtension(const std::string& path, const std::string& extension) {
    std::string bare = extension;
    if (!bare.empty() && bare.front() == '.') {
        bare.erase(0, 1);
    }
    if (bare.empty() || path.empty()) {
        return path;
    }
    const size_t nameStart = path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1;
    const size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && dot > nameStart) {
        return path;
    }
    return path + "." + bare;
}

bool acceptSavePath(const std::string& typed, const std::string& extension, bool overwritePrompt,
                    bool (*replace)(const std::string& path), std::string& chosen) {
    chosen = withDefaultExtension(typed, extension);
    struct stat status {};
    const bool askedAlready = chosen == typed;
    if (!overwritePrompt || askedAlready || ::stat(chosen.c_str(), &status) != 0) {
        return true;
    }
    return replace(chosen);
}
