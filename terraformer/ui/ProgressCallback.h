#pragma once
#include <functional>

namespace terraformer {

// Told the percentage done (0..100) as long work goes on: the dialogs move their progress bar
// with it. An empty callback is allowed and ignored.
using ProgressCallback = std::function<void(int percent)>;

inline void reportProgress(const ProgressCallback& progress, int percent) {
    if (progress) {
        progress(percent);
    }
}

} // namespace terraformer
