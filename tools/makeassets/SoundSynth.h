#pragma once
#include <string>
#include <vector>

namespace makeassets {

// Sample rate of the synthesised sounds, Hz.
inline constexpr int kSoundRate = 22050;

// A mono signal in -1..1 at kSoundRate.
using Signal = std::vector<float>;

// White noise from the project random source.
Signal whiteNoise(size_t frames);
// One-pole low-pass filter; cutoff in Hz.
Signal lowPass(const Signal& in, float cutoff);
// The input minus its low-passed self: what lies above cutoff.
Signal highPass(const Signal& in, float cutoff);
// A sine tone of the frequency, phase starting at 0.
Signal tone(size_t frames, float frequency);
// Multiplies by an envelope that rises over attack seconds and decays exponentially with the
// time constant decay seconds.
void applyEnvelope(Signal& signal, float attack, float decay);
// Adds b (scaled) into a, from frame offset on.
void addInto(Signal& a, const Signal& b, float gain, size_t offset = 0);
// Turns the signal into a seamless loop of frames length: the last fade frames of a signal
// one fade longer are cross-faded into its start, so the end joins the start.
Signal makeLoop(const Signal& longer, size_t frames, size_t fade);
// Scales so that the largest magnitude is peak.
void normalise(Signal& signal, float peak);
// The bytes of a 16-bit WAV file; with stereo the right channel is the signal delayed by
// `stereoDelay` frames (circularly, so a loop stays a loop).
std::string toWav(const Signal& signal, bool stereo = false, size_t stereoDelay = 0);

} // namespace makeassets
