#pragma once
#include <string>
#include <vector>

namespace vx3d {

// The engine's process-wide start and stop. init and deinit bracket every program; initRenderer
// and deinitRenderer bracket the life of one OpenGL context (a display-mode change runs them
// again while the file systems stay mounted). Main thread only.
class VX3DEngine {
public:
    // Where start-up finds its data. The default is the running program's own file, never the
    // working directory, so nothing is loaded from wherever the user happens to stand.
    struct StartOptions {
        std::string executablePath;                    // OS or system form; empty: none known
        std::vector<std::string> vorbisLibraryCandidates;  // empty: the default search
        bool bindVorbisLibrary = true;
    };

    // Starts the engine for the running executable (/proc/self/exe); the arguments are not
    // used for paths. Never fails: what is missing is left out.
    static bool init(int argc, char** argv);
    static bool init(const StartOptions& options);
    static void deinit();

    // window: the application's main window, opaque to the engine (the sound layer needs it).
    static void initRenderer(void* window);
    static void deinitRenderer();

    static bool isStarted();
    static bool isRendererStarted();
};

// The folder of the executable in system form ('\' separators, no trailing one), or empty
// before init; and the executable's own path.
const std::string& getBasePath();
const std::string& getExecutablePath();

void* getMainWindow();

} // namespace vx3d
