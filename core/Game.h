#pragma once
// `Game`: the hub of the game. It owns the current world and player, creates and destroys
// them, holds the screens, and runs the cycle load → upgrade screen → play → fail or boss
// fight. It keeps the 60 Hz frame counter that frame-stepped animations index their tables
// with. Every other component reaches the world, the player and the screens through
// Game::active().
//
//   World* world = Game::ActiveWorld();  // null without a game or a world
//   Game::active()->Pause();
//   const Quat& r = rotations[(Game::frame + shift) % frames];
//
// Every rebuild happens behind the cover `loading`, whose fades run in real time. A scene may
// miss any screen: the game plays on with what it has (no cover: the rebuild is at once) and
// the asset check names what is missing. A scene whose Game lists no world templates
// (developer views, benches) keeps the world it was given and builds nothing.
#include <array>
#include <functional>
#include <vector>

#include "platform/time/Behaviour.h"

namespace hatch {

class Achievement;
class AdBonus;
class BossFight;
class Connection;
class Creature;
class Creatures;
class DailyBonus;
class DailyReward;
class Fail;
class GemStore;
class Image;
class Info;
class Player;
class RateUs;
class Settings;
class Upgrade;
class Win;
class World;

class Game : public Behaviour {
  HATCH_COMPONENT(Game, Behaviour)

 public:
  static constexpr int frameRate = 60;
  // The engine's time scale per stored speed (Data::speed).
  static constexpr std::array<float, 3> timeScales{1.f, 1.5f, 2.f};
  // Game time × 60, rounded half to even in single precision; recomputed every frame.
  static inline int frame = 0;

  // The scene's Game, found on first use and again whenever the cached one is gone.
  static Game* active();
  // The active game's world and player; null without a game, or while it has none.
  static World* ActiveWorld();
  static Player* ActivePlayer();

  Ref<Info> info;
  Ref<hatch::Settings> settings;
  Ref<Achievement> achievement;
  Ref<hatch::Creatures> creatures;
  Ref<hatch::Connection> connection;
  Ref<Upgrade> upgrade;
  Ref<hatch::BossFight> bossFight;
  Ref<hatch::Fail> fail;
  Ref<hatch::Win> win;
  Ref<Image> loading;  // the full-screen cover; only its alpha is animated
  Ref<RateUs> rate;
  Ref<hatch::GemStore> gemStore;
  Ref<hatch::DailyReward> dailyReward;
  Ref<hatch::DailyBonus> dailyBonus;
  Ref<AdBonus> adBonus;
  std::vector<Ref<World>> worldTemplates;        // one per world; they repeat
  std::vector<Ref<Creature>> creatureTemplates;  // the player's bodies, by Data::creature
  Ref<Player> playerTemplate;
  Ref<World> world;    // the world being played, or none
  Ref<Player> player;  // the player, or none
  bool lastIsFail = false;
  float timeScale = 1.f;  // the time scale SetSpeed last applied

  // Rebuilds the world `delta` worlds on from the stored one.
  void Load(int delta);
  // Builds world and player for the stored world index.
  void Create(bool isBonus);
  // Replaces the player by one built from the stored creature.
  void SetCreature();
  void Play();
  void Pause();
  void Unpause();
  void Retry();
  void BossFight();
  void Fail();
  // The boss was beaten with `taps` taps: the win screen.
  void Win(int taps);
  // The new-creature screen when one is due, else the next world.
  void NextCreature();
  void LoadNext();
  // Plays the stored world at once with the creature the daily bonus just granted.
  void BonusWorld();
  // Wipes every stored value and starts again from world 0.
  void ResetProgress();
  // speed: 0, 1 or 2 (an index of timeScales).
  void SetSpeed(int speed);
  // Shows or hides the connection panel, and checks again in 5 s (1 s while offline).
  void CheckInternetConnection();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ClearAndCreate(int delta);
  void Clear();
  // Clears the world and player now and runs `create` on the next frame, once they are freed
  // (at once when there is nothing to clear).
  void ClearThen(Callback<void()> create);
  // One play day more for a date later than every one seen at a build before, whatever the
  // day of the month; a clock set back counts nothing.
  void RollDay();
  // Fades the cover to `alpha` in real time after `delay`, then runs `done`; without a
  // cover, `done` runs at once.
  void FadeCover(float alpha, float delay, std::function<void()> done);
  // Names each reference the game needs and the scene left out.
  void ReportMissing() const;
};

}  // namespace hatch
