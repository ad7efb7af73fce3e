#pragma once
#include <functional>
#include <string>
#include <vector>

class wxColour;
class wxWindow;

namespace wxui {

// The file and colour dialogs of both wx programs, modal over owner (may be null). Paths are in
// the system's form ('/'); wildcard is wx's ("Name|*.ext|Name|*.ext"). None changes the
// process's working folder.

// The folder and the name a file dialog starts with.
struct FileDialogStart {
    std::string folder;
    std::string name;
};
// Starts in path's folder with its file name, or in initialFolder when path has none.
FileDialogStart fileDialogStartOf(const std::string& path, const std::string& initialFolder);

// The open dialog (an empty title: the toolkit's). Empties paths and appends every chosen one
// (one file, or several with multiple); false after Cancel or with nothing chosen.
bool runOpenFileDialog(wxWindow* owner, const std::string& title, const FileDialogStart& start,
                       const std::string& wildcard, bool mustExist, bool multiple, std::vector<std::string>& paths);

// The save dialog under the shared save rule (vx3d::system::acceptSavePath): the default
// extension is added to a name without one; with overwritePrompt the dialog asks before a
// chosen file is replaced, and a name that exists only once the extension is added is asked
// about through replace. A No there shows the dialog again at that name. On OK path is the
// name to save under.
bool runSaveFileDialog(wxWindow* owner, const std::string& title, FileDialogStart start, const std::string& wildcard,
                       const std::string& defaultExtension, bool overwritePrompt,
                       const std::function<bool(const std::string& path)>& replace, std::string& path);

// The colour dialog on colour; fullyOpenWithGreys opens it with the custom colours shown,
// the greys i x 16 for i = 0..15. colour changes only on OK with a valid colour.
bool runColourDialog(wxWindow* owner, wxColour& colour, bool fullyOpenWithGreys);

} // namespace wxui
