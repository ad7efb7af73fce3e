#pragma once
#include <string>

#include "model/services/ColorScheme.h"

class VX3DScene;

// Appends the part of a cache key that names a colour scheme: the colours main, rail, tie,
// support, car, seat, harness and gear in unsigned 32-bit decimal, each followed by ">", then
// the three texture texts separated by ">". The tunnel colour is not part of it. Models
// coloured alike share one key and so one cached mesh.
void appendColorSchemeKey(const ColorScheme& scheme, std::string& key);

// The load callback of device models: colours the scene by its material names (without the
// scheme's textures) and sets up its wheel rotation keys. data is the ColorScheme.
void colourDeviceScene(VX3DScene* scene, void* data);
