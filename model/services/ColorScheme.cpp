/*
 * Recolours a scene's materials from a colour scheme, deciding by the start of each material's
 * name. Names are tried against a fixed prefix table first, then as wheels, and last as numbered
 * texture materials, so the first match settles colour, finish and textures together. Textured
 * materials are painted white and carry the scheme colour as a blend tint, while untextured ones
 * take the colour directly. Texture names come from the scheme's separated list, with a
 * printf-style pattern filling in for missing or blank entries. A material that matches nothing is
 * left as it was.
 */
#include "model/services/ColorScheme.h"

#include <cstdio>
#include <string_view>

#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DScene.h"

namespace {

// Picks the setter used for the colour: Shiny goes through setShinyColour, Plain through
// setColour.
enum class Finish { Shiny, Plain };
// None leaves the material's textures and flags alone. Scheme puts in the scheme's first texture,
// or keeps the material's own when scheme textures are switched off. Own keeps them in either
// case.
enum class Texturing { None, Scheme, Own };

struct Rule {
    const char* prefix;
    Finish finish;
    TrackColorIndex colour;
    Texturing texturing;
};

// In the order they are tried: the first prefix that a name starts with decides.
constexpr Rule kRules[] = {
    {"MAIN", Finish::Shiny, kColorMainRail, Texturing::None},
    {"RAIL", Finish::Shiny, kColorRunningRails, Texturing::None},
    {"TIE", Finish::Shiny, kColorCrossTies, Texturing::None},
    {"SUPPORT", Finish::Shiny, kColorSupports, Texturing::None},
    {"CAR", Finish::Shiny, kColorCars, Texturing::None},
    {"GEAR", Finish::Shiny, kColorBogies, Texturing::None},
    {"SEAT", Finish::Plain, kColorSeats, Texturing::None},
    {"HARNESS", Finish::Plain, kColorRestraints, Texturing::None},
    {"TEXMAIN", Finish::Shiny, kColorMainRail, Texturing::Scheme},
    {"TEXRAIL", Finish::Shiny, kColorRunningRails, Texturing::Scheme},
    {"TEXTIE", Finish::Shiny, kColorCrossTies, Texturing::Scheme},
    {"TEXSUPPORT", Finish::Shiny, kColorSupports, Texturing::Scheme},
    {"TEXCAR", Finish::Shiny, kColorCars, Texturing::Scheme},
    {"TEXGEAR", Finish::Shiny, kColorBogies, Texturing::Scheme},
    {"TEXSEAT", Finish::Plain, kColorSeats, Texturing::Scheme},
    {"TEXHARNESS", Finish::Plain, kColorRestraints, Texturing::Scheme},
    {"BLENDMAIN", Finish::Shiny, kColorMainRail, Texturing::Own},
    {"BLENDRAIL", Finish::Shiny, kColorRunningRails, Texturing::Own},
    {"BLENDTIE", Finish::Shiny, kColorCrossTies, Texturing::Own},
    {"BLENDSUPPORT", Finish::Shiny, kColorSupports, Texturing::Own},
    {"BLENDCAR", Finish::Shiny, kColorCars, Texturing::Own},
    {"BLENDGEAR", Finish::Shiny, kColorBogies, Texturing::Own},
    {"BLENDSEAT", Finish::Plain, kColorSeats, Texturing::Own},
    {"BLENDHARNESS", Finish::Plain, kColorRestraints, Texturing::Own},
};

// The colour of a numbered TEXnn material by its suffix; false when the suffix names none.
bool numberedRule(std::string_view suffix, Finish& finish, TrackColorIndex& colour) {
    constexpr std::pair<const char*, TrackColorIndex> kShiny[] = {
        {"MAIN", kColorMainRail}, {"RAIL", kColorRunningRails}, {"TIE", kColorCrossTies},
        {"SUPPORT", kColorSupports}, {"CAR", kColorCars}, {"GEAR", kColorBogies}};
    // Only the start of the suffix has to match, so "CARBODY" counts as CAR. No name here begins
    // with another, so their order is free.
    for (const auto& [name, index] : kShiny) {
        if (suffix.starts_with(name)) {
            finish = Finish::Shiny;
            colour = index;
            return true;
        }
    }
    // Written even when the function goes on to return false, whereas colour is then untouched;
    // callers may use the two only after true.
    finish = Finish::Plain;
    if (suffix.starts_with("HARNESS")) {
        colour = kColorRestraints;
        return true;
    }
    if (suffix.starts_with("SEAT")) {
        colour = kColorSeats;
        return true;
    }
    return false;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kTexturedFlags = MAT_TEXTURED | MAT_MIPMAP | MAT_BLEND_BACKGROUND;  // 73
constexpr uint32_t kWheelFlags = MAT_TEXTURED | MAT_MIPMAP;                            // 9
constexpr uint32_t kAnimatedWheelFlags = MAT_MIPMAP | MAT_ANIMATED_TEXTURE;            // 520

void makeWhite(VX3DMaterial& material, Finish finish) {
    if (finish == Finish::Shiny) {
        material.setShinyColour(kWhite);
    } else {
        material.setColour(kWhite);
    }
}

// White, tinted through the blend colour (alpha 255), with the texture list given.
void makeTextured(VX3DMaterial& material, Finish finish, uint32_t colour, const std::string& textures) {
    makeWhite(material, finish);
    // The lowest byte goes first: 0x00112233 gives 0x33, 0x22, 0x11. The top byte of the colour is
    // dropped in favour of the fixed alpha.
    material.blendColour[0] = static_cast<uint8_t>(colour);
    material.blendColour[1] = static_cast<uint8_t>(colour >> 8);
    material.blendColour[2] = static_cast<uint8_t>(colour >> 16);
    material.blendColour[3] = 255;
    material.setTextureMap(textures);
    // Assigned rather than combined, so flags the material had before are lost.
    material.flags = kTexturedFlags;
}

// Field index of the ";"-separated list, trimmed of blanks, tabs and line breaks; empty when
// the list has no such field.
std::string listField(const std::string& list, int index) {
    size_t start = 0;
    // Steps past one separator per field. For "a; b ;c" and index 1, start becomes 2 and end 5,
    // and trimming leaves "b".
    for (int i = 0; i < index; ++i) {
        const size_t next = list.find(';', start);
        if (next == std::string::npos) {
            return std::string();
        }
        start = next + 1;
    }
    size_t end = list.find(';', start);
    end = end == std::string::npos ? list.size() : end;
    constexpr const char* kBlanks = " \t\r\n";
    const size_t first = list.find_first_not_of(kBlanks, start);
    // In a blank field the search runs on to the separator at end. Returning here also keeps end -
    // 1 below from wrapping when end is 0.
    if (first == std::string::npos || first >= end) {
        return std::string();
    }
    const size_t last = list.find_last_not_of(kBlanks, end - 1);
    return list.substr(first, last + 1 - first);
}

// True when the pattern holds exactly one integer conversion (flags, width and precision
// allowed) besides any "%%": the only form that may be printed with one int.
bool isIntegerPattern(const std::string& pattern) {
    int conversions = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            continue;
        }
        ++i;
        if (i < pattern.size() && pattern[i] == '%') {
            continue;
        }
        // In "car%02d" this skips "02" and stops at the "d".
        while (i < pattern.size() && std::string_view("-+ #0123456789.").find(pattern[i]) != std::string_view::npos) {
            ++i;
        }
        // Refuses "%s", "%*d" and "%ld", which would read something other than one int, and a lone
        // "%" at the end.
        if (i >= pattern.size() || (pattern[i] != 'd' && pattern[i] != 'i')) {
            return false;
        }
        ++conversions;
    }
    return conversions == 1;
}

} // namespace

