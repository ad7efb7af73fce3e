#pragma once
#include <string>
#include <vector>

class wxWindow;

// The editor's two ways to ask for files. filter is in the editor's form (see FileDialogText.h);
// initialFolder may be empty. Neither changes the process's working folder.

// Empties paths, shows the open dialog (one file, or several with multipleSelection) and
// appends every chosen path; answers how many there are (0 after Cancel).
int showFileOpenDialog(wxWindow* parent, const std::string& defaultExtension, const std::string& initialFolder,
                       bool mustExist, bool multipleSelection, const std::string& filter,
                       std::vector<std::string>& paths);

// Shows the save dialog with defaultName in the name field; on OK the chosen path, with the
// default extension added when it has none, goes into path (when given) and the answer is true.
// With overwritePrompt a name that exists only once the extension is added is asked about
// again; No returns to the dialog.
bool showFileSaveDialog(wxWindow* parent, const std::string& defaultExtension, const std::string& initialFolder,
                        bool overwritePrompt, const std::string& filter, const std::string& defaultName,
                        std::string* path);
