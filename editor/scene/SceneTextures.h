#pragma once
#include <string>
#include <vector>

#include "editor/draw/TreeType.h"

class Properties;
namespace vx3d {
class Texture;
}

// The texture of a data name from a track or the properties, shared by name, with one
// reference for the caller; null for an empty name, a file that does not load, or a name that
// is absolute or climbs out with ".." (refused with a log line). Files are found without
// regard to case.
vx3d::Texture* loadSceneTexture(const std::string& name, bool withAlpha);

// The top view's texture of a tree: "_TOP" before the extension (from the last dot on, which
// follows the last separator), or at the end without one.
std::string topTexturePath(const std::string& path);

// Tree kinds 1, 2, ... from "sim.tree%d.texture.path", ".sizex" and ".sizey" (".topsize" and
// ".topheight" 1 by default), with their two textures. Stops at the first kind without a path;
// a kind with a path but without both sizes is left out and the next one read.
std::vector<TreeType> readTreeTypes(const Properties& properties);
