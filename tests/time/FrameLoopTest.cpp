/*
 * Checks the order of work within a frame, the lifetime of services a loop owns, and the clocks
 * that Time reads. In the order tests, Stepper's callbacks and any hooks or probe append to one
 * journal, which is cleared first and then compared line by line with the expected frames. The
 * timing tests count fixed steps or read Time directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/time/Behaviour.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"

namespace hatch {
namespace {

// Shared by the whole file, so lines from an earlier test stay until someone clears them.
std::vector<std::string> journal;

class Stepper : public Behaviour {
  HATCH_COMPONENT(Stepper, Behaviour)
 public:
  int fixedSteps = 0;
  void Start() override {
    journal.push_back("Start");
    // A zero-delay call made in Start still runs in that first frame, after Update.
    Invoke("call", 0.f, [] { journal.push_back("call"); });
    // The routine runs at once up to its first wait, so its first line comes a frame later than
    // Start.
    StartRoutine(Resumed());
  }
  void FixedUpdate() override {
    ++fixedSteps;
    // Within FixedUpdate, deltaTime must read as the fixed step; any other value writes a line
    // that breaks the comparison.
    journal.push_back(Time::deltaTime() == Time::fixedDeltaTime() ? "FixedUpdate" : "wrong dt");
  }
  void Update() override { journal.push_back("Update"); }
  void LateUpdate() override { journal.push_back("LateUpdate"); }

 private:
  Routine Resumed() {
    co_await NextFrame();
    journal.push_back("routine");
    co_await EndOfFrame();
    journal.push_back("end of frame");
  }
};
HATCH_REGISTER(Stepper, [](auto&) {})

TEST(FrameLoop, RunsThePhasesInOrder) {
  journal.clear();
  Runtime rt;
  FrameLoop& loop = rt.loop();
  // Indexed by the value of Phase, so it needs one name per phase, in the order of the enum.
  const char* names[] = {"input", "physics", "tweens", "render", "frame end"};
  for (int p = 0; p < static_cast<int>(Phase::Count); ++p)
    loop.AddHook(static_cast<Phase>(p), [name = names[p]] { journal.push_back(name); });
  GameObject::Create("s")->AddComponent<Stepper>();
  // Each step is as long as one fixed step, so each frame holds a single FixedUpdate.
  rt.Step(0.02f);
  rt.Step(0.02f);
  const std::vector<std::string> frame2 = {"input",        "FixedUpdate", "physics",    "Update",
                                           "routine",      "tweens",      "LateUpdate", "render",
                                           "end of frame", "frame end"};
  // Only the first frame has Start and the one-off call; only the second has the two routine
  // lines.
  const std::vector<std::string> frame1 = {"input",  "Start",    "FixedUpdate", "physics",
                                           "Update", "call",     "tweens",      "LateUpdate",
                                           "render", "frame end"};
  std::vector<std::string> expected = frame1;
  expected.insert(expected.end(), frame2.begin(), frame2.end());
  EXPECT_EQ(journal, expected);
}

TEST(FrameLoop, AProbeSeesEachStageBeginAndTheFrameEnd) {
  journal.clear();
  Runtime rt;
  GameObject::Create("s")->AddComponent<Stepper>();
  rt.Step(0.02f);
  rt.loop().SetStageProbe(
      [](FrameStage stage, void*) { journal.push_back(std::string("@") + FrameStageName(stage)); });
  // Drops the first frame, with its Start and one-off call, so the probed frame shows just the
  // callbacks and the routine resuming.
  journal.clear();
  rt.Step(0.02f);
  rt.loop().SetStageProbe(nullptr);
  rt.Step(0.02f);
  // The start stage comes twice, before the fixed steps and again before Update.
  const std::vector<std::string> frame = {
      "@input",       "@start",       "@fixed steps", "FixedUpdate",     "@start",
      "@update",      "Update",       "@routines",    "routine",         "@delayed calls",
      "@tweens",      "@late update", "LateUpdate",   "@render",         "@end-of-frame routines",
      "end of frame", "@destroy",     "@frame end",   "@after the frame"};
  // With the probe removed and the routine finished, only the three recurring callbacks write.
  const std::vector<std::string> unprobed = {"FixedUpdate", "Update", "LateUpdate"};
  std::vector<std::string> expected = frame;
  expected.insert(expected.end(), unprobed.begin(), unprobed.end());
  EXPECT_EQ(journal, expected);
}

TEST(FrameLoop, EachLoopMakesItsOwnServicesOnceAndReleasesThemNewestFirst) {
  // Static because a local struct's methods cannot use the automatic variables of the function
  // around them.
  static std::vector<std::string> released;
  struct First : LoopService {
    explicit First(FrameLoop&) {}
    ~First() override { released.push_back("first"); }
  };
  struct Second : LoopService {
    explicit Second(FrameLoop&) {}
    ~Second() override { released.push_back("second"); }
  };
  released.clear();
  Runtime a;
  // Find only looks, while Get makes the service on first use and returns the same one afterwards.
  EXPECT_EQ(a.loop().Find<Second>(), nullptr);
  Second& second = a.loop().Get<Second>();
  First& first = a.loop().Get<First>();
  EXPECT_EQ(&a.loop().Get<Second>(), &second);
  EXPECT_EQ(a.loop().Find<First>(), &first);
  {
    Runtime b;  // another loop: none of a's services
    EXPECT_EQ(b.loop().Find<First>(), nullptr);
    EXPECT_NE(&b.loop().Get<First>(), &first);
  }
  // Empties the list again so that the First made by loop b cannot count as one of a's.
  released.clear();
  a.loop().ReleaseServices();
  // Second was made before First, so releasing the newest first writes "first" and then "second".
  EXPECT_EQ(released, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(a.loop().Find<First>(), nullptr);
}

TEST(FrameLoop, TimeReadsTheCurrentLoopsClockAndAnIdleOneWithoutALoop) {
  float outer = 0;
  {
    Runtime rt;
    rt.Step(0.05f);
    outer = Time::time();
    {
      Runtime inner;
      // The inner loop is now the current one and starts from frame 0; once it ends, Time reads
      // the outer clock again, unchanged.
      EXPECT_EQ(Time::frameCount(), 0);
      inner.Step(0.01f);
      EXPECT_FLOAT_EQ(Time::deltaTime(), 0.01f);
    }
    EXPECT_FLOAT_EQ(Time::time(), outer);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  }
  // With no loop left, Time gives zeros rather than the last loop's values.
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Time::deltaTime(), 0.f);
}

struct StepCase {
  float timeScale;
  float frameTime;
  int frames;
  int expectedFixedSteps;
};

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, FollowScaledTimeInStepsOfTwentyMilliseconds) {
  Runtime rt;
  Time::SetTimeScale(GetParam().timeScale);
  auto* s = GameObject::Create("s")->AddComponent<Stepper>();
  for (int i = 0; i < GetParam().frames; ++i) rt.Step(GetParam().frameTime);
  EXPECT_EQ(s->fixedSteps, GetParam().expectedFixedSteps);
}

// The expected count is how many whole 0.02 s steps fit in the scaled time: one second holds 50.
// The 5 s stall is cut to 1/3 s, which holds 16.67 steps, and the unfinished one does not run.
INSTANTIATE_TEST_SUITE_P(Cases, FixedSteps,
                         ::testing::Values(StepCase{1.f, 1.f / 60, 60, 50},  // one second at 60 fps
                                           StepCase{2.f, 1.f / 60, 60, 100},  // twice as fast
                                           StepCase{0.f, 1.f / 60, 60, 0},    // paused
                                           StepCase{1.f, 5.f, 1,
                                                    16}));  // a stall counts as 1/3 s at most

// Real time is never clamped: guards and fades on unscaled time stay on the wall clock.
TEST(FrameLoop, AStallClampsGameTimeButNotRealTime) {
  Runtime rt;
  // The middle frame adds a full second to real time but only 1/3 s to game time.
  for (float frame : {1.f / 60, 1.f, 1.f / 60}) rt.Step(frame);
  EXPECT_NEAR(Time::unscaledTime(), 1.f + 2.f / 60, 1e-5f);
  // The delta is that of the last frame alone, untouched by the stall before it.
  EXPECT_NEAR(Time::unscaledDeltaTime(), 1.f / 60, 1e-6f);
  EXPECT_NEAR(Time::time(), 1.f / 3 + 2.f / 60, 1e-5f);
}

}  // namespace
}  // namespace hatch
