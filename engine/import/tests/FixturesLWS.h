/*
 * Builds LightWave scene text for the LWS reader's tests. object writes a load line and passes its
 * keys to motion, which writes nine channels through channel. A test puts kHeader first and
 * appends objects to it, because the pieces are plain strings that carry no header of their own.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace vx3d::testlws {

inline const std::string kHeader = "LWSC\n3\n\nFirstFrame 1\nFramesPerSecond 30\n\n";

using Keys = std::vector<std::pair<double, double>>;  // (value, time in seconds)

inline std::string number(double v) {
    std::string s = std::to_string(v);  // the test locale is "C"
    return s;
}

inline std::string channel(int index, const Keys& keys) {
    std::string text = "Channel " + std::to_string(index) + "\n{ Envelope\n  " + std::to_string(keys.size()) + "\n";
    // The value comes before the time, in the same order as a Keys pair.
    for (const auto& [value, time] : keys) text += "  Key " + number(value) + " " + number(time) + " 0 0 0 0 0 0 0\n";
    return text + "  Behaviors 1 1\n}\n";
}

// A motion block of nine channels; channels without keys given get one key of 0 (1 for scale).
inline std::string motion(const char* keyword, const std::vector<std::pair<int, Keys>>& given) {
    std::string text = std::string(keyword) + "\nNumChannels 9\n";
    for (int i = 0; i < 9; ++i) {
        Keys keys = {{i >= 6 ? 1.0 : 0.0, 0.0}};
        for (const auto& [index, k] : given) {
            // The loop runs on after a match, so the last of several entries for one channel wins.
            if (index == i) keys = k;
        }
        text += channel(i, keys);
    }
    return text;
}

inline std::string object(const std::string& file, int layer = 1, const std::vector<std::pair<int, Keys>>& keys = {},
                          const std::string& extra = "") {
    // extra follows the motion block, so its lines belong to the object just loaded.
    return "LoadObjectLayer " + std::to_string(layer) + " " + file + "\n" + motion("ObjectMotion", keys) + extra + "\n";
}

} // namespace vx3d::testlws
