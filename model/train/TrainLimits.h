#pragma once

// A train has 1 to 32 cars (the editor's trains page offers that range) and a track at most
// 32 trains: the block system keeps one bit per train in a 32-bit mask.
inline constexpr int kMinCarsPerTrain = 1;
inline constexpr int kMaxCarsPerTrain = 32;
inline constexpr int kMaxTrainsPerTrack = 32;

inline int clampCarsPerTrain(int requested) {
    if (requested < kMinCarsPerTrain) {
        return kMinCarsPerTrain;
    }
    return requested > kMaxCarsPerTrain ? kMaxCarsPerTrain : requested;
}

// Train counts below 0 give no train.
inline int clampTrainsPerTrack(int requested) {
    if (requested < 0) {
        return 0;
    }
    return requested > kMaxTrainsPerTrack ? kMaxTrainsPerTrack : requested;
}
