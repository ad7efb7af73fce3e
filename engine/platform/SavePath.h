#pragma once
#include <functional>
#include <string>

namespace vx3d::system {

// The save-dialog rule both editors share. Paths are in the system's form ('/').

// path with "." and the extension added when its file name has no extension of its own. The
// extension may be given with or without its dot. A leading dot does not start an extension
// (".hidden" has none and becomes ".hidden.vxtrack"), as the file system library and the
// desktop see it: the saved file then shows under the program's own filter. An empty file name
// (a folder) or an empty extension leaves path unchanged.
std::string withDefaultExtension(const std::string& path, const std::string& extension);

// The question asked before a file is replaced: "<path> already exists.\nDo you want to
// replace it?".
std::string replaceFileQuestion(const std::string& path);

// What a save dialog's answer becomes: path is chosen with the default extension. The dialog
// itself asked about a chosen file that exists; a name that exists only once the extension is
// added is asked about here through replace (with overwritePrompt). False when replace
// declined: the dialog is shown again.
bool acceptSavePath(const std::string& chosen, const std::string& extension, bool overwritePrompt,
                    const std::function<bool(const std::string& path)>& replace, std::string& path);

} // namespace vx3d::system
