#pragma once
// The game as a whole process, for the start benches: `game --frames 1 --stats --data-dir DIR`
// offscreen with no audio device (a missing one only slows the exit). Timed from just before
// the spawn to the moment its stage report (printed once the first frame is presented) reaches
// the pipe, and to its exit.
//
//   const GameStart start = StartGameOneFrame(HATCH_GAME_BINARY, dir);
//   if (!start.ok()) state.SkipWithError("no start");
//   state.SetIterationTime(start.firstFrameMs / 1e3);
#include <filesystem>
#include <string>

namespace hatch::bench {

struct GameStart {
  int exitCode = -1;         // -1 when it could not be started or did not exit by itself
  double firstFrameMs = -1;  // spawn to the stage report; -1 when none came
  double exitMs = -1;        // spawn to exit
  std::string stages;        // the game's own report: "startup 143.2 ms: before main 9.1, ..."
  bool ok() const { return exitCode == 0 && firstFrameMs >= 0; }
};

GameStart StartGameOneFrame(const char* game, const std::filesystem::path& dataDir);

}  // namespace hatch::bench
