#pragma once
#include <string>

// The few GL calls the canvas makes around a frame, through the engine's dispatch. Kept apart
// from the wx sources because wx's GL header declares the GL names that the dispatch header
// turns into calls.
void flushGL();
void finishGL();
void setGLViewport(int width, int height);
// The context's GL_VENDOR, GL_RENDERER and GL_VERSION (empty texts when GL answers none).
void readGLStrings(std::string& vendor, std::string& renderer, std::string& version);
