#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// The author lock of a track: a courtesy lock that asks the editor's user for a name and a
// password before the track may be changed. It is not security: the track file can be edited
// by any tool. The password is never stored: the 8-byte password field holds a one-way digest
// of the user name and the password, which is never all zero (all zero means "not locked").
// Neither field nor the entered password is ever logged or shown.
using LockField = std::array<uint8_t, 8>;

// Writes the user name (at most 8 bytes, zero-padded) and the digest.
void setTrackLock(std::string_view userName, std::string_view password, LockField& userNameField,
                  LockField& passwordField);
// True when the entered name and password match the stored fields (and a lock is set).
bool checkTrackLock(const LockField& userNameField, const LockField& passwordField,
                    std::string_view userName, std::string_view password);
// True when the password field has a non-zero byte, whatever the user name field holds.
bool isTrackLockSet(const LockField& userNameField, const LockField& passwordField);
void clearTrackLock(LockField& userNameField, LockField& passwordField);
