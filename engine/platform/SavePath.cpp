/*
 * Settles the name a save dialog's answer is stored under: acceptSavePath extends the name and has
 * the caller confirm replacing a file the dialog did not see.
 */
#include "engine/platform/SavePath.h"

#include <filesystem>
#include <system_error>

namespace vx3d::system {

std::string withDefaultExtension(const std::string& path, const std::string& extension) {
    const std::string bare = !extension.empty() && extension.front() == '.' ? extension.substr(1) : extension;
    // A dot in a folder name is not taken for an extension: "a.b/ride" has nameStart 4 and dot 1,
    // so it still gets one.
    const size_t nameStart = path.find_last_of('/') + 1;  // 0 without a folder
    const size_t dot = path.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && dot > nameStart;
    if (bare.empty() || path.size() == nameStart || hasExtension) {
        return path;
    }
    return path + "." + bare;
}

std::string replaceFileQuestion(const std::string& path) {
    return path + " already exists.\nDo you want to replace it?";
}

bool acceptSavePath(const std::string& chosen, const std::string& extension, bool overwritePrompt,
                    const std::function<bool(const std::string& path)>& replace, std::string& path) {
    // Set before the question, so path holds the extended name even when the answer is false.
    path = withDefaultExtension(chosen, extension);
    std::error_code error;
    if (!overwritePrompt || path == chosen || !std::filesystem::exists(path, error)) {
        return true;
    }
    return replace(path);
}

} // namespace vx3d::system
