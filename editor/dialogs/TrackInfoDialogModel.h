#pragma once
#include <functional>
#include <string>

#include "editor/dialogs/TrackInfoSettings.h"
#include "engine/util/FileText.h"

// The track info dialog without a window. The two texts are edited as UTF-8 with line feeds;
// OK stores a text the user left as shown as its original bytes, so OK without an edit changes
// nothing. The lock's check box exists but is never shown: the dialog cannot set or clear a
// lock, and its own copy of the 16 lock bytes goes back unchanged.
class TrackInfoDialogModel {
public:
    // Control ids, used as the view's window ids.
    enum ControlId {
        kIdDescription = 1151,
        kIdEnvironment = 1175,
        kIdBrowse = 1176,
        kIdShowInfo = 1149,
        kIdPasswordProtected = 1318,
    };

    explicit TrackInfoDialogModel(TrackInfoSettings& record);

    // The controls' texts and the check box.
    std::string description;
    std::string environmentName;
    bool showInfoAfterLoad = false;

    // The "Password protected" box: checked when the record's lock is set, never shown.
    bool isPasswordProtected() const { return passwordProtected; }
    static constexpr bool isPasswordBoxShown() { return false; }

    // "Browse": runs the chooser with the current name; when it answers true, its name
    // replaces the environment text.
    void browse(const std::function<bool(std::string&)>& chooseEnvironment);

    // OK: the texts, the option (0 or 1) and the unchanged lock bytes go into the record.
    // Cancel writes nothing.
    void ok();

private:
    TrackInfoSettings& record;
    vx3d::FileTextField descriptionField;
    vx3d::FileTextField environmentField;
    LockField lockUserName;
    LockField lockPassword;
    bool passwordProtected = false;
};
