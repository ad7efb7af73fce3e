#pragma once
#include <string>

namespace vx3d::system {

// A hidden window with a compatibility-profile OpenGL context of its own, apart from the
// application shell's window: the GL tests draw into its back buffer and read pixels back.
// RGBA 8 bits each, 24-bit depth, 8-bit stencil, double-buffered.
class HiddenGLContext {
public:
    HiddenGLContext() = default;
    ~HiddenGLContext();
    HiddenGLContext(const HiddenGLContext&) = delete;
    HiddenGLContext& operator=(const HiddenGLContext&) = delete;

    // Starts the video system, makes the window and context and makes it current; false with
    // the reason in error when there is no display or no GL.
    bool open(int width, int height, std::string& error);
    void close();
    bool isOpen() const { return context_ != nullptr; }
    bool makeCurrent();

private:
    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    bool videoStarted_ = false;
};

} // namespace vx3d::system
