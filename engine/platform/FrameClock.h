#pragma once
#include <cstdint>
#include <functional>

namespace vx3d::system {

// The milliseconds a frame timer of the editors reads: the engine's monotonic clock
// (getTimeMilliseconds) unless a test put its own in.
class FrameClock {
public:
    using Source = std::function<uint32_t()>;

    // An empty source brings the engine's clock back.
    void setSource(Source clock) { source = std::move(clock); }
    uint32_t now() const;

private:
    Source source;
};

} // namespace vx3d::system
