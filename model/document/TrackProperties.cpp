/*
 * Keeps a track's descriptive data: texts, file version, colours and the two eight-byte lock
 * fields. Clearing the properties and clearing the lock are separate steps, while swap exchanges
 * everything together.
 */
#include "model/document/TrackProperties.h"

#include <cstring>
#include <utility>

// Leaves the file version and the lock as they are; clearLock handles the latter.
void TrackProperties::clear() {
    description.clear();
    environmentName.clear();
    resetColors();
}

void TrackProperties::clearLock() {
    lockUserName.fill(0);
    lockPassword.fill(0);
}

void TrackProperties::swap(TrackProperties& other) {
    description.swap(other.description);
    environmentName.swap(other.environmentName);
    std::swap(fileVersion, other.fileVersion);
    std::swap(colors, other.colors);
    std::swap(lockUserName, other.lockUserName);
    std::swap(lockPassword, other.lockPassword);
}

void TrackProperties::resetColors() {
    colors = {kStyleColor, kStyleColor, kStyleColor, kStyleColor, 0xFF0000FFu,
              0xFF000000u, 0xFF000000u, 0xFF007FFFu, 0xFF874141u};
}

// The lock accessors copy exactly eight raw bytes, so the caller's buffer must hold that many and
// gets no terminator.
void TrackProperties::getLockUserName(uint8_t out[8]) const { std::memcpy(out, lockUserName.data(), 8); }

void TrackProperties::setLockUserName(const uint8_t in[8]) { std::memcpy(lockUserName.data(), in, 8); }

void TrackProperties::getLockPassword(uint8_t out[8]) const { std::memcpy(out, lockPassword.data(), 8); }

void TrackProperties::setLockPassword(const uint8_t in[8]) { std::memcpy(lockPassword.data(), in, 8); }

// A courtesy lock, not security: see AuthorLock.h.
bool TrackProperties::isLocked() const { return isTrackLockSet(lockUserName, lockPassword); }
