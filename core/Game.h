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
// A scene whose Game lists no world templates (tests, developer views) keeps the world it
// was given. The cover fade, the day bookkeeping, win, retry and the next world join later.
#include <vector>

#include "platform/scene/Component.h"

namespace hatch {

class Achievement;
class AdBonus;
class BossFight;
class Creature;
class Fail;
class Info;
class Player;
class Upgrade;
class World;

class Game : public Component {
  HATCH_COMPONENT(Game, Component)

 public:
  static constexpr int frameRate = 60;
  // Game time × 60, rounded half to even in single precision; recomputed every frame.
  static inline int frame = 0;

  // The scene's Game, found on first use and again whenever the cached one is gone.
  static Game* active();
  // The active game's world and player; null without a game, or while it has none.
  static World* ActiveWorld();
  static Player* ActivePlayer();

  Ref<Info> info;
  Ref<Achievement> achievement;
  Ref<Upgrade> upgrade;
  Ref<hatch::BossFight> bossFight;
  Ref<hatch::Fail> fail;
  Ref<AdBonus> adBonus;
  std::vector<Ref<World>> worldTemplates;        // one per world; they repeat
  std::vector<Ref<Creature>> creatureTemplates;  // the player's bodies, by Data::creature
  Ref<Player> playerTemplate;
  Ref<World> world;    // the world being played, or none
  Ref<Player> player;  // the player, or none
  bool lastIsFail = false;

  // Rebuilds the world `delta` worlds on from the stored one.
  void Load(int delta);
  // Builds world and player for the stored world index.
  void Create(bool isBonus);
  // Replaces the player by one built from the stored creature.
  void SetCreature();
  void Play();
  void Pause();
  void Unpause();
  void BossFight();
  void Fail();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ClearAndCreate(int delta);
  void Clear();
};

}  // namespace hatch
