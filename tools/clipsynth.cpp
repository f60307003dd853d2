// clipsynth OUTDIR: makes the game's sounds from code and writes them as 16-bit mono WAV
// files, one per clip of the asset catalogue. Noise comes from fixed seeds, so every build
// writes the same bytes. The lengths here must match assets/scenes/catalog.json.

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

size_t sampleCount(double seconds) { return size_t(std::lround(seconds * kRate)); }

// --- oscillators (phase in cycles) ------------------------------------------------------------

double sine(double phase) { return std::sin(2 * kPi * phase); }

// Smooths the jump of a saw or square edge over one sample each side, which keeps the horns
// from aliasing into a metallic whine.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

double saw(double phase, double dt) {
    double t = phase - std::floor(phase);
    return 2 * t - 1 - polyBlep(t, dt);
}

double square(double phase, double dt) {
    double t = phase - std::floor(phase);
    double v = t < 0.5 ? 1 : -1;
    return v + polyBlep(t, dt) - polyBlep(std::fmod(t + 0.5, 1.0), dt);
}

// xorshift32: tiny, and the same sequence on every machine.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ / 2147483648.0 - 1;
    }

private:
    uint32_t state_;
};

// --- filters ----------------------------------------------------------------------------------

class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, double hz, double q) {
        double w = 2 * kPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
        double a0 = 1 + alpha;
        switch (kind) {
            case Kind::LowPass: b0_ = (1 - c) / 2, b1_ = 1 - c, b2_ = (1 - c) / 2; break;
            case Kind::HighPass: b0_ = (1 + c) / 2, b1_ = -(1 + c), b2_ = (1 + c) / 2; break;
            case Kind::BandPass: b0_ = alpha, b1_ = 0, b2_ = -alpha; break;
        }
        b0_ /= a0, b1_ /= a0, b2_ /= a0;
        a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
    }
    double run(double x) {
        double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    double b0_, b1_, b2_, a1_, a2_, z1_ = 0, z2_ = 0;
};

// --- envelopes --------------------------------------------------------------------------------

