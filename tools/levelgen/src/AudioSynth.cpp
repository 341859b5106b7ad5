/*
 * Computes the game's music and effects as lists of samples, with no recorded sound behind them.
 * Each public method makes a Mix of a fixed length, adds notes, noise and thumps to it at times in
 * seconds, may add echoes, and ends with Finish, which filters the sum and scales it to a peak.
 * The loop flag given to Mix decides what happens at the edges: music wraps round to its start,
 * while effects are cut at the end and faded. Volumes are therefore only relative to each other
 * within one sound.
 */
#include "tools/levelgen/src/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/levelgen/src/Rng.h"

namespace levelgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
// A double on purpose: sample index divided by rate must give fractions of a second, not an
// integer division.
constexpr double kRate = AudioSynth::kSampleRate;

// Equal temperament: note 69 is 440 Hz and twelve steps double the pitch, so 81 gives 880 Hz and
// 57 gives 220 Hz. Fractional notes work too.
double Frequency(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

enum class Voice { Pluck, Bell, Pad, Bass, Whistle };

// A buffer that notes are mixed into; in a loop, what runs past the end comes back at the start.
class Mix {
  public:
    // The length is rounded to whole samples and fixed from then on. The menu loop, 32 beats at 92
    // a minute, is 20.87 s or 667826 samples.
    Mix(double seconds, bool loop)
        : samples_(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0), loop_(loop) {}

    // Adds one note to the buffer. `length` is how long the note is held, in seconds; the sound
    // goes on after that for the tail, so neighbouring notes overlap instead of breaking off.
    void Note(Voice voice, double start, double midi, double length, double volume) {
        const double f = Frequency(midi);
        // Seconds rendered after the release. They must be long enough for the voice's decay to
        // become quiet: the pad fades by exp(-3.5 * 1.2), to about 1.5 percent, before it is cut.
        const double tail = voice == Voice::Pad ? 1.2 : (voice == Voice::Bell ? 1.6 : 0.9);
        const auto count = static_cast<std::size_t>((length + tail) * kRate);
        const auto first = static_cast<std::int64_t>(std::lround(start * kRate));
        for (std::size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kRate;
            // Time since the release, zero while the note is held. The release factors below are
            // exp(-0) = 1 until then, so they need no branch.
            const double released = t > length ? t - length : 0.0;
            double v = 0;
            switch (voice) {
                case Voice::Pluck:
                    // The higher partials die away faster than the fundamental, so the note starts
                    // bright and turns mellow. The short ramp from zero that follows, 4 ms or 128
                    // samples, prevents a click at the start.
                    v = std::sin(2 * kPi * f * t) * std::exp(-t * 4.5) +
                        0.22 * std::sin(2 * kPi * f * 4.0 * t) * std::exp(-t * 14) +
                        0.08 * std::sin(2 * kPi * f * 9.2 * t) * std::exp(-t * 30);
                    v *= std::min(1.0, t / 0.004) * std::exp(-released * 10);
                    break;
                case Voice::Bell:
                    // There is no release factor here: a bell rings on at its own decay, and
                    // `length` only sets how long it is rendered.
                    v = std::sin(2 * kPi * f * t) * std::exp(-t * 2.2) +
                        0.35 * std::sin(2 * kPi * f * 2.0 * t) * std::exp(-t * 3.5) +
                        0.18 * std::sin(2 * kPi * f * 3.01 * t) * std::exp(-t * 6) +
                        0.06 * std::sin(2 * kPi * f * 5.4 * t) * std::exp(-t * 9);
                    v *= std::min(1.0, t / 0.003);
                    break;
                case Voice::Pad: {
                    const double attack = std::min(1.0, t / 0.35);
                    const double fade = std::exp(-released * 3.5);
                    // The second sine is 0.3 percent sharp and drifts slowly against the first,
                    // which gives a gentle swell. Dividing by 1.9, the sum of the weights 1 + 0.6
                    // + 0.3, keeps the voice within -1 to 1.
                    v = (std::sin(2 * kPi * f * t) + 0.6 * std::sin(2 * kPi * f * 1.003 * t + 1.0) +
                         0.3 * std::sin(2 * kPi * f * 2.0 * t + 0.5)) /
                        1.9 * attack * fade;
                    break;
                }
                case Voice::Bass:
                    v = (std::sin(2 * kPi * f * t) + 0.25 * std::sin(4 * kPi * f * t)) *
                        std::exp(-t * 2.5) * std::min(1.0, t / 0.006) * std::exp(-released * 12);
                    break;
                case Voice::Whistle: {
                    const double vibrato = 1.0 + 0.006 * std::sin(2 * kPi * 5.5 * t);
                    v = std::sin(2 * kPi * f * vibrato * t) * std::min(1.0, t / 0.05) *
                        std::exp(-released * 8) * (1.0 - 0.3 * t / (length + tail));
                    break;
                }
            }
            Add(first + static_cast<std::int64_t>(i), v * volume);
        }
    }

    // A soft brush of noise, like a shaker.
    void Shaker(Rng& rng, double start, double volume) {
        const auto first = static_cast<std::int64_t>(std::lround(start * kRate));
        double low = 0;
        for (int i = 0; i < static_cast<int>(0.06 * kRate); ++i) {
            const double t = i / kRate;
            const double noise = rng.Unit() * 2 - 1;
            // `low` follows the noise as a simple low-pass; subtracting it leaves the high,
            // hissing part. The generator comes by reference, so that hits do not repeat the same
            // noise.
            low += (noise - low) * 0.5;
            Add(first + i, (noise - low) * std::exp(-t * 60) * volume);
        }
    }

    // A soft, low thump.
    void Thump(double start, double volume) {
        const auto first = static_cast<std::int64_t>(std::lround(start * kRate));
        double phase = 0;
        for (int i = 0; i < static_cast<int>(0.25 * kRate); ++i) {
            const double t = i / kRate;
            // The pitch drops from 125 Hz towards 55 Hz. The phase is summed step by step because
            // the frequency changes all the time; each sample moves on by its current frequency.
            phase += 2 * kPi * (55 + 70 * std::exp(-t * 30)) / kRate;
            Add(first + i, std::sin(phase) * std::exp(-t * 14) * volume);
        }
    }

    // A few quiet echoes, which make the sound warmer and rounder.
    void Echo(double delay, double gain) {
        // Echoes are read from a copy of the sound as it was. Reading samples_ while writing to it
        // would echo the echoes.
        const std::vector<double> dry = samples_;
        const std::size_t size = dry.size();
        double tapGain = gain;
        // Three taps, evenly spaced, each weaker by the same factor: a gain of 0.22 gives 0.22,
        // 0.048 and 0.011.
        for (std::size_t tap = 1; tap <= 3; ++tap, tapGain *= gain) {
            const std::size_t step = static_cast<std::size_t>(delay * kRate) * tap;
            for (std::size_t i = 0; i < size; ++i) {
                if (i >= step) {
                    // In a loop, the first samples take their echo from the end of the buffer, as
                    // if the tune had already played once. Requiring step < size keeps i + size -
                    // step inside the buffer.
                    samples_[i] += dry[i - step] * tapGain;
                } else if (loop_ && step < size) {
                    samples_[i] += dry[i + size - step] * tapGain;
                }
            }
        }
    }

    // Filters samples_ in place, so it belongs last and should run once per Mix: a second call
    // would filter the sound again.
    std::vector<float> Finish(double peak) {
        // A gentle low-pass takes the edge off the highest partials.
        double low = 0;
        if (loop_) {
            // Start where the end leaves off, so the loop has no seam.
            for (const double s : samples_) {
                // A dry run over the whole loop whose output is dropped; only the filter state it
                // ends with is used, as the starting state of the real pass.
                low += (s - low) * 0.55;
            }
        }
        for (double& s : samples_) {
            low += (s - low) * 0.55;
            s = low;
        }
        // The small floor stands in for the peak of a silent buffer, which would otherwise divide
        // zero by zero. The peak is measured after filtering, since the filter changes it.
        double loudest = 1e-9;
        for (const double s : samples_) {
            loudest = std::max(loudest, std::abs(s));
        }
        std::vector<float> out;
        out.reserve(samples_.size());
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            double s = samples_[i] / loudest * peak;
            if (!loop_) {
                // Effects fade in and out over a few milliseconds: no clicks.
                const double edge =
                    std::min(static_cast<double>(i), static_cast<double>(samples_.size() - 1 - i)) /
                    (0.004 * kRate);
                // The ramp covers 128 samples at each end: sample 0 is silent, sample 64 is at
                // half, sample 128 is untouched. Loops skip it, as it would leave a gap at each
                // repeat.
                s *= std::min(1.0, edge);
            }
            out.push_back(static_cast<float>(s));
        }
        return out;
    }

  private:
    void Add(std::int64_t index, double value) {
        const auto size = static_cast<std::int64_t>(samples_.size());
        if (loop_) {
            // The remainder in C++ keeps the sign of the index, hence the second step: with size
            // 100, -5 becomes 95 and 105 becomes 5. A loop must hold at least one sample.
            index = ((index % size) + size) % size;
        } else if (index < 0 || index >= size) {
            return;
        }
        samples_[static_cast<std::size_t>(index)] += value;
    }

    std::vector<double> samples_;
    bool loop_;
};

