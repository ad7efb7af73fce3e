// Synthesised ride and menu sounds: clunks, hisses and clicks play once; rolling, chain,
// motor, wind and crowd sounds loop, so their end joins their start.
#include <cmath>

#include "engine/math/MathConstants.h"
#include "tools/makeassets/ProceduralNoise.h"
#include "tools/makeassets/RecipeGroups.h"
#include "tools/makeassets/SoundSynth.h"

namespace makeassets {

namespace {

// Rounds down to whole frames: 0.013 s is 286.65 frames and gives 286. Seconds must not be
// negative, as the result is unsigned.
size_t frames(float seconds) {
    return static_cast<size_t>(seconds * kSoundRate);
}

// Nothing is synthesised here. The lambda keeps its own copies of the name and the generator and
// runs the generator when make is called. The same name serves as the declared output and as the
// key of the file, so the two cannot drift apart.
Recipe soundRecipe(const std::string& name, std::function<std::string()> make) {
    Recipe recipe;
    recipe.outputs = {name};
    recipe.make = [name, make] { return AssetFiles{{name, make()}}; };
    return recipe;
}

// A loop of seconds made by generate (which must give at least a tenth of a second more).
Signal loopOf(float seconds, const std::function<Signal(size_t)>& generate) {
    const size_t length = frames(seconds);
    const size_t fade = frames(0.1f);
    // For 2 s the generator is asked for 44100 + 2205 frames, and makeLoop uses up the extra 2205
    // in the cross-fade. Normalising comes last because the cross-fade can change the peak.
    Signal loop = makeLoop(generate(length + fade), length, fade);
    normalise(loop, 0.7f);
    return loop;
}

// A metallic clunk: a short noise burst over a low thump.
Signal clunk(float pitch, float length) {
    // Pitch scales both the noise filter and the thump: 1.3 gives 1040 Hz and 117 Hz. The two
    // parts get their envelopes before they are mixed, because the noise must die away faster
    // (0.03 s) than the thump (0.08 s).
    Signal s = highPass(whiteNoise(frames(length)), 800.0f * pitch);
    applyEnvelope(s, 0.002f, 0.03f);
    Signal thump = tone(frames(length), 90.0f * pitch);
    applyEnvelope(thump, 0.001f, 0.08f);
    addInto(s, thump, 0.8f);
    normalise(s, 0.8f);
    return s;
}

// A hiss of air: band-limited noise that swells and fades.
Signal hiss(float length, float decay) {
    // The two filters in a row keep roughly the band from 1500 to 6000 Hz. Filtering and the
    // envelope both lower the level, so the peak is set last.
    Signal s = lowPass(highPass(whiteNoise(frames(length)), 1500.0f), 6000.0f);
    applyEnvelope(s, 0.02f, decay);
    normalise(s, 0.6f);
    return s;
}

// Rolling wheels: low rumble with rail-joint clicks every `joint` seconds.
Signal rolling(size_t n, float rumble, float joint) {
    Signal s = lowPass(whiteNoise(n), rumble);
    // The step must be at least one frame, or the loop below would not advance. A joint of 0.23 s
    // gives 5071 frames.
    const size_t step = frames(joint);
    // The bound drops a click that would not fit whole before the end of the signal, which also
    // covers a signal of 400 frames or fewer.
    for (size_t at = 0; at + 400 < n; at += step) {
        Signal click = lowPass(whiteNoise(400), 2500.0f);
        applyEnvelope(click, 0.0005f, 0.004f);
        // The gain lifts the clicks above the low-passed rumble. The sum may go beyond 1 here,
        // since loopOf scales the finished loop.
        addInto(s, click, 3.0f, at);
    }
    return s;
}

// A chain: a ratchet of clicks at the rate over a motor hum.
Signal chain(size_t n, float clicksPerSecond, float hum) {
    Signal s = tone(n, hum);
    for (float& v : s) {
        v *= 0.3f;
    }
    // The rate must be above 0 and no higher than kSoundRate, or the step is undefined or 0. Eight
    // clicks a second give 2756 frames.
    const size_t step = static_cast<size_t>(kSoundRate / clicksPerSecond);
    for (size_t at = 0; at + 600 < n; at += step) {
        Signal click = highPass(whiteNoise(600), 1200.0f);
        applyEnvelope(click, 0.0005f, 0.006f);
        addInto(s, click, 1.2f, at);
    }
    return s;
}

} // namespace

// One-shots set their own peak, while loops get theirs from loopOf. The extension in a name does
// not affect the data: .wdt, .wax and .wav outputs are all encoded by toWav.
void addSoundRecipes(std::vector<Recipe>& recipes) {
    // One-shots.
    recipes.push_back(soundRecipe("data/harnessclose.wdt", [] { return toWav(clunk(1.0f, 0.4f)); }));
    recipes.push_back(soundRecipe("data/harnessopen.wdt", [] {
        Signal s = hiss(0.6f, 0.15f);
        // The clunk starts at 0.25 s and lasts 0.3 s, so it ends inside the 0.6 s hiss; addInto
        // would cut off anything later. The overlap can exceed the peak of either part, hence the
        // second normalise.
        addInto(s, clunk(1.3f, 0.3f), 0.7f, frames(0.25f));
        normalise(s, 0.8f);
        return toWav(s);
    }));
    recipes.push_back(soundRecipe("data/brakes.wdt", [] {
        Signal s = highPass(whiteNoise(frames(1.5f)), 3000.0f);
        Signal squeal = tone(frames(1.5f), 1850.0f);
        addInto(s, squeal, 0.3f);
        // Applied after mixing, so the noise and the squeal swell and fade together.
        applyEnvelope(s, 0.05f, 0.6f);
        normalise(s, 0.6f);
        return toWav(s);
    }));
    recipes.push_back(soundRecipe("data/pneumatic.wdt", [] { return toWav(hiss(0.8f, 0.25f)); }));
    recipes.push_back(soundRecipe("data/button.wdt", [] {
        Signal s = tone(frames(0.08f), 1200.0f);
        applyEnvelope(s, 0.001f, 0.015f);
        normalise(s, 0.6f);
        return toWav(s);
    }));
    recipes.push_back(soundRecipe("woody/woodybrk.wax", [] {
        Signal s = lowPass(whiteNoise(frames(1.2f)), 1200.0f);
        applyEnvelope(s, 0.03f, 0.5f);
        normalise(s, 0.7f);
        return toWav(s);
    }));
    recipes.push_back(soundRecipe("woody/woodybrkopen.wax", [] { return toWav(hiss(0.7f, 0.2f)); }));

    // Loops.
    recipes.push_back(soundRecipe("data/station.wdt", [] {
        // Crowd murmur: slowly swelling voice-band noise.
        return toWav(loopOf(6.0f, [](size_t n) {
            Signal s = lowPass(highPass(whiteNoise(n), 250.0f), 1800.0f);
            // Noise filtered down to 1.5 Hz is very faint, so the factor 8 below is needed to make
            // it sway noticeably around the base level of 0.6.
            const Signal swell = lowPass(whiteNoise(n), 1.5f);
            for (size_t i = 0; i < n; ++i) {
                s[i] *= 0.6f + 8.0f * swell[i];
            }
            return s;
        }));
    }));
    recipes.push_back(soundRecipe("data/wind.wdt", [] {
        // Two one-pole filters in a row fall off more steeply above their cutoffs than one does,
        // which leaves less hiss in the wind.
        return toWav(loopOf(5.0f, [](size_t n) { return lowPass(lowPass(whiteNoise(n), 400.0f), 600.0f); }));
    }));
    recipes.push_back(soundRecipe("woody/woodycnoisea.wax", [] {
        return toWav(loopOf(2.0f, [](size_t n) { return rolling(n, 180.0f, 0.23f); }));
    }));
    recipes.push_back(soundRecipe("woody/woodycnoiseb.wax", [] {
        return toWav(loopOf(2.0f, [](size_t n) { return rolling(n, 320.0f, 0.11f); }));
    }));
    recipes.push_back(soundRecipe("woody/woodychain.wax", [] {
        return toWav(loopOf(2.0f, [](size_t n) { return chain(n, 8.0f, 55.0f); }));
    }));
    recipes.push_back(soundRecipe("update16/motor2_reduced_stereo.wav", [] {
        const Signal motor = loopOf(2.0f, [](size_t n) {
            // Both tones complete whole cycles in the 2 s loop (200 and 400), so the cross-fade
            // blends them in phase. A frequency without whole cycles would be partly cancelled or
            // smeared at the seam.
            Signal s = tone(n, 100.0f);
            addInto(s, tone(n, 200.0f), 0.4f);
            addInto(s, lowPass(whiteNoise(n), 600.0f), 1.5f);
            return s;
        });
        // The right channel runs 286 frames behind the left, wrapping round, so both channels
        // still loop.
        return toWav(motor, true, frames(0.013f));
    }));
    recipes.push_back(soundRecipe("update16/newwheel_loop.wav", [] {
        return toWav(loopOf(1.0f, [](size_t n) {
            Signal s = tone(n, 140.0f);
            addInto(s, lowPass(whiteNoise(n), 900.0f), 2.0f);
            return s;
        }));
    }));
    recipes.push_back(soundRecipe("update16/steelroll_slow.wav", [] {
        return toWav(loopOf(2.0f, [](size_t n) { return rolling(n, 150.0f, 0.4f); }));
    }));
    recipes.push_back(soundRecipe("update16/steelroll_fast.wav", [] {
        return toWav(loopOf(2.0f, [](size_t n) {
            Signal s = rolling(n, 450.0f, 0.15f);
            // A little noise from above 4000 Hz adds a bright hiss that the low-passed rumble
            // lacks.
            addInto(s, highPass(whiteNoise(n), 4000.0f), 0.15f);
            return s;
        }));
    }));
    recipes.push_back(soundRecipe("update16/newchain.wav", [] {
        return toWav(loopOf(2.0f, [](size_t n) { return chain(n, 12.0f, 70.0f); }));
    }));
    recipes.push_back(soundRecipe("update16/RU_Ridoruz_Lift.wav", [] {
        return toWav(loopOf(2.0f, [](size_t n) {
            Signal s = chain(n, 6.0f, 48.0f);
            addInto(s, lowPass(whiteNoise(n), 250.0f), 1.0f);
            return s;
        }));
    }));
}

} // namespace makeassets
