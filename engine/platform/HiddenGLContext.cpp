#include "engine/platform/HiddenGLContext.h"

#include <SDL.h>

namespace vx3d::system {

HiddenGLContext::~HiddenGLContext() { close(); }

namespace {

bool drawsNowhere(const char* driver) {
    return driver == nullptr || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
}

} // namespace

bool HiddenGLContext::open(int width, int height, std::string& error) {
    close();
    // SDL falls back to a driver that draws nowhere when the display does not answer. A
    // display that is named may just be busy (one X server for tests running side by side), so
    // it gets a few more tries before the context counts as impossible.
    const bool displayNamed = SDL_getenv("DISPLAY") != nullptr;
    for (int attempt = 0;; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return false;
        }
        videoStarted_ = true;
        if (!drawsNowhere(SDL_GetCurrentVideoDriver())) {
            break;
        }
        close();
        if (!displayNamed || attempt == 4) {
            error = "no display to open a window on";
            return false;
        }
        SDL_Delay(200);
    }
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_Window* window = SDL_CreateWindow("GL test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        error = SDL_GetError();
        close();
        return false;
    }
    window_ = window;
    context_ = SDL_GL_CreateContext(window);
    if (context_ == nullptr || !makeCurrent()) {
        error = SDL_GetError();
        close();
        return false;
    }
    return true;
}

bool HiddenGLContext::makeCurrent() {
    return context_ != nullptr &&
           SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_)) == 0;
}

void HiddenGLContext::close() {
    if (context_ != nullptr) {
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
        window_ = nullptr;
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
    }
}

} // namespace vx3d::system
