/*
 * Checks the parts that move a creature's body and badges without physics: segments trailing a
 * leader, waves and spins that play back rotation tables, and a pulsing annotation. Playback takes
 * the entry at an object's own shift plus the shared game frame, wrapped at the table's length.
 * The shipped templates are also read, and their tables recomputed from the curve and settings
 * stored beside them.
 */
#include <gtest/gtest.h>

#include <set>

#include "creatures/Scaling.h"
#include "creatures/Segment.h"
#include "creatures/Spin.h"
#include "creatures/Wave.h"
#include "platform/assets/AssetFiles.h"
#include "platform/device/FileTextAssets.h"
#include "platform/math/Angles.h"
#include "platform/math/Numbers.h"
#include "tests/creatures/CreatureFixture.h"
#include "tests/support/ExpectNear.h"

namespace hatch::testing {
namespace {

using SegmentTest = CreatureFixture;

TEST_F(SegmentTest, SitsAtItsOffsetScaledAndTurnedWithTheLeaderAndTrailsItsHeading) {
  Character* owner = Spawn("newt", Team::Player, Vec3(100.f, 0.f, 0.f), 1);
  GameObject* leader = GameObject::Create("Leader");
  auto* segment = GameObject::Create("Segment")->AddComponent<Segment>();
  segment->Use(owner);
  segment->Connect(leader->transform(), Vec3(0.f, 0.f, -1.f), Vec3(0.f));
  struct Case {
    float scale, yaw;
    Vec3 at;
  };
  // The offset of one unit back is scaled and then turned by the leader: scale 2 gives (0, 0, -2),
  // and a yaw of 90 degrees swings that to (-2, 0, 0).
  for (const Case c : {Case{1.f, 0.f, {0.f, 0.f, -1.f}}, Case{2.f, 0.f, {0.f, 0.f, -2.f}},
                       Case{2.f, 90.f, {-2.f, 0.f, 0.f}}}) {
    // Packs both inputs into one number for the trace: scale 2 with yaw 90 reads 2090.
    SCOPED_TRACE(c.scale * 1000 + c.yaw);
    leader->transform().SetLocalScale(Vec3(c.scale));
    leader->transform().SetEulerAngles(Vec3(0.f, c.yaw, 0.f));
    // One frame is enough for the position to be exact, while the rotation is still catching up;
    // the checks after the loop rely on that difference.
    Frames(1);
    ExpectNear(segment->transform().position(), c.at, 1e-4f);
  }
  // Just turned by 90 degrees: the facing lags, then settles within a few tenths of a second.
  EXPECT_GT(AngleBetween(segment->transform().rotation(), leader->transform().rotation()), 20.f);
  Frames(30);
  EXPECT_LT(AngleBetween(segment->transform().rotation(), leader->transform().rotation()), 1.f);
}

TEST_F(SegmentTest, WavesAndSpinsStepTheirTablesByTheGameFrameFromRandomPhases) {
  // Neighbouring entries are 10 degrees apart, far more than the tolerance used below, so a match
  // identifies a single entry of the table.
  auto table = [](int frames) {
    std::vector<Quat> rotations;
    for (int i = 0; i < frames; ++i) rotations.push_back(Euler(0.f, 10.f * i, 0.f));
    return rotations;
  };
  auto makeWave = [&](const char* name) {
    GameObject* root = GameObject::Create(name);
    // Kept inactive while the fields are filled, so the component does not start on an empty
    // table; the random phase is expected once it is activated.
    root->SetActive(false);
    auto* wave = root->AddComponent<Wave>();
    wave->frames = 12;
    wave->rotations = table(12);
    wave->shifts = {0, 3};
    wave->segments = {&GameObject::Create("A", &root->transform())->transform(),
                      &GameObject::Create("B", &root->transform())->transform()};
    root->SetActive(true);
    return wave;
  };
  Wave* first = makeWave("First");
  Wave* second = makeWave("Second");
  // The phase is added to all shifts alike and not wrapped: a phase of 10 gives 10 and 13, and the
  // modulo is taken only on lookup.
  EXPECT_EQ(first->shifts[1] - first->shifts[0], 3) << "segments keep their authored offsets";
  // Phases are drawn at random: any two may meet, six at one phase would be a fault.
  std::set<int> phases{first->shifts[0], second->shifts[0]};
  for (const char* name : {"Third", "Fourth", "Fifth", "Sixth"})
    phases.insert(makeWave(name)->shifts[0]);
  EXPECT_GT(phases.size(), 1u) << "objects start at their own phase";
  GameObject* spinner = GameObject::Create("Spinner");
  spinner->SetActive(false);
  auto* spin = spinner->AddComponent<Spin>();
  spin->frames = 12;
  spin->rotations = table(12);
  spinner->SetActive(true);
  // Twenty frames are more than the twelve entries, so the wrap-around is covered too. A shift of
  // 13 at frame 20 reads entry 33 % 12 = 9, which is 90 degrees.
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    for (Wave* w : {first, second})
      for (std::size_t s = 0; s < 2; ++s)
        EXPECT_LT(AngleBetween(w->segments[s]->localRotation(),
                               w->rotations[(w->shifts[s] + Game::frame) % 12]),
                  1e-2f);
    EXPECT_LT(AngleBetween(spinner->transform().localRotation(),
                           spin->rotations[(spin->shift + Game::frame) % 12]),
              1e-2f);
  }
}

// Each shipped wave keeps the inputs its table was baked from: the table is the curve's
// sway of `rotation` over `duration` at 60 Hz, the segments `shift` of a cycle apart. A table
// edited by hand, or a curve changed without baking again, shows here.
TEST_F(SegmentTest, ShippedWaveTablesAreTheirCurvesBaked) {
  // Cubic Hermite interpolation. A key holds time in x, value in y and slope in z, and the same
  // slope serves on both sides of the key. Halfway between values 0 and 1 with flat slopes the
  // result is 0.5. The list must not be empty, which the size check below ensures before the first
  // call.
  auto curveAt = [](const std::vector<Vec3>& keys, float t) {
    for (std::size_t k = 0; k + 1 < keys.size(); ++k) {
      // Skips ahead to the first span that ends at or after t; past the last key the last value is
      // held.
      if (t > keys[k + 1].x) continue;
      const float h = keys[k + 1].x - keys[k].x, u = (t - keys[k].x) / h;
      return (2 * u * u * u - 3 * u * u + 1) * keys[k].y +
             (u * u * u - 2 * u * u + u) * h * keys[k].z +
             (-2 * u * u * u + 3 * u * u) * keys[k + 1].y + (u * u * u - u * u) * h * keys[k + 1].z;
    }
    return keys.back().y;
  };
  // Counted so that the test cannot pass by finding no waves at all.
  int waves = 0;
  for (const std::string& name :
       ListAssetFiles(FileTextAssets::DefaultAssetsDirectory()).templates) {
    const GameObject* root = Templates::Get(name);
    const Wave* wave = root ? root->GetComponent<Wave>() : nullptr;
    if (!wave) continue;
    SCOPED_TRACE(name);
    ++waves;
    ASSERT_GE(wave->curve.size(), 2u);
    EXPECT_EQ(wave->frames, RoundHalfEven(wave->duration * 60.f));
    // Fatal, because the loop below indexes the table up to frames.
    ASSERT_EQ(wave->rotations.size(), static_cast<std::size_t>(wave->frames));
    const Vec3 e = EulerAngles(wave->rotation);
    // Sampling stops one step short of the full cycle: with 30 frames the last time is 29/30, so
    // the looped table does not hold its starting pose twice.
    for (int i = 0; i < wave->frames; ++i) {
      const float c =
          curveAt(wave->curve, static_cast<float>(i) / static_cast<float>(wave->frames));
      // Only the yaw follows the curve; pitch and roll stay as authored. The difference is taken
      // as a wrapped angle, so 359.999 and 0 count as equal.
      const Vec3 got = EulerAngles(wave->rotations[i]), want(e.x, e.y * c, e.z);
      for (int a = 0; a < 3; ++a) EXPECT_NEAR(DeltaAngle(got[a], want[a]), 0.f, 2e-3f) << i;
    }
    // The shift is a fraction of a cycle per segment: 0.1 with 30 frames puts segment 2 six
    // entries after segment 0. Comparing with the first shift cancels any common phase.
    for (std::size_t k = 0; k < wave->shifts.size(); ++k)
      EXPECT_EQ(
          wave->shifts[k] - wave->shifts[0],
          RoundHalfEven(static_cast<float>(k) * wave->shift * static_cast<float>(wave->frames)));
  }
  EXPECT_GT(waves, 10) << "the shipped tails";
}

TEST_F(SegmentTest, AnnotationPulsesWhileShownAndRestsAtScaleOneHidden) {
  GameObject* badge = GameObject::Create("Badge");
  auto* scaling = badge->AddComponent<Scaling>();
  scaling->annotation = badge->AddComponent<Image>();
  scaling->Annotation(true);
  Frames(8);
  EXPECT_TRUE(scaling->annotation->enabled());
  EXPECT_GT(badge->transform().localScale().x, 1.05f);
  // Hiding disables the image but leaves the object, so the scale can still be seen returning to
  // one.
  scaling->Annotation(false);
  Frames(8);
  EXPECT_FALSE(scaling->annotation->enabled());
  ExpectNear(badge->transform().localScale(), Vec3(1.f));
}

}  // namespace
}  // namespace hatch::testing