// `beat` counts from the start of the bar and `beats` is the length; the tunes multiply both by
// the seconds per beat.
struct Tone {
    double beat;
    double midi;
    double beats;
};

// Chord tones of a bar (MIDI numbers, root first).
using Chord = std::vector<double>;

}  // namespace

std::vector<float> AudioSynth::MenuMusic() {
    // C major, 92 beats a minute, eight bars: a warm, unhurried tune.
    const double beat = 60.0 / 92.0;
    const std::vector<Chord> chords{{48, 52, 55}, {45, 48, 52}, {41, 45, 48}, {43, 47, 50},
                                    {48, 52, 55}, {40, 43, 47}, {41, 45, 48}, {43, 47, 50}};
    // One row per bar, matched to the chords by index: a bar added to one table needs a row in the
    // other, and a longer buffer.
    const std::vector<std::vector<Tone>> melody{
        {{0, 76, 1}, {1, 79, 1}, {2, 81, 0.5}, {2.5, 79, 0.5}, {3, 76, 1}},
        {{0, 72, 1}, {1, 76, 1}, {2, 74, 1.5}, {3.5, 72, 0.5}},
        {{0, 69, 1}, {1, 72, 1}, {2, 77, 1}, {3, 76, 1}},
        {{0, 74, 1.5}, {1.5, 76, 0.5}, {2, 74, 1}, {3, 71, 1}},
        {{0, 76, 1}, {1, 79, 1}, {2, 84, 1}, {3, 83, 0.5}, {3.5, 81, 0.5}},
        {{0, 79, 1.5}, {1.5, 76, 0.5}, {2, 74, 1}, {3, 76, 1}},
        {{0, 77, 1}, {1, 81, 1}, {2, 79, 1}, {3, 77, 0.5}, {3.5, 76, 0.5}},
        {{0, 74, 2}, {2, 67, 1}, {3, 71, 1}}};
    Mix mix(8 * 4 * beat, true);
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const double start = bar * 4 * beat;
        const Chord& chord = chords[bar];
        for (const double note : chord) {
            mix.Note(Voice::Pad, start, note + 12, 4 * beat, 0.09);
        }
        mix.Note(Voice::Bass, start, chord[0] - 12, 2 * beat, 0.5);
        // Five below the root is the chord's fifth an octave down: for root 48, 55 - 12 = 43.
        mix.Note(Voice::Bass, start + 2 * beat, chord[0] - 5, 2 * beat, 0.35);
        // 2 is a marker for chord[2]; the other values are semitones above the root. For chord 48,
        // 52, 55 the bar plays 48, 55, 60, 55, 64, 55, 60, 55, each raised by twelve below.
        const double pattern[] = {0, 2, 12, 2, 16, 2, 12, 2};
        for (int i = 0; i < 8; ++i) {
            const double tone = pattern[i] == 2 ? chord[2] : chord[0] + pattern[i];
            mix.Note(Voice::Pluck, start + i * 0.5 * beat, tone + 12, 0.4 * beat, 0.11);
        }
        for (const Tone& t : melody[bar]) {
            mix.Note(Voice::Bell, start + t.beat * beat, t.midi, t.beats * beat, 0.26);
        }
    }
    mix.Echo(beat * 0.75, 0.22);
    return mix.Finish(0.7);
}

