#pragma once
// The masks of a generated static shadow, read back from its tile textures, and where two sets
// of them differ: how the culled tiles are checked against tiles that drew every caster. The
// tiles must have been uploaded uncompressed (no S3TC), so that a texture's red channel is the
// mask itself.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/GL.h"
#include "simulator/scenery/StaticShadow.h"

struct ShadowTileMasks {
    std::vector<bool> shadowed;
    std::vector<std::vector<uint8_t>> masks;

    static ShadowTileMasks read(const StaticShadow& shadow) {
        ShadowTileMasks out;
        for (const StaticShadow::Tile& tile : shadow.tiles) {
            out.shadowed.push_back(tile.hasShadow);
            std::vector<uint8_t> mask;
            if (tile.hasShadow) {
                mask.resize(static_cast<size_t>(shadow.textureWidth) * static_cast<size_t>(shadow.textureHeight));
                glBindTexture(GL_TEXTURE_2D, tile.texture);
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, mask.data());
                glBindTexture(GL_TEXTURE_2D, 0);
            }
            out.masks.push_back(std::move(mask));
        }
        return out;
    }

    int shadowedCount() const {
        int count = 0;
        for (bool s : shadowed) {
            count += s ? 1 : 0;
        }
        return count;
    }

    // The first tile and texel where this differs from reference, or "" when they are the same.
    std::string firstDifference(const ShadowTileMasks& reference, int width) const {
        if (reference.masks.size() != masks.size()) {
            return "tile counts differ";
        }
        for (size_t i = 0; i < masks.size(); ++i) {
            if (shadowed[i] != reference.shadowed[i]) {
                return "tile " + std::to_string(i) + (reference.shadowed[i] ? " lost its shadow" : " gained a shadow");
            }
            for (size_t t = 0; t < masks[i].size(); ++t) {
                if (masks[i][t] != reference.masks[i][t]) {
                    std::ostringstream text;
                    text << "tile " << i << ", texel " << t % static_cast<size_t>(width) << ", "
                         << t / static_cast<size_t>(width) << ": " << int(masks[i][t]) << " against "
                         << int(reference.masks[i][t]);
                    return text.str();
                }
            }
        }
        return "";
    }
};
