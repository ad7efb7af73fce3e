#pragma once
#include <array>

namespace vx3d {
class Texture;
}

// Motion blur: a ring of recent frames copied into textures on the card and blended over the
// screen, newer layers weighted more. Filling and fading go one layer per 1.6 / frameCount
// seconds of the clock that advance is given (simulated time). The world is drawn into the
// lower-left texture-sized part of the back buffer while the effect is enabled.
class MotionBlurEffect {
public:
    static constexpr int kMaxFrames = 15;
    static constexpr float kMinInterval = 0.01f;
    static constexpr float kRingTime = 1.6f;  // seconds to fill the ring, or to fade it out

    // frameCount is limited to 2..15, interval raised to 0.01 s. The textures take the window
    // size with rectangle textures, else each edge rounded down to a power of two; both
    // limited to the renderer's largest texture.
    MotionBlurEffect(int screenWidth, int screenHeight, int frameCount, float interval);
    virtual ~MotionBlurEffect();
    MotionBlurEffect(const MotionBlurEffect&) = delete;
    MotionBlurEffect& operator=(const MotionBlurEffect&) = delete;

    // Clocks, and a capture of the back buffer when the interval has passed (the first at once).
    void advance(float seconds);
    // Blends the ring over the screen, then advances a fade.
    void draw(bool restoreViewport);
    // Starts fading when enabled; answers enabled.
    bool fadeOut();
    // On from off starts an empty ring; on during a fade keeps the layers and grows again.
    void setEnabled(bool on);

    // Layers the next draw blends: walking back from the newest capture until the summed
    // capture times exceed 2 x frameCount x interval, at most sampleCount.
    int layerCount() const;
    // Weight of layer j (0 oldest) of k: 2 (j + 0.5) / k^2; the k weights add up to 1.
    static float layerWeight(int j, int k);

    std::array<vx3d::Texture*, kMaxFrames> textures{};
    std::array<float, kMaxFrames> sampleTimes{};
    int frameCount = 2;
    float interval = kMinInterval;
    float clock = 0.0f;
    float fillClock = 0.0f;
    float fadeClock = 0.0f;
    int screenWidth = 0;
    int screenHeight = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    int writeIndex = 0;
    int sampleCount = 0;
    bool valid = false;
    bool enabled = false;
    bool useRectangle = false;
    bool fading = false;

private:
    void capture();
    float ringStep() const { return kRingTime / static_cast<float>(frameCount); }
};
