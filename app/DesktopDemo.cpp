/*
 * Looks up everything the playground needs before wiring any of it, so a failed build leaves no
 * half-connected objects behind. The camera rig and the stick are checked first; then the template
 * is instantiated and its parts are fetched by path, each miss logged by the two helpers. Only
 * when all the parts are there are the steering, level, zoom and box components added and pointed
 * at them.
 */
#include "app/DesktopDemo.h"

#include <fmt/format.h>

#include <string_view>

#include "app/playground/BreakableBox.h"
#include "app/playground/LevelKeys.h"
#include "app/playground/StickSteering.h"
#include "app/playground/ZoomKeys.h"
#include "hud/Control.h"
#include "hud/Level.h"
#include "hud/Progress.h"
#include "hud/View.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"

namespace hatch {
namespace {

// The object at `path` in the playground, or null with the path logged.
GameObject* PartObject(GameObject& playground, std::string_view path) {
  Transform* part = playground.transform().Find(path);
  if (!part) Log::Error(fmt::format("The playground has no \"{}\"", path));
  return part ? &part->gameObject() : nullptr;
}

// The component of type T at `path` in the playground, or null with what is missing logged.
template <class T>
T* Part(GameObject& playground, std::string_view path) {
  // PartObject has already logged a missing path, so the message below is kept for an object that
  // is there but lacks the component.
  GameObject* object = PartObject(playground, path);
  T* part = object ? object->GetComponent<T>() : nullptr;
  if (object && !part)
    Log::Error(fmt::format("The playground's \"{}\" has no {}", path, T::StaticType().name));
  return part;
}

}  // namespace

bool BuildDesktopDemo(Runtime& runtime) {
  Scene& scene = runtime.scene();
  View* view = scene.FindObjectOfType<View>();
  if (!view || !scene.FindObjectOfType<Control>(true)) {
    Log::Error("The playground needs the scene's camera rig and touch stick");
    return false;
  }
  const GameObject* original = Templates::Get("playground/playground");
  if (!original) return false;  // the library logged why
  GameObject& playground = *Instantiate(*original);

  // Every part is fetched before any is tested, so one failed run logs all that is missing, not
  // just the first.
  GameObject* marker = PartObject(playground, "Marker");
  GameObject* viewTarget = PartObject(playground, "Marker/view target");
  GameObject* model = PartObject(playground, "Marker/Model");
  Level* level = Part<Level>(playground, "Marker/Level");
  GameObject* box = PartObject(playground, "Box");
  GameObject* boxModel = PartObject(playground, "Box/Model");
  Collider* boxCollider = Part<Collider>(playground, "Box/Model");
  Progress* bar = Part<Progress>(playground, "Box/Bar");
  ParticleSystem* burst = Part<ParticleSystem>(playground, "Box/Burst");
  if (!marker || !viewTarget || !model || !level || !box || !boxModel || !boxCollider || !bar ||
      !burst) {
    // The copy is already in the scene by now, so it has to go again for a failed build to leave
    // nothing.
    DestroyImmediate(&playground);
    return false;
  }

  auto& steering = *marker->AddComponent<StickSteering>();
  steering.viewTarget = &viewTarget->transform();
  steering.model = &model->transform();
  level->Set(1);
  marker->AddComponent<LevelKeys>()->level = level;
  // This one lands on the scene's own camera rig, outside the playground, so it must come after
  // the check above: destroying the copy would not remove it.
  view->gameObject().AddComponent<ZoomKeys>();

  auto& breakable = *box->AddComponent<BreakableBox>();
  breakable.model = boxModel;
  breakable.collider = boxCollider;
  breakable.bar = bar;
  breakable.burst = burst;
  return true;
}

}  // namespace hatch
