#pragma once
// The game as a whole process, for the start benches: `game --frames 1 --data-dir DIR`
// offscreen with no audio device (a missing one only slows the exit), its output dropped.
//
//   if (RunGameOneFrame(HATCH_GAME_BINARY, dir) != 0) state.SkipWithError("no start");
#include <filesystem>

namespace hatch::bench {

// The exit code, or -1 when it could not be started or did not exit by itself.
int RunGameOneFrame(const char* game, const std::filesystem::path& dataDir);

}  // namespace hatch::bench
