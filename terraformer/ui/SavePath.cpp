/*
 * Joins the engine's shared save-path rule to the editor's message box, with askToReplace as the
 * callback that puts the question.
 */
#include "terraformer/ui/SavePath.h"

#include "engine/platform/SavePath.h"
#include "terraformer/ui/TerraformerPort.h"

namespace terraformer {

bool askToReplace(const std::string& path) {
    // An answer other than Yes counts as a refusal.
    return terraformerPort().showMessageBox(vx3d::system::replaceFileQuestion(path), "Confirm...",
                                            MessageButtons::YesNo, MessageIcon::Warning) == MessageAnswer::Yes;
}

bool acceptSavePath(const std::string& chosen, const std::string& extension, std::string& path) {
    return vx3d::system::acceptSavePath(chosen, extension, true, &askToReplace, path);
}

} // namespace terraformer
