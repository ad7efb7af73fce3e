#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "model/document/AuthorLock.h"

// Indices of the nine track colours (0xAABBGGRR words; -1 = the style's own colour).
enum TrackColorIndex {
    kColorMainRail = 0, kColorRunningRails, kColorCrossTies, kColorSupports, kColorCars,
    kColorBogies, kColorSeats, kColorRestraints, kColorTunnel, kTrackColorCount
};

inline constexpr uint32_t kNewTrackFileVersion = 0x01060000u;
inline constexpr uint32_t kStyleColor = 0xFFFFFFFFu;       // -1: take the style's colour
inline constexpr uint32_t kWoodenTrackColor = 0xFF003232u;  // red 50, green 50, blue 0

using TrackColors = std::array<uint32_t, kTrackColorCount>;

// The plain values a track file stores beside the track itself: texts, the file version it
// was read from, the nine colours and the author lock.
class TrackProperties {
public:
    TrackProperties() { resetColors(); }

    // Texts and colours back to a new track's; the file version and the lock stay.
    void clear();
    void swap(TrackProperties& other);

    const std::string& getDescription() const { return description; }
    void setDescription(const std::string& text) { description = text; }
    // Empty: the user's choice.
    const std::string& getEnvironmentName() const { return environmentName; }
    void setEnvironmentName(const std::string& text) { environmentName = text; }
    // The version of the file the track was read from; saving stamps kNewTrackFileVersion.
    uint32_t getFileVersion() const { return fileVersion; }
    void setFileVersion(uint32_t version) { fileVersion = version; }

    const TrackColors& getColors() const { return colors; }
    void getTrackColors(TrackColors& out) const { out = colors; }
    // index is a TrackColorIndex below kTrackColorCount.
    uint32_t getColor(int index) const { return colors[static_cast<size_t>(index)]; }
    void setColor(int index, uint32_t colour) { colors[static_cast<size_t>(index)] = colour; }
    void setColors(const TrackColors& all) { colors = all; }
    // A new track's colours: the style's for track and supports, fixed ones for the trains.
    void resetColors();

    // Author lock: exactly 8 bytes each way. See AuthorLock.h: a courtesy lock whose password
    // field holds a digest, never the password.
    const LockField& getLockUserName() const { return lockUserName; }
    const LockField& getLockPassword() const { return lockPassword; }
    void getLockUserName(uint8_t out[8]) const;
    void setLockUserName(const uint8_t in[8]);
    void getLockPassword(uint8_t out[8]) const;
    void setLockPassword(const uint8_t in[8]);
    bool isLocked() const;
    void clearLock();

private:
    std::string description;
    std::string environmentName;
    uint32_t fileVersion = kNewTrackFileVersion;
    TrackColors colors{};
    LockField lockUserName{};
    LockField lockPassword{};
};
