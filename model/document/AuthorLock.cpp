/*
 * Derives and checks the two 8-byte fields of a track's author lock. Setting and checking both go
 * through toUserNameField and digestOf, so the same input gives the same bytes. The constants, the
 * label and the mixing order are part of the stored format: changing one makes existing locks stop
 * matching.
 */
#include "model/document/AuthorLock.h"

#include <algorithm>

namespace {

constexpr uint64_t kFnvOffset = 0xCBF29CE484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001B3ull;
// Rounds of mixing make guessing passwords against a stored digest slower.
constexpr int kStretchRounds = 4096;

// One FNV-1a step: xor first, then multiply modulo 2^64.
uint64_t mixByte(uint64_t hash, uint8_t byte) { return (hash ^ byte) * kFnvPrime; }

uint64_t mixBytes(uint64_t hash, std::string_view bytes) {
    for (const char c : bytes) {
        hash = mixByte(hash, static_cast<uint8_t>(c));
    }
    return hash;
}

uint64_t finalize(uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return x;
}

LockField toUserNameField(std::string_view userName) {
    LockField field{};
    // Longer names are cut to 8 bytes, so names that agree in those bytes count as equal.
    const size_t count = std::min(userName.size(), field.size());
    std::copy_n(userName.begin(), count, field.begin());
    return field;
}

// Salted by the stored user name field, so one password gives different digests per user.
LockField digestOf(const LockField& userNameField, std::string_view password) {
    uint64_t hash = mixBytes(kFnvOffset, "tarvelon.tracklock");
    // Takes in all 8 bytes, padding included, so the password starts at the same position for
    // names of different lengths.
    for (const uint8_t byte : userNameField) {
        hash = mixByte(hash, byte);
    }
    hash = mixByte(mixBytes(hash, password), 0);
    for (int round = 0; round < kStretchRounds; ++round) {
        hash = finalize(hash + static_cast<uint64_t>(round));
    }
    if (hash == 0) {
        hash = 1;  // all zero would read as "not locked"
    }
    LockField field{};
    for (size_t i = 0; i < field.size(); ++i) {
        // Lowest byte first, by shifting, so the stored bytes don't depend on the machine's byte
        // order.
        field[i] = static_cast<uint8_t>(hash >> (8 * i));
    }
    return field;
}

} // namespace

void setTrackLock(std::string_view userName, std::string_view password, LockField& userNameField,
                  LockField& passwordField) {
    // The name field must be filled first, because the digest reads it.
    userNameField = toUserNameField(userName);
    passwordField = digestOf(userNameField, password);
}

bool checkTrackLock(const LockField& userNameField, const LockField& passwordField,
                    std::string_view userName, std::string_view password) {
    // Without a set lock nothing matches, not even cleared fields.
    if (!isTrackLockSet(userNameField, passwordField) || toUserNameField(userName) != userNameField) {
        return false;
    }
    const LockField digest = digestOf(userNameField, password);
    uint8_t difference = 0;
    for (size_t i = 0; i < digest.size(); ++i) {
        // Collects the differences of all bytes instead of leaving at the first mismatch.
        difference |= static_cast<uint8_t>(digest[i] ^ passwordField[i]);
    }
    return difference == 0;
}

bool isTrackLockSet(const LockField&, const LockField& passwordField) {
    return std::any_of(passwordField.begin(), passwordField.end(), [](uint8_t byte) { return byte != 0; });
}

void clearTrackLock(LockField& userNameField, LockField& passwordField) {
    userNameField.fill(0);
    passwordField.fill(0);
}
