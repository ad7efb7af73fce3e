#pragma once
#include <string>

namespace terraformer {

// The chosen path with "." and the default extension added when its file name has none (and
// the extension is not empty). Paths are in the system's form ('/').
std::string withDefaultExtension(const std::string& path, const std::string& extension);

// What a save dialog's answer becomes: the chosen path with the default extension. The dialog
// itself asked about a chosen file that exists; a name that exists only once the extension is
// added is asked about here through the port ("... already exists. Do you want to replace
// it?", Yes/No). False when the user declined: the dialog is shown again.
bool acceptSavePath(const std::string& chosen, const std::string& extension, std::string& path);

} // namespace terraformer
