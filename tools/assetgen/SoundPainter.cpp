/*
 * Builds each clip from a small recipe of noise and tone settings and returns it as a complete WAV
 * file in memory. Paint holds the recipes, derives the creature variations from one idle recipe
 * each, and passes every recipe with its own seed through Synthesise and then Wav. Noise comes
 * from hashing the sample index, so a clip depends only on its recipe and seed. Most seeds come
 * from one running counter, which makes the order of the recipes part of the result.
 */
#include "SoundPainter.h"

#include <algorithm>

#include "Noise.h"

namespace AssetGen {
namespace {

struct Voice {
    int milliseconds;
    int lowPass;      // one-pole smoothing, 1..256 (256 keeps the raw noise)
    bool highPass;    // keep only what the low pass removes: a hiss
    int grainMs;      // noise arrives in grains this long (0: continuous)
    int toneHz;       // a triangle tone under the noise (0: none)
    int toneEndHz;    // the tone glides to this pitch
    int toneLevel;    // 0..256
    int noiseLevel;   // 0..256
};

// Triangle wave from a 16.16 phase, -32767..32767.
int Triangle(uint32_t phase)
{
    // The top 16 bits are the position within one cycle. The rising half ends at 32767 for p =
    // 0x7fff and the falling half starts at 32765, so the peak has no jump.
    const int p = static_cast<int>(phase >> 16) & 0xffff;
    return p < 0x8000 ? (p * 2 - 0x7fff) : (0x17ffd - p * 2);
}

// Runs sample by sample: filtered noise, grain gain, gliding tone, envelope, clamp. The filter
// state and the phase carry over between samples, so the loop cannot be split or reordered.
std::vector<int16_t> Synthesise(const Voice& v, uint32_t seed)
{
    // Whole samples only: 140 ms gives 22050 * 140 / 1000 = 3087.
    const int count = SoundPainter::SampleRate * v.milliseconds / 1000;
    const int grain = std::max(1, SoundPainter::SampleRate * v.grainMs / 1000);
    std::vector<int16_t> out(static_cast<size_t>(count));
    int smooth = 0, grainGain = 256;
    uint32_t phase = 0;
    for (int i = 0; i < count; ++i) {
        // Each grain draws a gain of 64..256, a quarter to full level, and holds it until the next
        // grain. seed + 1 keeps the gains independent of the noise samples.
        if (v.grainMs > 0 && i % grain == 0)
            grainGain = 64 + static_cast<int>(Noise::Hash(i / grain, 0, seed + 1) % 193u);
        const int white = static_cast<int>(Noise::Hash(i, 0, seed) & 0xffffu) - 0x8000;
        // Moves smooth a fraction lowPass / 256 of the way to the new sample. It must run before
        // the high pass below, which subtracts the updated value; at lowPass 256 that difference
        // would be zero.
        smooth += (white - smooth) * v.lowPass / 256;
        int noise = v.highPass ? white - smooth : smooth;
        noise = noise * grainGain / 256;
        const int hz = v.toneHz + (v.toneEndHz - v.toneHz) * i / count;
        // A full cycle is 2^32, so phase wraps around by unsigned overflow. The step is cut to
        // whole 1/65536ths of a cycle: 190 Hz gives 190 * 65536 / 22050 = 564, about 189.8 Hz.
        // Dividing before the last multiplication keeps the product within 32 bits.
        phase += static_cast<uint32_t>(hz) * 65536u / SoundPainter::SampleRate * 65536u;
        int s = noise * v.noiseLevel / 256 + (v.toneHz > 0 ? Triangle(phase) * v.toneLevel / 256 : 0);
        // A quick attack and a decay to silence keep the clips click-free.
        const int attack = std::min(i, 64);
        // Sample 0 is zero and full level arrives at sample 64, about 3 ms in. Dividing by 64
        // before multiplying by the remaining count keeps the intermediate value small enough for
        // int with these recipes.
        s = s * attack / 64 * (count - i) / count;
        // Noise and tone levels may add up to more than 256, so the sum is clamped rather than
        // left to wrap in 16 bits.
        out[static_cast<size_t>(i)] = static_cast<int16_t>(std::clamp(s, -32767, 32767));
    }
    return out;
}

} // namespace

std::vector<uint8_t> SoundPainter::Wav(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> bytes;
    // The header takes 44 bytes: 12 for RIFF, 24 for the format chunk and 8 for the data chunk's
    // head. Empty input yields just that header.
    bytes.reserve(44 + samples.size() * 2);
    // Copies exactly four characters, so every tag must have four, including the trailing space in
    // "fmt ".
    auto text = [&bytes](const char* s) { for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(s[i])); };
    // WAV numbers are little-endian; shifting writes them so whatever the byte order of the host.
    auto u32 = [&bytes](uint32_t v) { for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto u16 = [&bytes](uint16_t v) { bytes.push_back(static_cast<uint8_t>(v)); bytes.push_back(static_cast<uint8_t>(v >> 8)); };
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    text("RIFF");
    // This size excludes the tag and the size field themselves: 44 - 8 = 36, plus the samples.
    u32(36 + dataSize);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(SampleRate);
    u32(SampleRate * 2);
    u16(2);
    u16(16);
    text("data");
    u32(dataSize);
    for (int16_t s : samples)
        u16(static_cast<uint16_t>(s));
    return bytes;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> SoundPainter::Paint()
{
    const std::vector<std::pair<std::string, Voice>> voices = {
        {"Stone", {140, 90, false, 9, 0, 0, 0, 230}},
        {"Gravel", {170, 60, false, 6, 0, 0, 0, 230}},
        {"Grass", {180, 40, true, 14, 0, 0, 0, 256}},
        {"Sand", {200, 24, false, 11, 0, 0, 0, 200}},
        {"Snow", {210, 30, false, 16, 0, 0, 0, 190}},
        {"Wood", {120, 50, false, 0, 190, 150, 150, 160}},
        {"Glass", {260, 200, true, 4, 1900, 1700, 90, 120}},
        {"Wool", {120, 10, false, 0, 0, 0, 0, 200}},
        {"Water", {300, 20, false, 30, 300, 900, 60, 140}},
    };
    std::vector<std::pair<std::string, std::vector<uint8_t>>> clips;
    // Inserting or moving a recipe shifts the seed, and so the noise, of all clips that take a
    // later counter value. Multiplying by 7919 keeps one clip's seed + 1 from being the next
    // clip's seed.
    uint32_t seed = 401;
    for (const auto& [name, voice] : voices)
        for (int variant = 1; variant <= 2; ++variant)
            clips.emplace_back(name + "_" + std::to_string(variant), Wav(Synthesise(voice, seed++ * 7919u)));
    // Fixed seeds, so these two clips neither use nor advance the counter.
    clips.emplace_back("classic_hurt", Wav(Synthesise({260, 40, false, 0, 420, 200, 230, 40}, 499)));
    clips.emplace_back("Explode_1", Wav(Synthesise({700, 18, false, 25, 70, 35, 90, 256}, 503)));

    // Each creature's voice: its idle call; hurt is shorter and higher, death longer and falling.
    struct Creature {
        const char* name;
        Voice idle;
    };
    const Creature creatures[] = {
        {"Pig", {260, 60, false, 12, 190, 140, 200, 70}},
        {"Cow", {650, 40, false, 0, 125, 95, 230, 40}},
        {"Sheep", {450, 80, false, 18, 310, 290, 190, 60}},
        {"Chicken", {160, 120, false, 0, 950, 700, 170, 40}},
        {"Bird", {120, 200, true, 0, 2300, 2900, 160, 30}},
        {"Zombie", {700, 30, false, 20, 105, 80, 200, 110}},
        {"Skeleton", {300, 180, true, 5, 0, 0, 0, 230}},
        {"Creeper", {500, 220, true, 0, 0, 0, 0, 200}},
    };
    for (const Creature& c : creatures) {
        // For Pig: hurt lasts 130 ms and falls from 253 to 190 Hz, death lasts 390 ms and falls
        // from 190 to 95 Hz. The 120 ms floor applies to Chicken and Bird. A toneHz of 0 stays 0,
        // so toneless creatures remain toneless.
        Voice hurt = c.idle;
        hurt.milliseconds = std::max(120, c.idle.milliseconds / 2);
        hurt.toneHz = c.idle.toneHz * 4 / 3;
        hurt.toneEndHz = c.idle.toneHz;
        Voice death = c.idle;
        death.milliseconds = c.idle.milliseconds * 3 / 2;
        death.toneEndHz = c.idle.toneHz / 2;
        const std::string name = c.name;
        for (int variant = 1; variant <= 2; ++variant) {
            Voice idle = c.idle;
            // Variant 1 is the recipe itself and variant 2 is a twelfth higher: Pig goes from 190
            // to 205 Hz at the start and from 140 to 151 Hz at the end.
            idle.toneHz += (variant - 1) * c.idle.toneHz / 12;
            idle.toneEndHz += (variant - 1) * c.idle.toneEndHz / 12;
            clips.emplace_back(name + "Idle_" + std::to_string(variant), Wav(Synthesise(idle, seed++ * 7919u)));
        }
        clips.emplace_back(name + "Hurt_1", Wav(Synthesise(hurt, seed++ * 7919u)));
        clips.emplace_back(name + "Death_1", Wav(Synthesise(death, seed++ * 7919u)));
    }
    return clips;
}

} // namespace AssetGen
