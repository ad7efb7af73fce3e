/*
 * Checks the track lock, a pair of fixed-size fields that setTrackLock fills, isTrackLockSet and
 * checkTrackLock read and clearTrackLock zeroes; each test starts from zeroed fields of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "model/document/AuthorLock.h"

TEST(AuthorLock, TheRightNameAndPasswordOpenTheLockAndNothingElseDoes) {
    LockField user{};
    LockField password{};
    setTrackLock("ada", "s3cret", user, password);
    EXPECT_TRUE(isTrackLockSet(user, password));
    EXPECT_TRUE(checkTrackLock(user, password, "ada", "s3cret"));

    // The rows differ from the stored pair in the password's last letter, an empty password,
    // another user, a trailing space (so nothing is trimmed) and both parts empty.
    struct Attempt { const char* user; const char* password; };
    const Attempt wrong[] = {{"ada", "s3cres"}, {"ada", ""}, {"bob", "s3cret"}, {"ada", "s3cret "}, {"", ""}};
    for (const auto& attempt : wrong) {
        EXPECT_FALSE(checkTrackLock(user, password, attempt.user, attempt.password))
            << attempt.user << " / " << attempt.password;
    }
}

TEST(AuthorLock, ThePasswordFieldHoldsADigestNotThePassword) {
    LockField user{};
    LockField password{};
    setTrackLock("ada", "abcdefgh", user, password);
    // The password has eight characters, so a plain copy would match the eight bytes compared
    // here.
    EXPECT_NE(std::memcmp(password.data(), "abcdefgh", 8), 0);
    EXPECT_TRUE(std::any_of(password.begin(), password.end(), [](uint8_t b) { return b != 0; }));

    // The same password of another user gives another digest.
    LockField otherUser{};
    LockField otherPassword{};
    setTrackLock("bob", "abcdefgh", otherUser, otherPassword);
    EXPECT_NE(password, otherPassword);

    // An empty password still locks: the field is never all zero.
    setTrackLock("ada", "", user, password);
    EXPECT_TRUE(isTrackLockSet(user, password));
}

TEST(AuthorLock, UserNamesAreCutToEightBytesAndClearingUnlocks) {
    LockField user{};
    LockField password{};
    setTrackLock("averylongname", "pw", user, password);
    EXPECT_EQ(std::memcmp(user.data(), "averylon", 8), 0);
    // The full 13-letter name is passed, so the check has to cut it to "averylon" as the setter
    // did.
    EXPECT_TRUE(checkTrackLock(user, password, "averylongname", "pw"));
    clearTrackLock(user, password);
    EXPECT_FALSE(isTrackLockSet(user, password));
    EXPECT_EQ(user, LockField{});
    // Without a lock set even an empty name and password are refused.
    EXPECT_FALSE(checkTrackLock(user, password, "", ""));
}
