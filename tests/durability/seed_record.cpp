// Stores a player record in a data directory before the campaign plays on it: a player who has played (and
// lost) the first level and holds GEMS, so the bot goes shopping in the first menu of a run. Written with the
// game's own save path (cipher, preferences), exactly as the game would have stored it.
//
//     rr_durability_seed DATA_DIR GEMS
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/data/Hasher.h"
#include "game/data/SaveLoadSystem.h"
#include "platform/app/DataDirectory.h"
#include "platform/core/Log.h"
#include "platform/data/Preferences.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR GEMS\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const long gems = std::strtol(argv[2], &end, 10);
    if (*argv[2] == '\0' || *end != '\0' || gems < 0 || gems > Core::Models::Player::MaxValue) {
        std::fprintf(stderr, "GEMS must be a whole number from 0 to %d, got '%s'\n",
                     Core::Models::Player::MaxValue, argv[2]);
        return 2;
    }
    Engine::Log::SetConsole(false);
    const std::filesystem::path dir(argv[1]);
    auto claimed = Engine::DataDirectory::Claim(dir);
    if (!claimed) {
        std::fprintf(stderr, "%s\n", claimed.error().c_str());
        return 1;
    }
    if (auto settings = OVRA::Utils::Hasher::LoadSettings(); !settings) {
        std::fprintf(stderr, "%s\n", settings.error().c_str());
        return 1;
    }
    if (auto opened = Engine::Preferences::Open(dir / Engine::Preferences::FileName); !opened) {
        std::fprintf(stderr, "%s\n", opened.error().c_str());
        return 1;
    }
    Core::Models::Player record;
    record.finishedLevelCount = 1;  // the menu shows the shop from the first finished level on
    record.lastThreeLevels = {-1};
    record.gemCount = static_cast<int>(gems);
    const Engine::Status saved = Core::Data::SaveLoadSystem::Save(record);
    Engine::Preferences::Close();
    if (!saved) {
        std::fprintf(stderr, "%s\n", saved.error().c_str());
        return 1;
    }
    return 0;
}
