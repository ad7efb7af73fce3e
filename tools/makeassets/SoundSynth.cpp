/*
 * Building blocks for synthesised sounds: sources and filters return new signals, while envelopes,
 * mixing and normalising change a signal in place. Values may pass 1 between steps, since only
 * toWav clamps them, so callers normalise after the last mix to avoid clipping.
 */
#include "tools/makeassets/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathConstants.h"
#include "engine/sound/WavWriter.h"
#include "tools/makeassets/ProceduralNoise.h"

namespace makeassets {

Signal whiteNoise(size_t frames) {
    Signal out(frames);
    for (float& s : out) {
        s = randomUnit() * 2.0f - 1.0f;
    }
    return out;
}

Signal lowPass(const Signal& in, float cutoff) {
    // The share of the gap to the input closed in each frame, between 0 and 1 for a positive
    // cutoff: 1200 Hz gives about 0.29. A lower cutoff gives a smaller share and a slower output.
    const float k = 1.0f - std::exp(-static_cast<float>(vx3d::kTwoPi) * cutoff / kSoundRate);
    Signal out(in.size());
    float state = 0.0f;
    for (size_t i = 0; i < in.size(); ++i) {
        state += k * (in[i] - state);
        out[i] = state;
    }
    return out;
}

Signal highPass(const Signal& in, float cutoff) {
    Signal low = lowPass(in, cutoff);
    for (size_t i = 0; i < in.size(); ++i) {
        low[i] = in[i] - low[i];
    }
    return low;
}

Signal tone(size_t frames, float frequency) {
    Signal out(frames);
    // The phase is kept in double so that it stays accurate at high frame numbers.
    const double step = vx3d::kTwoPi * frequency / kSoundRate;
    for (size_t i = 0; i < frames; ++i) {
        out[i] = static_cast<float>(std::sin(step * static_cast<double>(i)));
    }
    return out;
}

void applyEnvelope(Signal& signal, float attack, float decay) {
    for (size_t i = 0; i < signal.size(); ++i) {
        const float t = static_cast<float>(i) / kSoundRate;
        const float rise = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
        // Decay starts once the attack ends and must not be 0. With attack 0.02 and decay 0.25,
        // the gain at 0.27 s is about 0.37.
        signal[i] *= rise * std::exp(-std::max(0.0f, t - attack) / decay);
    }
}

void addInto(Signal& a, const Signal& b, float gain, size_t offset) {
    // The target never grows: whatever of b reaches past its end is dropped.
    for (size_t i = 0; i < b.size() && offset + i < a.size(); ++i) {
        a[offset + i] += b[i] * gain;
    }
}

Signal makeLoop(const Signal& longer, size_t frames, size_t fade) {
    // The longer signal must hold at least frames + fade values, and fade must not exceed frames.
    Signal out(longer.begin(), longer.begin() + static_cast<long>(frames));
    // Frame i of the start becomes a blend towards frame frames + i, which follows the last
    // frame of the loop in the longer signal, so the wrap from end to start is continuous.
    for (size_t i = 0; i < fade; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(fade);
        out[i] = longer[i] * t + longer[frames + i] * (1.0f - t);
    }
    return out;
}

void normalise(Signal& signal, float peak) {
    float largest = 0.0f;
    for (const float s : signal) {
        largest = std::max(largest, std::fabs(s));
    }
    // A silent or empty signal is left alone, which avoids dividing by 0.
    if (largest > 0.0f) {
        for (float& s : signal) {
            s *= peak / largest;
        }
    }
}

std::string toWav(const Signal& signal, bool stereo, size_t stereoDelay) {
    auto toSample = [](float v) {
        return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    };
    std::vector<int16_t> samples;
    samples.reserve(signal.size() * (stereo ? 2 : 1));
    for (size_t i = 0; i < signal.size(); ++i) {
        samples.push_back(toSample(signal[i]));
        if (stereo) {
            // Adding the size before subtracting keeps the unsigned index from wrapping below 0:
            // with 44100 frames and a delay of 286, frame 0 reads frame 43814.
            samples.push_back(toSample(signal[(i + signal.size() - stereoDelay % signal.size()) % signal.size()]));
        }
    }
    return vx3d::sound::encodeWav16(samples, stereo ? 2 : 1, kSoundRate);
}

} // namespace makeassets
