#pragma once
#include <string>

class CommandReceiver;
class OpenDocument;
class UserInterfacePort;
class VXScene;
struct EditorOptions;

// What a double click on a selected object opens: workers of the shell that the scene cannot
// name itself. Until the shell installs them the panels open through the port and the segment
// settings do nothing.
enum class SceneHook { kSegmentSettings = 0, kVertexPanel, kSupportTubePanel, kCount };

class EditorContext;
using SceneHookFunction = void (*)(EditorContext& context);
// The shell's full refresh of the program's command states.
using UIRefresher = void (*)();
// Runs after every plug-in entry call, with the plug-in's file name.
using PlugInReturnHook = void (*)(const std::string& fileName);

// What the segment dialog's Auto-Supports button reaches: whether an auto-support tool is
// there, and running it. Without them the button is disabled.
struct AutoSupportTool {
    bool (*available)() = nullptr;
    void (*run)() = nullptr;
};

// The editor's state as the route table hands it to every worker: the scene, the open document,
// the options and the user-interface port, and what the upper layers install for the lower ones
// to call (the history, the scene's double-click workers, the open document, the auto-support
// tool, the refresher, the plug-in return hook). The program has one, made in start-up
// (programContext); a test makes its own and runs workers on it without touching the program's.
// The context owns nothing: whoever sets a member keeps it alive until it is set back.
class EditorContext {
public:
    // The port must outlive the context; it answers while no other port is installed.
    EditorContext(EditorOptions& options, UserInterfacePort& neutralPort)
        : options(options), neutralPort(neutralPort), port(&neutralPort) {}
    EditorContext(const EditorContext&) = delete;
    EditorContext& operator=(const EditorContext&) = delete;

    // Null before the scene is made and after it is gone.
    VXScene* getScene() const { return scene; }
    void setScene(VXScene* made) { scene = made; }
    EditorOptions& getOptions() const { return options; }
    UserInterfacePort& getPort() const { return *port; }
    // Null brings the neutral port back.
    void setUserInterfacePort(UserInterfacePort* installed) { port = installed != nullptr ? installed : &neutralPort; }

    // The history whose undo switch the commands read; null when there is none.
    CommandReceiver* getProgramHistory() const { return history; }
    void setProgramHistory(CommandReceiver* receiver) { history = receiver; }

    // Null brings the default back.
    void setSceneHook(SceneHook hook, SceneHookFunction function) { sceneHooks[static_cast<int>(hook)] = function; }
    SceneHookFunction getSceneHook(SceneHook hook) const { return sceneHooks[static_cast<int>(hook)]; }

    // The document registers itself while it lives; null: there is none.
    void setOpenDocument(OpenDocument* registered) { document = registered; }
    OpenDocument* getOpenDocument() const { return document; }

    void installAutoSupportTool(AutoSupportTool tool) { autoSupportTool = tool; }
    const AutoSupportTool& getAutoSupportTool() const { return autoSupportTool; }

    void setUIRefresher(UIRefresher refresher) { uiRefresher = refresher; }
    UIRefresher getUIRefresher() const { return uiRefresher; }

    // Null runs nothing.
    void setReturnHook(PlugInReturnHook hook) { returnHook = hook; }
    PlugInReturnHook getReturnHook() const { return returnHook; }

private:
    EditorOptions& options;
    UserInterfacePort& neutralPort;
    UserInterfacePort* port;
    VXScene* scene = nullptr;
    OpenDocument* document = nullptr;
    CommandReceiver* history = nullptr;
    SceneHookFunction sceneHooks[static_cast<int>(SceneHook::kCount)] = {};
    AutoSupportTool autoSupportTool;
    UIRefresher uiRefresher = nullptr;
    PlugInReturnHook returnHook = nullptr;
};

// The program's one context, made by start-up (editor/app) on first use. The workers get it
// handed down from the route table; only code that no worker calls with a context (the scene's
// parts, the commands, the dialog models, the plug-in host) reaches it here.
EditorContext& programContext();