std::vector<float> AudioSynth::LevelMusic() {
    // F major, 104 beats a minute, eight bars: light and playful, soft enough to think over.
    const double beat = 60.0 / 104.0;
    const std::vector<Chord> chords{{41, 45, 48}, {38, 41, 45}, {46, 50, 53}, {48, 52, 55},
                                    {41, 45, 48}, {43, 46, 50}, {46, 50, 53}, {48, 52, 55}};
    const std::vector<std::vector<Tone>> melody{
        {{0, 72, 0.5}, {0.5, 77, 0.5}, {1, 81, 0.5}, {1.5, 77, 0.5}, {2, 79, 1}, {3, 77, 1}},
        {{0, 74, 0.5}, {0.5, 77, 0.5}, {1, 81, 1}, {2, 79, 0.5}, {2.5, 77, 0.5}, {3, 76, 1}},
        {{0, 74, 0.5}, {0.5, 77, 0.5}, {1, 82, 1}, {2, 81, 0.5}, {2.5, 79, 0.5}, {3, 77, 1}},
        {{0, 76, 1}, {1, 79, 0.5}, {1.5, 76, 0.5}, {2, 72, 2}},
        {{0, 81, 0.5}, {0.5, 79, 0.5}, {1, 77, 0.5}, {1.5, 81, 0.5}, {2, 84, 1}, {3, 81, 1}},
        {{0, 82, 0.5}, {0.5, 81, 0.5}, {1, 79, 0.5}, {1.5, 74, 0.5}, {2, 79, 1}, {3, 77, 1}},
        {{0, 77, 0.5}, {0.5, 79, 0.5}, {1, 81, 0.5}, {1.5, 82, 0.5}, {2, 81, 1}, {3, 79, 1}},
        {{0, 76, 0.5}, {0.5, 77, 0.5}, {1, 79, 1}, {2, 72, 1}}};
    Mix mix(8 * 4 * beat, true);
    // Made once, outside the bar loop, so the shaker draws on one running sequence instead of
    // restarting in each bar.
    Rng rng = Rng::Derived(1, "shaker");
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const double start = bar * 4 * beat;
        const Chord& chord = chords[bar];
        mix.Note(Voice::Bass, start, chord[0] - 12, beat, 0.5);
        mix.Note(Voice::Bass, start + 1.5 * beat, chord[0], 0.5 * beat, 0.3);
        mix.Note(Voice::Bass, start + 2 * beat, chord[2] - 12, beat, 0.42);
        for (int i = 0; i < 4; ++i) {
            // The chords fall halfway between the beats, at 0.5, 1.5, 2.5 and 3.5, and so answer
            // the bass and thumps on the beat.
            const double offbeat = start + (i + 0.5) * beat;
            for (const double note : chord) {
                mix.Note(Voice::Pluck, offbeat, note + 12, 0.3 * beat, 0.06);
            }
        }
        for (int i = 0; i < 8; ++i) {
            mix.Shaker(rng, start + i * 0.5 * beat, i % 2 == 1 ? 0.05 : 0.025);
        }
        mix.Thump(start, 0.25);
        mix.Thump(start + 2 * beat, 0.18);
        for (const Tone& t : melody[bar]) {
            // Held for nine tenths of the written length, which separates repeated notes. The
            // quiet bell an octave above adds sparkle to the same tune.
            mix.Note(Voice::Pluck, start + t.beat * beat, t.midi, t.beats * beat * 0.9, 0.3);
            mix.Note(Voice::Bell, start + t.beat * beat, t.midi + 12, t.beats * beat * 0.5, 0.05);
        }
    }
    mix.Echo(beat * 0.5, 0.18);
    return mix.Finish(0.7);
}