// k counts from 1 while list fields count from 0. An empty field in the middle of the list falls
// back to the pattern just as one past its end does.
std::string getSchemeTexture(const ColorScheme& scheme, int k) {
    std::string field = listField(scheme.carTextureList, k - 1);
    if (!field.empty()) {
        return field;
    }
    // A pattern without exactly one integer conversion is used literally and never reaches
    // snprintf.
    if (!isIntegerPattern(scheme.carTexturePattern)) {
        return scheme.carTexturePattern;
    }
    char buffer[512];
    // Names longer than 511 characters are cut to fit the buffer.
    std::snprintf(buffer, sizeof buffer, scheme.carTexturePattern.c_str(), k);
    return buffer;
}

void applyColorScheme(VX3DScene& scene, const ColorScheme& scheme, bool useSchemeTextures) {
    for (VX3DMaterial* material : scene.materials) {
        if (material == nullptr) {
            continue;
        }
        const std::string& name = material->getName();
        const Rule* rule = nullptr;
        for (const Rule& candidate : kRules) {
            if (name.starts_with(candidate.prefix)) {
                rule = &candidate;
                break;
            }
        }
        if (rule != nullptr) {
            const uint32_t colour = scheme.colors[rule->colour];
            if (rule->texturing == Texturing::None) {
                if (rule->finish == Finish::Shiny) {
                    material->setShinyColour(colour);
                } else {
                    material->setColour(colour);
                }
                continue;
            }
            // Held as a separate string because makeTextured overwrites the texture map of the
            // same material it may have come from.
            const std::string textures = rule->texturing == Texturing::Scheme && useSchemeTextures
                                             ? getSchemeTexture(scheme, 1)
                                             : material->getTextureMaps();
            makeTextured(*material, rule->finish, colour, textures);
        } else if (name.starts_with("WHEEL")) {
            material->setShinyColour(kWhite);
            material->setTextureMap(scheme.wheelTextures);
            // Two or more lines of wheel textures switch to the animated flags; one line or none
            // stays static.
            material->flags = vx3d::countLines(scheme.wheelTextures) < 2 ? kWheelFlags : kAnimatedWheelFlags;
        } else if (name.starts_with("STATICWHEEL")) {
            std::string first;
            // Takes only the first line, so these wheels keep a still picture even where the
            // others are animated.
            vx3d::getLine(0, scheme.wheelTextures, first);
            material->setShinyColour(kWhite);
            material->setTextureMap(first);
            material->flags = kWheelFlags;
        } else if (useSchemeTextures && name.size() >= 6 && name.starts_with("TEX") && isDigit(name[3]) &&
                   isDigit(name[4])) {
            Finish finish;
            TrackColorIndex colour;
            // The suffix starts after "TEX" and two digits. "TEX07SEAT" gives "SEAT" and number 7,
            // hence list field 6 or the pattern printed with 7.
            if (numberedRule(std::string_view(name).substr(5), finish, colour)) {
                const int number = (name[3] - '0') * 10 + (name[4] - '0');
                // Number 00 shares texture 1, since texture numbers start there.
                makeTextured(*material, finish, scheme.colors[colour], getSchemeTexture(scheme, number == 0 ? 1 : number));
            }
        }
    }
}