// Attack, decay to `sustain`, held until `hold`, then a linear release that reaches zero.
double adsr(double t, double attack, double decay, double sustain, double release, double hold) {
    auto held = [&](double u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1 - (1 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < hold) return held(t);
    return std::max(0.0, 1 - (t - hold) / release) * held(hold);
}

double halfLives(double t, double halfLife) { return std::exp2(-t / halfLife); }

// A sound `seconds` long from a generator of time, its edges ramped so it never starts or
// stops on a jump.
Samples render(double seconds, const std::function<double(double)>& at) {
    Samples s(sampleCount(seconds));
    for (size_t i = 0; i < s.size(); ++i) s[i] = float(at(double(i) / kRate));
    size_t in = std::min(s.size(), sampleCount(0.002)), out = std::min(s.size(), sampleCount(0.01));
    for (size_t i = 0; i < in; ++i) s[i] *= float(i) / in;
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= float(i) / out;
    return s;
}

// --- mixing -----------------------------------------------------------------------------------

// Adds `part` at `seconds`; what runs past the end comes back in at the start, so a loop's
// tails ring on into its next round and the seam is inaudible.
void mixWrapped(Samples& out, const Samples& part, double seconds, double gain) {
    size_t start = sampleCount(seconds);
    for (size_t i = 0; i < part.size(); ++i) out[(start + i) % out.size()] += float(gain * part[i]);
}

// Adds `part` at `seconds`, cut at the end.
void mixAt(Samples& out, const Samples& part, double seconds, double gain) {
    size_t start = sampleCount(seconds);
    for (size_t i = 0; i < part.size() && start + i < out.size(); ++i) out[start + i] += float(gain * part[i]);
}

void normalise(Samples& s, double peak) {
    float highest = 0;
    for (float x : s) highest = std::max(highest, std::fabs(x));
    if (highest > 0)
        for (float& x : s) x = float(x * peak / highest);
}

// --- instruments ------------------------------------------------------------------------------

double midiHz(int note) { return 440 * std::exp2((note - 69) / 12.0); }

// A soft electric-piano voice: a bright start that mellows.
Samples lead(double hz, double hold) {
    return render(hold + 0.35, [=](double t) {
        double env = adsr(t, 0.01, 0.3, 0.55, 0.35, hold);
        return env * (sine(hz * t) + 0.35 * halfLives(t, 0.15) * sine(2 * hz * t) + 0.08 * sine(3 * hz * t));
    });
}

// Two slightly detuned sines per chord tone: a slow, warm swell.
Samples pad(double hz, double hold) {
    return render(hold + 0.8, [=](double t) {
        double env = adsr(t, 0.3, 0.5, 0.8, 0.8, hold);
        return env * 0.5 * (sine(hz * 1.003 * t) + sine(hz * 0.997 * t) + 0.25 * sine(2 * hz * t));
    });
}

Samples bass(double hz, double hold) {
    Biquad soften(Biquad::Kind::LowPass, 500, 0.7);
    return render(hold + 0.08, [=](double t) mutable {
        double env = adsr(t, 0.005, 0.2, 0.7, 0.08, hold);
        return env * (sine(hz * t) + 0.4 * soften.run(saw(hz * t, hz / kRate)));
    });
}

Samples kick() {
    double phase = 0;
    return render(0.35, [=](double t) mutable {
        phase += (45 + 75 * std::exp(-t / 0.04)) / kRate;  // the drop in pitch is the punch
        return halfLives(t, 0.06) * sine(phase);
    });
}

Samples snare(uint32_t seed) {
    Noise noise(seed);
    Biquad band(Biquad::Kind::BandPass, 1800, 0.8);
    return render(0.25, [=](double t) mutable {
        return halfLives(t, 0.04) * (band.run(noise.next()) + 0.3 * sine(180 * t));
    });
}

Samples hat(uint32_t seed) {
    Noise noise(seed);
    Biquad air(Biquad::Kind::HighPass, 7000, 0.7);
    return render(0.08, [=](double t) mutable { return halfLives(t, 0.012) * air.run(noise.next()); });
}

// --- music ------------------------------------------------------------------------------------

constexpr int kHold = -1;  // the melody's note before goes on
constexpr int kRest = 0;
constexpr int kEighths = 8;  // per bar of 4/4

struct Chord {
    int root;  // MIDI, in the bass octave
    bool minor;
};

struct Song {
    double bpm;
    std::vector<Chord> chords;  // one a bar
    std::vector<int> melody;    // eighth notes: MIDI, kHold or kRest
    const char* kicks;          // one bar of eighths, 'x' hits
    const char* snares;
    const char* hats;           // 'x' accented, 'o' soft
};

// Chord tones folded into one octave from G3, so neighbouring chords share notes and move little.
std::array<int, 3> closeVoicing(const Chord& c) {
    std::array<int, 3> tones{c.root, c.root + (c.minor ? 3 : 4), c.root + 7};
    for (int& n : tones) {
        while (n < 55) n += 12;
        while (n >= 67) n -= 12;
    }
    return tones;
}

Samples play(const Song& song) {
    double eighth = 30.0 / song.bpm;
    double bar = eighth * kEighths;
    Samples out(sampleCount(bar * song.chords.size()));

    for (size_t b = 0; b < song.chords.size(); ++b) {
        const Chord& c = song.chords[b];
        double at = b * bar;
        for (int n : closeVoicing(c)) mixWrapped(out, pad(midiHz(n), bar * 0.95), at, 0.09);
        // Root, root again on the "and" of two, the fifth on three, the octave leading on.
        const std::array<std::pair<int, int>, 4> line{{{0, 0}, {3, 0}, {4, 7}, {6, 12}}};
        for (auto [step, interval] : line)
            mixWrapped(out, bass(midiHz(c.root + interval), eighth * 1.6), at + step * eighth, 0.35);
        for (int e = 0; e < kEighths; ++e) {
            double when = at + e * eighth;
            uint32_t seed = uint32_t(b * kEighths + e + 1);
            if (song.kicks[e] == 'x') mixWrapped(out, kick(), when, 0.55);
            if (song.snares[e] == 'x') mixWrapped(out, snare(seed * 7919), when, 0.2);
            if (song.hats[e] != '.') mixWrapped(out, hat(seed * 104729), when, song.hats[e] == 'x' ? 0.07 : 0.04);
        }
    }

    const std::vector<int>& m = song.melody;
    for (size_t i = 0; i < m.size(); ++i) {
        if (m[i] <= 0) continue;
        size_t length = 1;
        while (i + length < m.size() && m[i + length] == kHold) ++length;
        mixWrapped(out, lead(midiHz(m[i]), length * eighth * 0.9), i * eighth, 0.3);
    }
    normalise(out, 0.7);
    return out;
}

// C major at 120 beats a minute: C G Am F four times, 16 bars, 32 s.
Samples music1() {
    constexpr int H = kHold, R = kRest;
    const std::vector<int> answer{
        76, H, 79, H, 84, H, 86, H,  83, H, H, 79, 74, H, 79, H,
        81, H, 84, H, 83, H, 81, H,  79, H, 77, H, 76, H, H, R};
    std::vector<int> melody{
        76, H, 79, H, 84, H, H, H,   83, H, 81, H, 79, H, 74, H,
        76, H, 81, H, 79, H, 76, H,  77, H, 76, H, 74, H, H, R};
    melody.insert(melody.end(), answer.begin(), answer.end());
    melody.insert(melody.end(), {
        R, 72, 76, 79, 84, H, 79, H,  81, 79, 74, H, 79, H, H, R,
        R, 69, 72, 76, 81, H, 76, H,  77, 76, 74, H, 72, H, H, R});
    melody.insert(melody.end(), answer.begin(), answer.end() - 8);
    melody.insert(melody.end(), {79, H, 77, H, 76, H, 74, H});  // leads back into the first bar

    std::vector<Chord> chords;
    for (int round = 0; round < 4; ++round)
        chords.insert(chords.end(), {{48, false}, {43, false}, {45, true}, {41, false}});
    return play(Song{120, chords, melody, "x...x...", "..x...x.", "xoxoxoxo"});
}

// A minor at 80 beats a minute: Am F C G twice, 8 bars, 24 s.
Samples music2() {
    constexpr int H = kHold, R = kRest;
    std::vector<int> melody{
        76, H, H, H, 72, H, 74, H,   72, H, H, H, 69, H, H, H,
        67, H, 72, H, 76, H, 79, H,  74, H, H, H, H, H, R, R,
        76, H, H, H, 81, H, 79, H,   77, H, 76, H, 72, H, H, H,
        76, H, 74, H, 72, H, 67, H,  71, H, H, H, 74, H, H, R};
    std::vector<Chord> chords;
    for (int round = 0; round < 2; ++round)
        chords.insert(chords.end(), {{45, true}, {41, false}, {48, false}, {43, false}});
    return play(Song{80, chords, melody, "x....x..", "....x...", "x.o.x.o."});
}

// --- effects ----------------------------------------------------------------------------------

// Air escaping the door valves between `from` and `to` seconds, loudest early.
Samples hiss(double seconds, double from, double to, uint32_t seed) {
    Noise noise(seed);
    Biquad band(Biquad::Kind::BandPass, 4000, 0.6);
    Biquad low(Biquad::Kind::LowPass, 9000, 0.7);
    return render(seconds, [=](double t) mutable {
        double x = low.run(band.run(noise.next()));
        if (t < from || t > to) return 0.0;
        double u = t - from, span = to - from;
        return std::min(1.0, u / 0.03) * (0.4 + 0.6 * halfLives(u, span / 3)) * std::min(1.0, (to - t) / 0.15) * x;
    });
}

// A door leaf hitting its stop: a low falling tone and a dull knock.
Samples thud(double lowHz, double halfLife, double seconds, uint32_t seed) {
    Noise noise(seed);
    Biquad dull(Biquad::Kind::LowPass, 350, 0.7);
    double phase = 0;
    return render(seconds, [=](double t) mutable {
        phase += lowHz * (1 + std::exp(-t / 0.03)) / kRate;
        return halfLives(t, halfLife) * (sine(phase) + 1.5 * halfLives(t, 0.015) * dull.run(noise.next()));
    });
}

Samples latch(uint32_t seed) {
    Noise noise(seed);
    Biquad bright(Biquad::Kind::HighPass, 2000, 0.7);
    return render(0.05, [=](double t) mutable {
        return halfLives(t, 0.006) * (bright.run(noise.next()) + 0.5 * sine(900 * t));
    });
}

Samples doorOpen() {
    Samples out(sampleCount(1.2));
    mixAt(out, latch(11), 0.0, 0.5);
    mixAt(out, hiss(0.95, 0.02, 0.9, 12), 0.0, 0.6);
    mixAt(out, thud(70, 0.05, 0.4, 13), 0.8, 0.6);
    normalise(out, 0.7);
    return out;
}

// Hiss while the doors swing, then they slam shut: the thud is the last thing heard.
Samples doorClose() {
    Samples out(sampleCount(1.2));
    mixAt(out, hiss(0.8, 0.0, 0.75, 21), 0.0, 0.6);
    mixAt(out, thud(45, 0.06, 0.42, 22), 0.78, 1.0);
    normalise(out, 0.8);
    return out;
}

Samples bell(double hz, double seconds) {
    return render(seconds, [=](double t) {
        return halfLives(t, 0.3) * (sine(hz * t) + 0.3 * halfLives(t, 0.1) * sine(2 * hz * t) + 0.1 * sine(3 * hz * t));
    });
}

// Three falling tones, G E C.
Samples arrival() {
    Samples out(sampleCount(1.5));
    const std::array<std::pair<double, int>, 3> tones{{{0.0, 79}, {0.35, 76}, {0.7, 72}}};
    for (auto [at, note] : tones) mixAt(out, bell(midiHz(note), 1.5 - at), at, 0.4);
    normalise(out, 0.7);
    return out;
}

// Panels and glass giving way: short bright crackles, thick at first and thinning out.
Samples crunch(double seconds, uint32_t seed) {
    Noise noise(seed), timing(seed * 2654435761u + 1);
    Biquad crack(Biquad::Kind::BandPass, 2800, 0.9);
    const double grainFade = std::exp2(-1.0 / (0.004 * kRate));  // a crackle's half-life, per sample
    double grain = 0;
    return render(seconds, [=](double t) mutable {
        // How likely a new crackle is this sample.
        if ((timing.next() + 1) / 2 < 0.004 * halfLives(t, 0.06)) grain = 0.5 + 0.5 * std::fabs(timing.next());
        grain *= grainFade;
        return halfLives(t, 0.15) * grain * crack.run(noise.next());
    });
}

// The bus running into something: a heavy thud with the crunch of bodywork on top.
Samples impact() {
    Samples out(sampleCount(0.7));
    mixAt(out, thud(48, 0.08, 0.7, 31), 0.0, 1.0);
    mixAt(out, crunch(0.5, 32), 0.005, 1.5);
    normalise(out, 0.8);
    return out;
}

// A saw and a square a little apart in pitch beat against each other like an air horn.
Samples horn(double hz, double hold, double seconds) {
    Biquad soften(Biquad::Kind::LowPass, 2500, 0.7);
    Samples out = render(seconds, [=](double t) mutable {
        double env = adsr(t, 0.015, 0.05, 0.85, 0.08, hold);
        double tone = saw(hz * t, hz / kRate) + square(hz * 1.012 * t, hz * 1.012 / kRate);
        return env * std::tanh(1.5 * soften.run(0.5 * tone));
    });
    normalise(out, 0.7);
    return out;
}

// --- loops of the bus and the world ------------------------------------------------------------

// `seconds` of a generator that plays round without a seam: it runs on past the end and that
// run-on is faded in over the start, so the last sample leads straight into the first.
Samples looped(double seconds, double fade, const std::function<double(double)>& at) {
    const size_t n = sampleCount(seconds), f = sampleCount(fade);
    Samples run(n + f);
    for (size_t i = 0; i < run.size(); ++i) run[i] = float(at(double(i) / kRate));
    Samples out(run.begin(), run.begin() + long(n));
    for (size_t i = 0; i < f; ++i) {
        const float u = float(i) / float(f);
        out[i] = run[i] * u + run[n + i] * (1 - u);
    }
    return out;
}

// The engine held at one speed: its note and the harmonics of the firing, a low rumble at
// half the note (cylinders are never quite even) and some mechanical noise. Whole hertz, so
// a one-second loop holds whole cycles of every partial.
Samples engine(int hz, uint32_t seed) {
    Noise noise(seed);
    Biquad grit(Biquad::Kind::LowPass, 5.0 * hz, 0.7);
    Samples out = looped(1.0, 0.1, [=](double t) mutable {
        double tone = 0;
        for (int k = 1; k <= 6; ++k) tone += sine(k * hz * t) / (k * k > 1 ? 1.6 * k : 1);
        return tone + 0.25 * sine(0.5 * hz * t) + 0.5 * grit.run(noise.next());
    });
    normalise(out, 0.7);
    return out;
}

// Straight-cut reverse gears singing, a little wavering.
Samples gearWhine() {
    Samples out = looped(1.0, 0.05, [](double t) {
        return (1 + 0.15 * sine(6 * t)) * (sine(720 * t) + 0.3 * sine(1440 * t) + 0.1 * sine(2160 * t));
    });
    normalise(out, 0.6);
    return out;
}

// Rubber scrubbing sideways: a band of noise with a chattering squeal in it.
Samples tyreScrub() {
    Noise noise(41);
    Biquad band(Biquad::Kind::BandPass, 1100, 4);
    Samples out = looped(1.0, 0.1, [=](double t) mutable {
        return 3 * band.run(noise.next()) + 0.35 * (0.6 + 0.4 * sine(7 * t)) * sine(1300 * t);
    });
    normalise(out, 0.6);
    return out;
}

// Brake shoes squealing over the hiss of the air.
Samples brakeSqueal() {
    Noise noise(51);
    Biquad air(Biquad::Kind::HighPass, 3000, 0.7);
    double phase = 0;
    Samples out = looped(1.0, 0.1, [=](double t) mutable {
        phase += (2400 + 30 * sine(5 * t)) / kRate;
        return 0.5 * sine(phase) + 0.6 * air.run(noise.next());
    });
    normalise(out, 0.5);
    return out;
}

// The indicators' relay: one dry click.
Samples indicatorTick() {
    Noise noise(61);
    Biquad bright(Biquad::Kind::HighPass, 1500, 0.7);
    Samples out = render(0.04, [=](double t) mutable {
        return halfLives(t, 0.003) * (bright.run(noise.next()) + 0.6 * sine(2500 * t));
    });
    normalise(out, 0.7);
    return out;
}

// A bird's call: a few quick rising chirps.
Samples chirps(double fromHz, double toHz, int count) {
    double phase = 0;
    return render(0.1 * count, [=](double t) mutable {
        double u = std::fmod(t, 0.1) / 0.07;
        phase += (fromHz + (toHz - fromHz) * std::min(u, 1.0)) / kRate;
        return u < 1 ? std::sin(kPi * u) * sine(phase) : 0.0;
    });
}

// A gull: a falling, nasal cry.
Samples gull() {
    double phase = 0;
    return render(0.4, [=](double t) mutable {
        phase += (1500 - 1200 * t) / kRate;
        return std::sin(kPi * t / 0.4) * (sine(phase) + 0.5 * sine(2 * phase) + 0.3 * sine(3 * phase));
    });
}

// Eight-second beds of the places the roads run through; their swells divide the loop.
Samples ambienceTown() {
    Noise noise(71);
    Biquad hum(Biquad::Kind::LowPass, 350, 0.7), far(Biquad::Kind::BandPass, 900, 0.8);
    Samples out = looped(8.0, 0.5, [=](double t) mutable {
        double n = noise.next();
        return (0.75 + 0.25 * sine(t / 4)) * (3 * hum.run(n) + 0.6 * far.run(n));
    });
    mixWrapped(out, chirps(2600, 3300, 2), 5.3, 0.05);
    normalise(out, 0.5);
    return out;
}

Samples ambienceCountry() {
    Noise noise(81);
    Biquad wind(Biquad::Kind::BandPass, 500, 0.5);
    Samples out = looped(8.0, 0.5, [=](double t) mutable { return (0.6 + 0.4 * sine(t / 8)) * 2 * wind.run(noise.next()); });
    const std::array<std::pair<double, int>, 4> calls{{{1.1, 3}, {3.7, 2}, {5.2, 4}, {6.9, 2}}};
    for (auto [at, count] : calls) mixWrapped(out, chirps(3000 + 150 * count, 4200, count), at, 0.25);
    normalise(out, 0.5);
    return out;
}

Samples ambienceHarbour() {
    Noise noise(91);
    Biquad surf(Biquad::Kind::LowPass, 700, 0.7);
    Samples out = looped(8.0, 0.5, [=](double t) mutable {
        double swell = std::sin(kPi * t / 4);
        return (0.2 + swell * swell) * 3 * surf.run(noise.next());
    });
    mixWrapped(out, gull(), 2.3, 0.2);
    mixWrapped(out, gull(), 6.1, 0.15);
    normalise(out, 0.5);
    return out;
}

// Crickets: trills of three pulses, two trills a second, over a faint night wind.
Samples ambienceNight() {
    Noise noise(101);
    Biquad wind(Biquad::Kind::LowPass, 300, 0.7);
    Samples out = looped(8.0, 0.5, [=](double t) mutable {
        double u = std::fmod(t, 0.5);
        double trill = u < 0.12 && std::fmod(u, 0.04) < 0.015 ? 1.0 : 0.0;
        return 0.3 * trill * sine(4400 * t) + 1.5 * wind.run(noise.next());
    });
    normalise(out, 0.4);
    return out;
}

// --- files ------------------------------------------------------------------------------------

void put16(std::vector<char>& b, uint32_t v) {
    b.push_back(char(v & 0xff));
    b.push_back(char((v >> 8) & 0xff));
}
void put32(std::vector<char>& b, uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}
void putTag(std::vector<char>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

std::vector<char> wavBytes(const Samples& s) {
    uint32_t data = uint32_t(s.size() * 2);
    std::vector<char> b;
    b.reserve(44 + data);
    putTag(b, "RIFF");
    put32(b, 36 + data);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, kRate);
    put32(b, kRate * 2);
    put16(b, 2);
    put16(b, 16);
    putTag(b, "data");
    put32(b, data);
    for (float x : s) put16(b, uint16_t(int16_t(std::lround(std::clamp(x, -1.f, 1.f) * 32767))));
    return b;
}

// Written beside the target and renamed over it, so the game never reads half a file.
bool writeWav(const fs::path& file, const Samples& s, std::string& error) {
    fs::path part = file;
    part += ".part";
    std::vector<char> bytes = wavBytes(s);
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (out) out.write(bytes.data(), std::streamsize(bytes.size()));
        out.close();
        if (!out) {
            error = part.string() + ": " + std::strerror(errno);
            std::error_code ignored;
            fs::remove(part, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(part, file, ec);
    if (ec) {
        error = file.string() + ": " + ec.message();
        fs::remove(part, ec);
        return false;
    }
    return true;
}

struct Clip {
    const char* name;
    std::function<Samples()> make;
};

const std::vector<Clip>& clips() {
    static const std::vector<Clip> all{
        {"Music1", music1},
        {"Music2", music2},
        {"DoorOpen", doorOpen},
        {"DoorClose", doorClose},
        {"Arrival", arrival},
        {"Impact", impact},
        {"Horn1", [] { return horn(415, 0.55, 1.0); }},
        {"Horn2", [] { return horn(330, 0.55, 1.0); }},
        {"Horn3", [] { return horn(262, 0.8, 1.2); }},
        {"EngineIdle", [] { return engine(45, 111); }},
        {"EngineLow", [] { return engine(68, 112); }},
        {"EngineMid", [] { return engine(98, 113); }},
        {"EngineHigh", [] { return engine(142, 114); }},
        {"GearWhine", gearWhine},
        {"TyreScrub", tyreScrub},
        {"BrakeSqueal", brakeSqueal},
        {"IndicatorTick", indicatorTick},
        {"AmbienceTown", ambienceTown},
        {"AmbienceCountry", ambienceCountry},
        {"AmbienceHarbour", ambienceHarbour},
        {"AmbienceNight", ambienceNight},
    };
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: clipsynth OUTDIR\n");
        return 2;
    }
    fs::path dir = argv[1];
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "clipsynth: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    for (const Clip& clip : clips()) {
        std::string error;
        if (!writeWav(dir / (std::string(clip.name) + ".wav"), clip.make(), error)) {
            std::fprintf(stderr, "clipsynth: cannot write %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