std::vector<float> AudioSynth::Win() {
    Mix mix(2.2, false);
    const double run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        mix.Note(Voice::Bell, 0.02 + i * 0.11, run[i], 0.15, 0.45);
    }
    for (const double note : {72.0, 76.0, 79.0, 84.0, 88.0}) {
        // These would ring until 0.5 + 0.9 + 1.6 = 3.0 s, but the buffer ends at 2.2 s. Add drops
        // the rest and the fade in Finish softens the cut.
        mix.Note(Voice::Bell, 0.5, note, 0.9, 0.25);
    }
    for (int i = 0; i < 6; ++i) {
        mix.Note(Voice::Pluck, 0.55 + i * 0.07, 96 + (i % 3) * 4, 0.05, 0.08);
    }
    mix.Note(Voice::Bass, 0.5, 48, 0.8, 0.4);
    mix.Echo(0.16, 0.25);
    return mix.Finish(0.8);
}

std::vector<float> AudioSynth::Lose() {
    Mix mix(2.0, false);
    const double fall[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        // Four falling semitones, 0.3 s apart, with the last one held. The pads enter just before
        // it, since they take 0.35 s to swell.
        mix.Note(Voice::Whistle, 0.02 + i * 0.3, fall[i], i == 3 ? 0.7 : 0.22, 0.35);
    }
    mix.Note(Voice::Pad, 0.9, 52, 0.7, 0.12);
    mix.Note(Voice::Pad, 0.9, 55, 0.7, 0.1);
    mix.Note(Voice::Bass, 0.92, 40, 0.6, 0.3);
    return mix.Finish(0.5);
}

// Only 90 ms are kept, so most of the pluck's tail is dropped on purpose.
std::vector<float> AudioSynth::Click() {
    Mix mix(0.09, false);
    mix.Note(Voice::Pluck, 0.002, 88, 0.02, 0.6);
    mix.Note(Voice::Pluck, 0.002, 76, 0.03, 0.4);
    return mix.Finish(0.6);
}

std::vector<float> AudioSynth::Snap() {
    Mix mix(0.3, false);
    mix.Note(Voice::Pluck, 0.002, 69, 0.04, 0.7);
    mix.Note(Voice::Pluck, 0.002, 81, 0.03, 0.3);
    mix.Note(Voice::Bell, 0.03, 91, 0.05, 0.12);
    mix.Thump(0.0, 0.3);
    return mix.Finish(0.75);
}

}  // namespace levelgen
