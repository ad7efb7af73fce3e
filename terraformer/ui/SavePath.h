#pragma once
#include <string>

namespace terraformer {

// The terrain editor's save dialogs under the shared rule (vx3d::system::acceptSavePath): a
// name that exists only once the default extension is added is asked about through the port
// (titled "Confirm...", Yes/No). False when the user declined: the dialog is shown again.
bool acceptSavePath(const std::string& chosen, const std::string& extension, std::string& path);
// The question before path is replaced, through the port; true for Yes.
bool askToReplace(const std::string& path);

} // namespace terraformer
