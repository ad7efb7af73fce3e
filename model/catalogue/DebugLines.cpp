#include "model/catalogue/DebugLines.h"

void addBoxOutline(DebugLines& lines, const vx3d::Vector3 (&bottom)[4], const vx3d::Vector3 (&top)[4]) {
    for (int i = 0; i < 4; ++i) {
        lines.push_back({bottom[i], bottom[(i + 1) % 4]});
    }
    for (int i = 0; i < 4; ++i) {
        lines.push_back({top[i], top[(i + 1) % 4]});
    }
    for (int i = 0; i < 4; ++i) {
        lines.push_back({bottom[i], top[i]});
    }
}
