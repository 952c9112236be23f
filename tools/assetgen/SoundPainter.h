#pragma once
// Synthesised sound clips (16-bit mono PCM WAV): block sounds by material, named so that a
// block's BreakAudio is a prefix of its clips ("Stone" -> "Stone_1", "Stone_2"), the
// player's hurt sound, the explosion, and each creature kind's idle, hurt and death calls
// ("PigIdle_1", "PigHurt_1", "PigDeath_1"). Integer synthesis only, so every machine writes the same bytes.
// Nothing here keeps shared mutable state: callable from any thread.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace AssetGen {

class SoundPainter {
public:
    static constexpr int SampleRate = 22050;
    // Every clip as (clip name, complete WAV file bytes), in a fixed order.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> Paint();
    // Wraps 16-bit mono samples in a WAV file.
    static std::vector<uint8_t> Wav(const std::vector<int16_t>& samples);
};

} // namespace AssetGen
