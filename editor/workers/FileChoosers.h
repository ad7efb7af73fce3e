#pragma once
#include <string>

// File choosers that dialogs call. Each runs the user-interface port's open dialog and answers
// whether a file was taken; only then is the caller's string replaced.

// Car textures from the car-textures folder: the chosen files' names without folders, sorted
// by name when several, joined with " ; ".
bool chooseTrainTextures(std::string& names);
// A terrain texture: its path relative to the program folder, or empty when it is not below it
// (still taken).
bool chooseTerrainTexture(std::string& path);
// An environment file: its name without folder.
bool chooseEnvironment(std::string& name);
// A scene object: its path relative to the objects folder; the chosen folder is remembered. A
// file outside the objects folder is refused with a message.
bool chooseSceneObjectFile(std::string& name);

// The file name of a path (after its last '/' or '\').
std::string fileNameOf(const std::string& path);
