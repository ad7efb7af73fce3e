#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A picture for a dialog's preview: tightly packed red, green, blue rows, the top row first (as
// the window layer takes them). A name that is empty or cannot be loaded gives a white picture;
// loaded says which it was.
struct PreviewImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    bool loaded = false;
};

// A white picture of the size.
PreviewImage makeWhitePreview(int width, int height);
// The image at its own size, or white 120 x 90 (the coaster styles' list).
PreviewImage loadStylePreview(const std::string& name);
// The image scaled into width x height (the terrain textures), or white.
PreviewImage loadTexturePreview(const std::string& name, int width, int height);
