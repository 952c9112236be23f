// Checks on the synthesised clips: valid PCM WAV files, audible, one for every sound name the
// tables and the player ask for.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "SoundPainter.h"
#include "TableData.h"

namespace {

const std::filesystem::path kAudio = std::filesystem::path(QUB_GENERATED_ASSETS_DIR) / "Assets/Res/MainBundle/Audio";

uint32_t U32(const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24; }
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

TEST(GeneratedSound, EverySoundNameHasAClip)
{
    std::set<std::string> names = {"classic_hurt", "Explode"};
    for (const auto& row : TableData::Rows("Table_Creature", "allCreatureConfigs"))
        for (const char* call : {"Idle", "Hurt", "Death"})
            names.insert(row.at("Type").get<std::string>() + call);
    for (const auto& row : TableData::Rows("Table_Block", "allBlockConfigs"))
        if (!row.at("BreakAudio").get<std::string>().empty())
            names.insert(row.at("BreakAudio").get<std::string>());
    std::vector<std::string> clips;
    for (const auto& entry : std::filesystem::directory_iterator(kAudio))
        clips.push_back(entry.path().stem().string());
    for (const std::string& name : names) {
        // The audio system picks among the clips whose names start with the sound's name.
        const bool found = std::any_of(clips.begin(), clips.end(), [&](const std::string& c) { return c.rfind(name, 0) == 0; });
        EXPECT_TRUE(found) << "no clip for sound " << name;
    }
}

TEST(GeneratedSound, ClipsAreAudibleMonoPcm)
{
    for (const auto& [name, bytes] : AssetGen::SoundPainter::Paint()) {
        std::ifstream in(kAudio / (name + ".wav"), std::ios::binary);
        ASSERT_TRUE(in) << name;
        const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(file, bytes) << name << " on disk differs from what the painter makes";
        ASSERT_GT(file.size(), 44u) << name;
        EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(U16(file, 20), 1) << name;  // PCM
        EXPECT_EQ(U16(file, 22), 1) << name;  // mono
        EXPECT_EQ(U32(file, 24), 22050u) << name;
        EXPECT_EQ(U16(file, 34), 16) << name;
        EXPECT_EQ(U32(file, 40), file.size() - 44) << name;
        int peak = 0;
        for (size_t i = 44; i + 1 < file.size(); i += 2)
            peak = std::max(peak, std::abs(static_cast<int>(static_cast<int16_t>(U16(file, i)))));
        EXPECT_GT(peak, 3000) << name << " is nearly silent";
        // Clips fade out, so the last sample is close to silence (no click at the end).
        EXPECT_LT(std::abs(static_cast<int>(static_cast<int16_t>(U16(file, file.size() - 2)))), 400) << name;
    }
}

} // namespace
