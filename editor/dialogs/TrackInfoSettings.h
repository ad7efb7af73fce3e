#pragma once
#include <cstdint>
#include <string>

#include "model/document/AuthorLock.h"

// What the track info dialog edits: the texts as the track stores them (bytes, see
// engine/util/FileText.h), the show-info option and the author lock, which passes through
// untouched. The lock fields are never logged, shown or copied anywhere else.
struct TrackInfoSettings {
    std::string description;
    std::string environmentName;
    uint8_t showInfoAfterLoad = 0;
    LockField lockUserName{};
    LockField lockPassword{};  // the stored digest
};
