#pragma once
#include <functional>
#include <string>

#include "editor/dialogs/DialogModel.h"
#include "editor/dialogs/TrackInfoSettings.h"
#include "engine/util/FileText.h"

// The track info dialog without a window. The two texts are edited as UTF-8 with line feeds;
// OK stores a text the user left as shown as its original bytes, so OK without an edit changes
// nothing. The "Password protected" box exists but is never shown: the dialog cannot set or
// clear a lock, and its own copy of the 16 lock bytes goes back unchanged.
class TrackInfoDialogModel : public DialogModel {
public:
    enum ControlId {
        kDescription = 1151,  // multi-line, Enter starts a new line
        kEnvironment = 1175,
        kBrowse = 1176,
        kShowInfo = 1149,
        kPasswordProtected = 1318,
    };

    explicit TrackInfoDialogModel(TrackInfoSettings& record);

    // Runs the environment chooser for "Browse" with the current name; when it answers true,
    // its name replaces the text. Without one "Browse" does nothing.
    std::function<bool(std::string&)> chooseEnvironment;

protected:
    void onPressed(int id) override;
    void store() override;

private:
    TrackInfoSettings& record;
    vx3d::FileTextField descriptionField;
    vx3d::FileTextField environmentField;
    LockField lockUserName;
    LockField lockPassword;
};
