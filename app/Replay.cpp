// Sections: the line format (shared by both sides), reading a file, the recorder, the replayer.
#include "app/Replay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "platform/device/Language.h"
#include "platform/input/InputState.h"
#include "platform/input/Screen.h"
#include "platform/time/Time.h"

namespace hatch {
namespace {

using nlohmann::json;

// ---- the line format ----

// A float as the shortest decimal that reads back to it, not as the double it widens to
// (0.1f is written 0.1, not 0.10000000149011612).
json Number(float value) {
  // The digits fmt prints are read back as a double, which JSON then writes just as short. Should
  // that double not round to the same float, the widened value is written instead, longer but
  // exact.
  const double shortest = std::strtod(fmt::format("{}", value).c_str(), nullptr);
  return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

// ClockOf reads these by position, so the order must stay the same in both. The weekday is not
// written.
json ClockJson(const LocalTime& t) {
  return json::array({t.year, t.month, t.day, t.hour, t.minute, t.second});
}

LocalTime ClockOf(const json& j) {
  // FixedClock derives the weekday; comparing a value read means its fields.
  FixedClock clock;
  // `at` throws when the array is too short, and Load turns that into an error naming the line.
  clock.Set(j.at(0).get<int>(), j.at(1).get<int>(), j.at(2).get<int>(), j.at(3).get<int>(),
            j.at(4).get<int>(), j.at(5).get<int>());
  return clock.Now();
}

json ScreenJson(const std::pair<int, int>& size) {
  return json::array({size.first, size.second});
}

std::pair<int, int> ScreenOf(const json& j) {
  return {j.at(0).get<int>(), j.at(1).get<int>()};
}

// Indexed by InputWrite::Kind, so the order must follow that enum. The names are what the file
// holds: changing one makes existing recordings unreadable.
constexpr const char* kWriteNames[] = {"m", "b", "td", "tm", "tu", "kd", "ku"};

json WriteJson(const InputWrite& w) {
  using Kind = InputWrite::Kind;
  const char* name = kWriteNames[static_cast<int>(w.kind)];
  // Each kind writes just the fields it uses; a mouse position of (360, 1140.5) becomes
  // ["m",360.0,1140.5]. The default covers the touch kinds, which carry a finger id and a
  // position.
  switch (w.kind) {
    case Kind::MousePosition:
      return json::array({name, Number(w.pixels.x), Number(w.pixels.y)});
    case Kind::MouseButton:
      return json::array({name, w.id, w.down ? 1 : 0});
    case Kind::KeyDown:
    case Kind::KeyUp:
      return json::array({name, w.key});
    default:
      return json::array({name, w.id, Number(w.pixels.x), Number(w.pixels.y)});
  }
}

InputWrite WriteOf(const json& j) {
  const std::string name = j.at(0).get<std::string>();
  InputWrite w;
  int kind = 0;
  while (kind < 7 && name != kWriteNames[kind]) ++kind;
  // 7 is the length of kWriteNames; reaching it means no name matched, and it must be caught
  // before the cast makes a Kind of it.
  if (kind == 7) throw std::runtime_error("unknown input \"" + name + "\"");
  w.kind = static_cast<InputWrite::Kind>(kind);
  using Kind = InputWrite::Kind;
  // Mirrors WriteJson case by case: a field added there must be read here at the same position.
  // Fields a kind does not use keep their defaults.
  switch (w.kind) {
    case Kind::MousePosition:
      w.pixels = Vec2(j.at(1).get<float>(), j.at(2).get<float>());
      break;
    case Kind::MouseButton:
      w.id = j.at(1).get<std::int64_t>();
      w.down = j.at(2).get<int>() != 0;
      break;
    case Kind::KeyDown:
    case Kind::KeyUp:
      w.key = j.at(1).get<std::string>();
      break;
    default:
      w.id = j.at(1).get<std::int64_t>();
      w.pixels = Vec2(j.at(2).get<float>(), j.at(3).get<float>());
  }
  return w;
}

json PrefJson(const PrefValue& value) {
  // The cases follow the order of PrefValue's alternatives: int, float, string. The letter keeps
  // the type, which the bare number would not tell for sure.
  switch (value.index()) {
    case 0:
      return json::array({"i", std::get<int>(value)});
    case 1:
      return json::array({"f", Number(std::get<float>(value))});
    default:
      return json::array({"s", std::get<std::string>(value)});
  }
}

PrefValue PrefOf(const json& j) {
  const std::string kind = j.at(0).get<std::string>();
  if (kind == "i") return j.at(1).get<int>();
  if (kind == "f") return j.at(1).get<float>();
  if (kind == "s") return j.at(1).get<std::string>();
  throw std::runtime_error("unknown pref kind \"" + kind + "\"");
}

// A pref or an event row as text, every number in its shortest exact form.
std::string PrefText(const PrefValue& value) {
  // The type word goes into the hash with the value, so a pref that turns from int 1 into float 1
  // counts as a difference.
  switch (value.index()) {
    case 0:
      return fmt::format("int {}", std::get<int>(value));
    case 1:
      return fmt::format("float {}", std::get<float>(value));
    default:
      return fmt::format("string \"{}\"", std::get<std::string>(value));
  }
}

std::string EventText(const StoredEvent& e) {
  // The game time is part of the text, so the same event sent at another moment counts as a
  // difference too.
  return fmt::format("{} {} \"{}\" value {} params {} at {} s", e.sdk, e.kind, e.name, e.value,
                     e.params, e.gameTime);
}

// FNV-1a, 64 bits, as 16 hex digits.
std::string Hash(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;
  // The bytes must be unsigned: a negative char would be sign-extended and flip the upper bits of
  // the hash. The multiplication is meant to wrap at 64 bits.
  for (const unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return fmt::format("{:016x}", h);
}

std::pair<int, int> ScreenSize(Runtime& runtime) {
  const ScreenState& screen = runtime.loop().Get<ScreenState>();
  return {screen.width(), screen.height()};
}

// ---- reading a file ----

ReplayFrame FrameOf(const json& j) {
  ReplayFrame frame;
  // Only "f" is required. Any other key left out keeps the field's default, which Replayer::Play
  // takes as no change since the lines before.
  frame.index = j.at("f").get<int>();
  if (j.contains("n")) frame.frames = j["n"].get<int>();
  if (frame.frames < 1) throw std::runtime_error("\"n\" must be 1 or more");
  if (j.contains("dt")) frame.delta = j["dt"].get<float>();
  if (j.contains("clock")) frame.clock = ClockOf(j["clock"]);
  if (j.contains("net")) frame.reachable = j["net"].get<bool>();
  if (j.contains("screen")) frame.screen = ScreenOf(j["screen"]);
  if (j.contains("in"))
    for (const json& write : j["in"]) frame.input.push_back(WriteOf(write));
  if (j.contains("menu"))
    for (const json& click : j["menu"])
      frame.menu.push_back({click.at(0).get<std::string>(), click.at(1).get<std::string>()});
  return frame;
}

void ReadHeader(const json& j, ReplayFile& file) {
  if (!j.contains("hatchling-replay"))
    throw std::runtime_error("its first line is not a recording's header (make one with --record)");
  // The version is tested before any other field is read, so a recording of another version gets
  // this message and not a complaint about some key.
  const int version = j["hatchling-replay"].get<int>();
  if (version != kReplayVersion)
    throw std::runtime_error(fmt::format(
        "it is a recording of version {}; this build plays version {} (record it again)", version,
        kReplayVersion));
  file.seed = j.at("seed").get<std::uint32_t>();
  file.lang = j.at("lang").get<std::string>();
  file.ads = j.at("ads").get<std::string>();
  file.debugPanel = j.at("debugPanel").get<bool>();
  file.clock = ClockOf(j.at("clock"));
  file.reachable = j.at("net").get<bool>();
  file.screen = ScreenOf(j.at("screen"));
  // A JSON object is walked in key order, so the prefs arrive sorted whatever order they were
  // written in.
  for (const auto& [key, value] : j.at("prefs").items())
    file.prefs.emplace_back(key, PrefOf(value));
}

void ReadEnd(const json& j, ReplayFile& file) {
  file.frameCount = j.at("end").get<int>();
  // The key order of the walk matters here: Replayer::Play merges this list with the store's prefs
  // and needs it sorted. The event hashes below keep the order of their rows.
  for (const auto& [key, hash] : j.at("prefs").items())
    file.endPrefs.emplace_back(key, hash.get<std::string>());
  for (const json& hash : j.at("events")) file.endEvents.push_back(hash.get<std::string>());
}

}  // namespace

// `error` is written without a null test, so it must point to a string. It is set on each path
// that returns nothing.
std::optional<ReplayFile> ReplayFile::Load(const std::string& path, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = path + ": cannot open the recording (make one with --record FILE)";
    return {};
  }
  ReplayFile file;
  std::string line;
  int number = 0;
  bool ended = false;
  // Broken JSON, a missing key, a wrong type and the errors thrown by the readers all end in the
  // one catch below, which adds the path and the line.
  try {
    while (std::getline(in, line)) {
      // Blank lines are skipped but counted, so the number in an error matches the one an editor
      // shows.
      ++number;
      if (line.empty()) continue;
      if (ended) throw std::runtime_error("a line after the end line");
      const json j = json::parse(line);
      // The header has to be on the very first line. With a blank line before it, it would be read
      // as a frame and fail for want of "f".
      if (number == 1)
        ReadHeader(j, file);
      else if (j.contains("end")) {
        ReadEnd(j, file);
        ended = true;
      } else
        file.frames.push_back(FrameOf(j));
    }
  } catch (const std::exception& e) {
    *error = fmt::format("{}:{}: {}", path, number, e.what());
    return {};
  }
  if (number == 0) {
    *error = path + ": the recording is empty";
    return {};
  }
  if (!ended) {
    *error = path +
             ": the recording has no end line: it was cut short, or its run was killed before it "
             "ended";
    return {};
  }
  return file;
}

void ReplayFile::PinOptions(Options& options) const {
  // Replaces whatever the command line gave for these five; the other options, such as the
  // folders, stay as they were. The recorded prefs, clock, network and screen are put in place by
  // the Replayer's constructor.
  options.headless = true;
  options.seed = seed;
  options.lang = lang;
  options.ads = ads;
  options.debugPanel = debugPanel;
}

// ---- the recorder ----

// The real clock, read at most once a frame; the recorder keeps each new value read.
class Recorder::SampledClock final : public LocalClock {
 public:
  // Starts out holding the value written to the header, so a read before the first Take returns
  // what the replay will see as well.
  explicit SampledClock(const LocalTime& first) : now_(first) {}
  LocalTime Now() const override {
    // Kept until Take empties it, so all the reads of one frame agree even if the second turns
    // over between them.
    if (!now_) now_ = Device::Defaults().clock.Now();
    return *now_;
  }
  // The value read this frame, if any, and a fresh read next frame.
  std::optional<LocalTime> Take() { return std::exchange(now_, std::nullopt); }

