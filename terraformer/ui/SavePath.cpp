#include "terraformer/ui/SavePath.h"

#include <filesystem>
#include <system_error>

#include "terraformer/ui/TerraformerPort.h"

namespace terraformer {

std::string withDefaultExtension(const std::string& path, const std::string& extension) {
    const size_t nameStart = path.find_last_of('/') + 1;  // 0 without a folder
    if (extension.empty() || path.size() == nameStart || path.find('.', nameStart) != std::string::npos) {
        return path;
    }
    return path + "." + extension;
}

bool acceptSavePath(const std::string& chosen, const std::string& extension, std::string& path) {
    path = withDefaultExtension(chosen, extension);
    std::error_code error;
    if (path == chosen || !std::filesystem::exists(path, error)) {
        return true;
    }
    return terraformerPort().showMessageBox(path + " already exists.\nDo you want to replace it?", "Confirm...",
                                            MessageButtons::YesNo, MessageIcon::Warning) == MessageAnswer::Yes;
}

} // namespace terraformer
