#include "terraformer/ui/SavePath.h"

#include "engine/platform/SavePath.h"
#include "terraformer/ui/TerraformerPort.h"

namespace terraformer {

bool acceptSavePath(const std::string& chosen, const std::string& extension, std::string& path) {
    const auto replace = [](const std::string& existing) {
        return terraformerPort().showMessageBox(vx3d::system::replaceFileQuestion(existing), "Confirm...",
                                                MessageButtons::YesNo, MessageIcon::Warning) == MessageAnswer::Yes;
    };
    return vx3d::system::acceptSavePath(chosen, extension, true, replace, path);
}

} // namespace terraformer
