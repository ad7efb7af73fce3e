/*
 * Stands in for the real user interface, so that editor code can run without windows and a test
 * can see what it asked for. Calls that act on the interface become text lines in one list, in
 * call order; plain queries such as scroll position or colour depth answer from public fields and
 * leave no line. A test sets the answer fields, runs the code, then counts lines by name or by
 * name with arguments. The list grows until the test clears it.
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "editor/base/EditorContext.h"
#include "editor/dialogs/PreferencesSettings.h"
#include "editor/ui/UserInterfacePort.h"

// A user-interface port for tests: installs itself in the program's context while it lives
// (unless made NotInstalled), writes every call as one line ("name arg arg ...") and answers
// what the test set up. Message boxes answer
// messageBoxAnswer; the dialogs answer dialogAnswer and, on OK, give dialogPath or
// dialogColour back.
class RecordingUserInterface : public UserInterfacePort {
public:
    // The destructor puts null back, not an earlier port, so a test should keep only one installed
    // recorder alive at a time.
    RecordingUserInterface() { programContext().setUserInterfacePort(this); }
    // A port for a context of the test's own: the program's context never sees it.
    struct NotInstalled {};
    // The empty tag type only selects this constructor. The flag it clears keeps the destructor
    // from removing a port that someone else installed.
    explicit RecordingUserInterface(NotInstalled) : installed(false) {}
    ~RecordingUserInterface() override {
        if (installed) {
            programContext().setUserInterfacePort(nullptr);
        }
    }
    // The context holds this object's address, and a copy would clear the port when destroyed, so
    // copying is ruled out.
    RecordingUserInterface(const RecordingUserInterface&) = delete;
    RecordingUserInterface& operator=(const RecordingUserInterface&) = delete;

    // How many recorded lines start with the name (the whole first word).
    int count(const std::string& name) const {
        // The space after the name keeps words whole: "setViewCursor 2" doesn't count a line
        // "setViewCursor 23". The name may include leading arguments, and the equality covers
        // lines that have nothing after it.
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& line) {
            return line == name || line.rfind(name + " ", 0) == 0;
        }));
    }
    // One call per line, meant for the message of a failed check.
    std::string dump() const {
        std::string text;
        for (const std::string& line : calls) {
            text += line + "\n";
        }
        return text;
    }

    int showMessageBox(const std::string& text, const std::string& title, int type, int icon) override {
        record("showMessageBox " + text + " | " + title + " | " + std::to_string(type) + " " + std::to_string(icon));
        return messageBoxAnswer;
    }
    bool runColourDialog(uint32_t& colour) override {
        // The line holds the colour the dialog was opened with, as it is written before the answer
        // replaces it. On Cancel the caller's colour stays.
        record("runColourDialog " + std::to_string(colour));
        if (dialogAnswer) {
            colour = dialogColour;
        }
        return dialogAnswer;
    }
    void setWaitCursor(bool on) override { record("setWaitCursor " + flag(on)); }
    void setMouseCursorVisible(bool visible) override { record("setMouseCursorVisible " + flag(visible)); }
    void clipMouseCursor(bool clip) override { record("clipMouseCursor " + flag(clip)); }
    void warpMouseCursor(int x, int y) override { record("warpMouseCursor " + numbers({x, y})); }
    void setViewCursor(int kind) override { record("setViewCursor " + std::to_string(kind)); }
    void captureMouse() override { record("captureMouse"); }
    void releaseMouse() override { record("releaseMouse"); }
    void invalidateView() override { record("invalidateView"); }
    void setViewScrollPosition(int x, int y) override { record("setViewScrollPosition " + numbers({x, y})); }
    void setViewScrollSizes(int totalWidth, int totalHeight, int pageWidth, int pageHeight, int lineWidth,
                            int lineHeight) override {
        record("setViewScrollSizes " + numbers({totalWidth, totalHeight, pageWidth, pageHeight, lineWidth, lineHeight}));
    }
    // Answers the test's fields and records nothing. Setting a scroll position doesn't change
    // these fields, so a test that wants scrolling to add up must update them itself.
    void getViewScrollPosition(int& x, int& y) override {
        x = scrollX;
        y = scrollY;
    }
    bool makeViewGLCurrent() override {
        record("makeViewGLCurrent");
        return glCurrentAnswer;
    }
    void releaseViewGL() override { record("releaseViewGL"); }
    int getColorDepth() override { return colorDepth; }
    void setDocumentTitle(const std::string& title) override { record("setDocumentTitle " + title); }
    void setMenuItemState(int commandId, bool enabled, bool checked) override {
        record("setMenuItemState " + std::to_string(commandId) + " " + flag(enabled) + " " + flag(checked));
    }
    void setMenuItemText(int commandId, const std::string& text) override {
        record("setMenuItemText " + std::to_string(commandId) + " " + text);
    }
    bool showContextMenu(int x, int y) override {
        record("showContextMenu " + numbers({x, y}));
        return false;
    }
    void showTipOfTheDay(bool& showAtStartup) override {
        // Writes down the incoming flag first, then overwrites it with the prepared answer.
        record("showTipOfTheDay " + flag(showAtStartup));
        showAtStartup = tipShowAtStartupAnswer;
    }
    void updateVertexPanel(const VertexPanelRecord* values) override {
        // Null is written as "none". Of the position only the first coordinate gets into the line.
        record(values == nullptr ? std::string("updateVertexPanel none")
                                 : "updateVertexPanel " + std::to_string(values->relativeRollAllowed) + " " +
                                       std::to_string(values->roll) + " " + std::to_string(values->position[0]));
    }
    void updateSupportTubePanel(const BeamSelectionInfo* info) override {
        // Returns early because the line below reads fields of the record.
        if (info == nullptr) {
            record("updateSupportTubePanel none");
            return;
        }
        record("updateSupportTubePanel beam " + std::to_string(info->beamSelected) + " kind " +
               std::to_string(info->beamKind) + " rotation " + std::to_string(info->rotationApplicable) + " " +
               std::to_string(info->rotation) + " colour " + std::to_string(info->colourApplicable) + " " +
               std::to_string(info->individualColour) + " " + std::to_string(info->colour) + " several " +
               std::to_string(info->severalSelected));
    }
    void showVertexPanel() override { record("showVertexPanel"); }
    void showSupportTubePanel() override { record("showSupportTubePanel"); }
    bool isSupportTubePanelVisible() override { return tubePanelVisible; }
    void showCursorPosition(float x, float y, float z) override {
        // Floats are written with six decimals, so 1.5 appears as "1.500000"; a test that counts
        // the full line must spell it that way.
        record("showCursorPosition " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z));
    }
    void setSupportInfoText(const std::string& text, bool single) override {
        record("setSupportInfoText " + text + " | " + flag(single));
    }
    void setSegmentInfoText(const std::string& text, bool single) override {
        record("setSegmentInfoText " + text + " | " + flag(single));
    }
    void setVertexInfoText(const std::string& text, bool single) override {
        record("setVertexInfoText " + text + " | " + flag(single));
    }
    bool launchProcess(const std::vector<std::string>& arguments) override {
        std::string line = "launchProcess";
        for (const std::string& argument : arguments) {
            // The brackets keep the argument borders visible: "a b" and "c" give "launchProcess [a
            // b] [c]", and an empty argument still shows as "[]".
            line += " [" + argument + "]";
        }
        record(line);
        return launchAnswer;
    }
    bool openInBrowser(const std::string& address) override {
        record("openInBrowser " + address);
        return launchAnswer;
    }
    void* openProgressDialog(const std::string& text, const std::string& title) override {
        record("openProgressDialog " + text + " | " + title);
        // The address of a member serves as a handle that is never null. The later progress calls
        // ignore the handle they get.
        return &progressDialog;
    }
    void updateProgressDialog(void*, int position, const std::string& text) override {
        record("updateProgressDialog " + std::to_string(position) + " " + text);
    }
    void advanceProgressDialog(void*, int step) override { record("advanceProgressDialog " + std::to_string(step)); }
    void closeProgressDialog(void*) override { record("closeProgressDialog"); }
    // Recorded by kind, with the strict flag: "showFileOpenDialog filter | extension | folder | 1",
    // "showFileSaveDialog ..." the same, "showFileOpenMultipleDialog filter | folder".
    bool runFileDialog(const FileDialogRequest& request, std::vector<std::string>& paths) override {
        const std::string& folder = request.initialFolder;
        // The dialog for several files records fewer parts and leaves the stored start path as the
        // last single-file dialog set it.
        if (request.kind == FileDialogKind::OpenSeveral) {
            record("showFileOpenMultipleDialog " + request.filter + " | " + folder);
        } else {
            dialogStartPath = request.startPath;
            record((request.kind == FileDialogKind::Open ? "showFileOpenDialog " : "showFileSaveDialog ") +
                   request.filter + " | " + request.defaultExtension + " | " + folder + " | " + flag(request.strict));
        }
        if (dialogAnswer) {
            // On OK a single-file dialog gives exactly one path, even if the test left it empty.
            // On Cancel the caller's list is not touched.
            paths = request.kind == FileDialogKind::OpenSeveral ? dialogPaths : std::vector<std::string>{dialogPath};
        }
        return dialogAnswer;
    }
    bool showPreferencesDialog(PreferencesSettings& settings) override {
        record("showPreferencesDialog");
        // The copy is taken before the answer overwrites the settings, so it shows what the dialog
        // was opened with.
        shownPreferences = settings;
        if (dialogAnswer) {
            settings = preferencesAnswer;
        }
        return dialogAnswer;
    }

    std::string getBrowserProgram() override { return browserProgram; }

    // Tests may clear this between steps, so that later counts cover only what follows.
    std::vector<std::string> calls;
    int messageBoxAnswer = kResultOk;
    // Shared by the colour, file and preferences dialogs, which therefore all cancel until a test
    // sets it.
    bool dialogAnswer = false;
    std::string dialogPath;
    std::string dialogStartPath;  // the path the last file dialog was shown with
    std::vector<std::string> dialogPaths;     // the several-file dialog's answer
    PreferencesSettings shownPreferences;     // what the preferences sheet was opened with
    PreferencesSettings preferencesAnswer;    // what it gives back on OK
    uint32_t dialogColour = 0;
    int progressDialog = 0;  // its address is the progress dialog handed out
    bool glCurrentAnswer = true;
    bool launchAnswer = true;
    bool tubePanelVisible = false;
    bool tipShowAtStartupAnswer = true;
    std::string browserProgram;
    int scrollX = 0;
    int scrollY = 0;
    int colorDepth = 24;

private:
    void record(std::string line) { calls.push_back(std::move(line)); }

    bool installed = true;
    static std::string flag(bool on) { return on ? "1" : "0"; }
    // Joins with single spaces and no trailing one: 95 and 100 give "95 100", the form that tests
    // search for.
    static std::string numbers(std::initializer_list<int> values) {
        std::string text;
        for (int value : values) {
            text += (text.empty() ? "" : " ") + std::to_string(value);
        }
        return text;
    }
};
