/*
 * Lays out a grid of creatures once, then steers each of them round its own circle every frame.
 * ShowGallery clears the scene's usual roots and instantiates the gallery template; Start then
 * fills walkers_ with each spawned character and its circle's centre. Update reads that list and
 * sets directions, not positions.
 */
#include "app/gallery/Gallery.h"

#include <algorithm>

#include "hud/View.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace hatch {

HATCH_REGISTER(Gallery, [](auto& f) {
  f("characterTemplate", &Gallery::characterTemplate)("creatures", &Gallery::creatures)(
      "levels", &Gallery::levels)("spacing", &Gallery::spacing)("radius", &Gallery::radius)(
      "pace", &Gallery::pace)("viewTarget", &Gallery::viewTarget)("viewFactor",
                                                                  &Gallery::viewFactor);
})

void Gallery::Start() {
  if (!characterTemplate) return;
  const float rows = static_cast<float>(creatures.size());
  for (std::size_t k = 0; k < creatures.size(); ++k) {
    const Creature* kind = creatures[k].get();
    // A null kind still uses up its k, so its row stays empty and the others keep their places.
    if (!kind) continue;
    const int stages = static_cast<int>(kind->evolvesCount.size());
    for (int s = 0; s <= stages; ++s) {
      // Centres the grid on the origin: 3 evolve counts give 4 columns, at x = -9, -3, 3 and 9
      // with a spacing of 6.
      const Vec3 centre((static_cast<float>(s) - static_cast<float>(stages) / 2.f) * spacing.x, 0.f,
                        ((rows - 1.f) / 2.f - static_cast<float>(k)) * spacing.y);
      Character* c = Instantiate(*characterTemplate, &transform());
      c->transform().SetPosition(centre + Vec3(radius, 0.f, 0.f));
      c->type = Team::Player;
      c->Initialize(*kind);
      c->creature->StartEvolve(s, 0);
      if (c->level && !levels.empty())
        c->level->Set(levels[std::min<std::size_t>(s, levels.size() - 1)]);
      c->Toggle(true);
      walkers_.push_back({c, centre});
    }
  }
  if (View* view = View::active(); view && viewTarget) {
    view->SetTarget(viewTarget.get());
    view->SetFactor(viewFactor, 0.f);
  }
}

void Gallery::Update() {
  for (const Walker& w : walkers_) {
    if (!w.character) continue;
    // Along the circle, steered back onto it when drifting off.
    Vec3 out = w.character->transform().position() - w.centre;
    out.y = 0.f;
    const float distance = glm::length(out);
    // At the centre there is no outward direction to divide out, so the previous direction stands.
    if (distance < 1e-4f) continue;
    out /= distance;
    const Vec3 along(-out.z, 0.f, out.x);
    // The pull grows with the drift: at radius 1.2 and distance 1.45 it is -0.5, inward. It is
    // perpendicular to `along`, so `way` can't be zero when normalized.
    const Vec3 way = along + out * std::clamp((radius - distance) * 2.f, -1.f, 1.f);
    // The same pace for every size, so each column stays in step.
    const float speed = std::max(w.character->moveSpeed(), 1e-3f);
    w.character->direction = glm::normalize(way) * std::clamp(pace / speed, 0.2f, 1.f);
  }
}

bool ShowGallery() {
  GameObject* gallery = Templates::Get("gallery/gallery");
  if (!gallery) return false;
  Scene& scene = Scene::Current();
  for (const char* root : {"Game", "Playground", "World", "Hud", "Upgrade", "Stick"})
    if (GameObject* object = scene.Find(root)) DestroyImmediate(object);  // before any Start
  Instantiate(*gallery);
  return true;
}

}  // namespace hatch
