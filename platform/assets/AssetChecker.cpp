#include "platform/assets/AssetChecker.h"

#include "platform/assets/GameAssets.h"
#include "platform/assets/ObjectPath.h"
#include "platform/device/FileTextAssets.h"
#include "platform/log/Log.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Instantiate.h"
#include "platform/time/Runtime.h"

namespace hatch {
namespace {

// Objects must wake without logging errors.
void CheckLog(const std::string& file, const LogCapture& log, AssetErrors& errors) {
  for (const LogEntry& entry : log.entries())
    if (entry.level == LogLevel::Error) errors.push_back({file, "", "", entry.message});
}

// Every renderer must find its mesh.
void CheckMeshes(const std::string& file, const GameObject& object, AssetErrors& errors) {
  for (const MeshRenderer* renderer : object.GetComponentsInChildren<MeshRenderer>(true))
    if (!renderer->mesh.empty() && !MeshLibrary::Get(renderer->mesh))
      errors.push_back({file, ObjectPath(renderer->gameObject()), "MeshRenderer.mesh",
                        "unknown mesh \"" + renderer->mesh + "\""});
}

}  // namespace

int CheckAssets(const std::string& assetsDir, std::ostream& out) {
  const AssetFiles list = ListAssetFiles(assetsDir);
  const FileTextAssets files(assetsDir);
  Runtime runtime;
  TemplateLibrary templates(files, runtime.templates());
  AssetErrors errors;
  {
    LogCapture log;  // the scene wakes while it loads
    errors = LoadGameAssets(list, templates, runtime.scene());
    CheckLog(kSceneFile, log, errors);
  }
  for (const std::string& name : list.templates) {
    GameObject* root = templates.Load(name).root;
    if (!root) continue;
    const std::string file = name + ".json";
    CheckMeshes(file, *root, errors);
    LogCapture log;
    DestroyImmediate(Instantiate(*root));
    CheckLog(file, log, errors);
  }
  for (Transform* root : runtime.scene().roots())
    CheckMeshes(kSceneFile, root->gameObject(), errors);
  PrintErrors(errors, out);
  if (errors.empty())
    out << "assets ok: " << list.models.size() << " models, " << list.templates.size()
        << " templates and the scene\n";
  return errors.empty() ? 0 : 1;
}

}  // namespace hatch