 private:
  mutable std::optional<LocalTime> now_;
};

class Recorder::SampledReachability final : public Reachability {
 public:
  explicit SampledReachability(bool first) : now_(first) {}
  bool IsReachable() const override {
    if (!now_) now_ = Device::Defaults().reachability.IsReachable();
    return *now_;
  }
  std::optional<bool> Take() { return std::exchange(now_, std::nullopt); }

 private:
  mutable std::optional<bool> now_;
};

Recorder::Recorder(const Options& options, Runtime& runtime, SqliteStore& store)
    : runtime_(runtime), store_(store) {
  // Opening for writing empties a file already there. On failure file_ stays null and no hook is
  // installed, which the destructor tests for.
  file_ = std::fopen(options.record.c_str(), "w");
  if (!file_) {
    error_ = options.record + ": cannot write the recording there (is its folder there?)";
    return;
  }
  // These reads go into the header, and the clock and network ones into the samplers too. The
  // frames that follow write just what differs from them.
  lastClock_ = Device::Defaults().clock.Now();
  lastReachable_ = Device::Defaults().reachability.IsReachable();
  lastScreen_ = ScreenSize(runtime);
  clock_ = std::make_unique<SampledClock>(lastClock_);
  reachability_ = std::make_unique<SampledReachability>(lastReachable_);
  device_.emplace(Device{.clock = clock_.get(), .reachability = reachability_.get()});
  menu_.emplace();
  // Rows already in the events table are left out of the end line; only those added during the run
  // are compared.
  eventsBefore_ = store.ReadEvents().size();
  firstFrame_ = Time::frameCount();

  json header = {{"hatchling-replay", kReplayVersion},
                 {"seed", options.seed.value_or(0)},
                 {"lang", std::string(LanguageName(Device::Current().language->Get()))},
                 {"ads", options.ads},
                 {"debugPanel", options.debugPanel},
                 {"clock", ClockJson(lastClock_)},
                 {"net", lastReachable_},
                 {"screen", ScreenJson(lastScreen_)},
                 {"events", eventsBefore_},
                 {"prefs", json::object()}};
  // The prefs as the run finds them, which the Replayer's constructor puts back before the first
  // frame.
  for (const auto& [key, value] : store.ReadPrefs()) header["prefs"][key] = PrefJson(value);
  std::fputs((header.dump() + '\n').c_str(), file_);

  // Writes count from one step's end to the next one's input: what the game writes itself
  // during a frame it writes again when replayed.
  runtime.loop().Get<InputState>().SetWriteObserver([this](const InputWrite& write) {
    if (capturing_) captured_.push_back(write);
  });
  // The first hook closes the capture and takes what came in; the second opens it again once the
  // game has run its frame.
  inputHook_ = runtime.loop().AddHook(Phase::Input, [this] { BeginFrame(); });
  endHook_ = runtime.loop().AddHook(Phase::FrameEnd, [this] { capturing_ = true; });
}

void Recorder::BeginFrame() {
  // A frame is closed only when the next one begins, so clock reads and menu clicks that come
  // after its FrameEnd hook still belong to it.
  if (started_) EndFrame();
  started_ = true;
  capturing_ = false;
  frame_.input = std::exchange(captured_, {});
  // Frames the loading steps itself count too, here and in the replay.
  frame_.index = static_cast<int>(Time::frameCount() - firstFrame_) - 1;
  // frameCount already includes the frame being stepped: with firstFrame_ 10 and a count of 11 the
  // index is 0 and one frame has run. The last value becomes the end line's count.
  frames_ = frame_.index + 1;
  const float delta = Time::unscaledDeltaTime();
  // The chained assignment fills the frame and remembers the value, so a steady step is written
  // once and not on each line.
  if (delta != lastDelta_) frame_.delta = lastDelta_ = delta;
  const std::pair<int, int> screen = ScreenSize(runtime_);
  if (screen != lastScreen_) frame_.screen = lastScreen_ = screen;
  // What was read before the first frame is the header's.
  if (frame_.index > 0) {
    // Frame 0 skips this, so reads during it still return the header's values.
    clock_->Take();
    reachability_->Take();
  }
}

void Recorder::EndFrame() {
  // Take empties the sampler whether or not the value is new. A game that reads the clock every
  // frame thus adds a key only when the time read has changed.
  if (const auto now = clock_->Take(); now && *now != lastClock_) frame_.clock = lastClock_ = *now;
  if (const auto now = reachability_->Take(); now && *now != lastReachable_)
    frame_.reachable = lastReachable_ = *now;
  frame_.menu = menu_->Take();
  ReplayFrame frame = std::exchange(frame_, {});
  const bool inputOnly =
      !frame.delta && !frame.clock && !frame.reachable && !frame.screen && frame.menu.empty();
  // A frame with nothing new gets no line. held_ is left as it is, but the gap in the index keeps
  // a later frame from being merged into it.
  if (inputOnly && frame.input.empty()) return;
  // A finger held still is written again every frame: one line says so for them all.
  if (held_ && inputOnly && frame.index == held_->index + held_->frames &&
      std::equal(
          frame.input.begin(), frame.input.end(), held_->input.begin(), held_->input.end(),
          [](const InputWrite& a, const InputWrite& b) { return WriteJson(a) == WriteJson(b); })) {
    // A line for frame 5 that stands for 3 frames covers 5, 6 and 7, so only frame 8 can extend
    // it. The held line may itself carry a new step or clock; just its input is repeated.
    ++held_->frames;
    return;
  }
  // Writing runs one line behind, as a line's frame count is known only once a different frame
  // follows. The destructor therefore flushes once more.
  Flush();
  held_ = std::move(frame);
}

void Recorder::Flush() {
  if (!held_) return;
  const ReplayFrame& frame = *held_;
  // The keys must match those FrameOf reads, and values at their defaults are left out.
  json line = {{"f", frame.index}};
  if (frame.frames > 1) line["n"] = frame.frames;
  if (frame.delta) line["dt"] = Number(*frame.delta);
  if (frame.clock) line["clock"] = ClockJson(*frame.clock);
  if (frame.reachable) line["net"] = *frame.reachable;
  if (frame.screen) line["screen"] = ScreenJson(*frame.screen);
  // push_back on a key not there yet creates the array, so a frame without input has no "in" at
  // all.
  for (const InputWrite& write : frame.input) line["in"].push_back(WriteJson(write));
  for (const MenuClick& click : frame.menu)
    line["menu"].push_back(json::array({click.window, click.button}));
  std::fputs((line.dump() + '\n').c_str(), file_);
  held_.reset();
}

namespace {

// Hashes are enough to tell whether a value matches, but a mismatch can then be shown only with
// the replay's own value. Both sides hash the texts of PrefText and EventText, so changing either
// makes earlier recordings differ.
json EndLine(SqliteStore& store, std::size_t eventsBefore, int frames) {
  json end = {{"end", frames}, {"prefs", json::object()}, {"events", json::array()}};
  for (const auto& [key, value] : store.ReadPrefs()) end["prefs"][key] = Hash(PrefText(value));
  const std::vector<StoredEvent> events = store.ReadEvents();
  for (std::size_t i = eventsBefore; i < events.size(); ++i)
    end["events"].push_back(Hash(EventText(events[i])));
  return end;
}

}  // namespace

Recorder::~Recorder() {
  if (!file_) return;
  // The observer and both hooks hold `this`, so they go before anything else. The runtime and the
  // store must outlive the recorder.
  runtime_.loop().Get<InputState>().SetWriteObserver({});
  runtime_.loop().RemoveHook(inputHook_);
  runtime_.loop().RemoveHook(endHook_);
  // No further BeginFrame will come to close the last frame.
  if (started_) EndFrame();
  Flush();
  // The replayer also saves before it compares, so both sides read the store at the same point.
  store_.Save();
  // Must be the last line: Load refuses a recording without it, and one with anything but blank
  // lines after it.
  std::fputs((EndLine(store_, eventsBefore_, frames_).dump() + '\n').c_str(), file_);
  std::fclose(file_);
}

// ---- the replayer ----

Replayer::Replayer(const ReplayFile& file, Runtime& runtime, SqliteStore& store)
    : file_(file),
      runtime_(runtime),
      store_(store),
      clock_(file.clock),
      reachability_(file.reachable),
      device_(Device{.clock = &clock_, .reachability = &reachability_}) {
  // Clears the store it is handed, so the caller must pass one whose contents may be lost.
  store.DeleteAll();
  for (const auto& [key, value] : file.prefs) {
    // Just one of the three tests holds for a value. Using the setter of its own type matters,
    // since PrefText puts the type into the hash.
    if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
    if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (const std::string* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
  }
  store.Save();
  // Marks where this run's rows begin, as the recorder did for its own run.
  eventsBefore_ = store.ReadEvents().size();
  firstFrame_ = Time::frameCount();
  runtime.loop().Get<ScreenState>().SetSize(file.screen.first, file.screen.second);
}

int Replayer::Play() {
  InputState& input = runtime_.loop().Get<InputState>();
  ScreenState& screen = runtime_.loop().Get<ScreenState>();
  // Holds from frame to frame until a line brings another step; the clock, network and screen
  // below last in the same way.
  float delta = Runtime::kFrame;
  auto next = file_.frames.begin();
  const ReplayFrame* last = nullptr;  // the last line applied, whose input may go on
  // The frame number is taken from the runtime on each pass, not counted here, so frames stepped
  // by the loading are included and the run ends at the recorded count.
  for (int frame;
       (frame = static_cast<int>(Time::frameCount() - firstFrame_)) < file_.frameCount;) {
    // Opens a new input frame before any write is applied, so the writes below count as this
    // frame's.
    input.BeginFrame();
    // Repeats a held input: a line for frame 40 with "n" 3 is applied by the loop below at 40 and
    // again here at 41 and 42.
    if (last && frame < last->index + last->frames)
      for (const InputWrite& write : last->input) input.Apply(write);
    std::vector<MenuClick> clicks;
    // Lines of frames the loading stepped itself catch up with the first frame played here.
    for (; next != file_.frames.end() && next->index <= frame; last = &*next++) {
      for (const InputWrite& write : next->input) input.Apply(write);
      // When several lines catch up in one pass their clicks add up, while for the step, clock,
      // network and screen the last line wins.
      clicks.insert(clicks.end(), next->menu.begin(), next->menu.end());
      if (next->delta) delta = *next->delta;
      if (next->clock) clock_.Set(*next->clock);
      if (next->reachable) reachability_.Set(*next->reachable);
      if (next->screen) screen.SetSize(next->screen->first, next->screen->second);
    }
    // Set on every pass, even when empty, and before the step, so the frame sees its own clicks
    // and no earlier ones.
    menu_.SetClicks(std::move(clicks));
    runtime_.Step(delta);
  }
  store_.Save();

  // The first difference, in the order a reader would look: prefs by key, then events.
  std::string difference;
  const auto prefs = store_.ReadPrefs();
  // Walks both lists side by side, which needs them in the same key order. With a and c here and b
  // and c recorded, a sorts before b, so it has no partner and is reported as extra.
  std::size_t p = 0, r = 0;
  while (difference.empty() && (p < prefs.size() || r < file_.endPrefs.size())) {
    // The test for the end of a list comes first in each branch, so neither list is indexed past
    // its last pref.
    if (r == file_.endPrefs.size() ||
        (p < prefs.size() && prefs[p].first < file_.endPrefs[r].first))
      difference = fmt::format("pref \"{}\" is {}, and the recording has no such pref",
                               prefs[p].first, PrefText(prefs[p].second));
    else if (p == prefs.size() || file_.endPrefs[r].first < prefs[p].first)
      difference = fmt::format("pref \"{}\" is missing", file_.endPrefs[r].first);
    else if (Hash(PrefText(prefs[p].second)) != file_.endPrefs[r].second)
      difference = fmt::format("pref \"{}\" differs: it is {} here", prefs[p].first,
                               PrefText(prefs[p].second));
    else {
      // Only a match moves on, in both lists at once; the other branches set `difference`, which
      // ends the loop.
      ++p;
      ++r;
      continue;
    }
  }
  const std::vector<StoredEvent> events = store_.ReadEvents();
  // Assumes the rows counted at the start are still there; the subtraction is unsigned.
  const std::size_t added = events.size() - eventsBefore_;
  // Runs to the longer of the two, so missing and extra rows both show. With 3 rows here and 5
  // recorded, a run that matches so far reports row 3 as missing. Rows are numbered from the first
  // one this run added.
  for (std::size_t i = 0; difference.empty() && i < std::max(added, file_.endEvents.size()); ++i) {
    if (i >= added)
      difference = fmt::format("event row {} is missing (the recording has {} rows, this {})", i,
                               file_.endEvents.size(), added);
    else if (i >= file_.endEvents.size())
      difference =
          fmt::format("event row {} is extra: {}", i, EventText(events[eventsBefore_ + i]));
    else if (Hash(EventText(events[eventsBefore_ + i])) != file_.endEvents[i])
      difference =
          fmt::format("event row {} differs: here {}", i, EventText(events[eventsBefore_ + i]));
  }
  // Only the first difference is printed, as later ones often follow from it.
  if (!difference.empty()) {
    std::cout << fmt::format("replay: differs from the recording after {} frames: {}\n",
                             file_.frameCount, difference);
    return 1;
  }
  std::cout << fmt::format("replay: {} frames, {} prefs and {} event rows match the recording\n",
                           file_.frameCount, prefs.size(), added);
  return 0;
}

}  // namespace hatch
