/*
 * Runs the loading stages in order and joins their errors into one list; a failed stage does not
 * keep the later ones from being examined.
 */
#include "platform/assets/GameAssets.h"

#include "platform/assets/ModelReader.h"
#include "platform/assets/SceneLoader.h"

namespace hatch {

AssetErrors LoadGameAssets(const AssetFiles& list, TemplateLibrary& templates, Scene& scene) {
  AssetErrors errors = LoadModels(templates.files(), list.models);
  const AssetErrors templateErrors = templates.LoadAll(list.templates);
  errors.insert(errors.end(), templateErrors.begin(), templateErrors.end());
  // Here errors holds those of models and templates alike, so one bad model is enough to leave the
  // scene unbuilt.
  const AssetErrors sceneErrors =
      errors.empty() ? LoadScene(templates, scene) : CheckScene(templates);
  errors.insert(errors.end(), sceneErrors.begin(), sceneErrors.end());
  return errors;
}

}  // namespace hatch
