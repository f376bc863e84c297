/*
 * Reads model files, bakes the parts of each into one mesh and adds it to MeshLibrary under the
 * model's name, so that other models can use it as a part. Loading goes depth first: a part that
 * names another listed model loads that one on the spot, before its own model is baked. The states
 * keep a file from being read twice and reveal cycles. Errors of all models share one list, and a
 * model is added only if reading it put nothing there.
 */
#include "platform/assets/ModelReader.h"

#include <algorithm>
#include <map>

#include "platform/assets/Json.h"
#include "platform/assets/ValueReader.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/Model.h"

namespace hatch {
namespace {

class ModelLoader {
 public:
  ModelLoader(const TextAssets& files, const std::vector<std::string>& names)
      : files_(files), names_(names) {}

  AssetErrors errors;

  // True when the model is in the library.
  bool Load(const std::string& name) {
    // A name met before returns its recorded result, so a broken model used by several others
    // reports its own errors once. Loading also gives false here, but ReadPart catches that case
    // first to name the cycle.
    auto [it, fresh] = states_.try_emplace(name, State::Loading);
    if (!fresh) return it->second == State::Done;
    const bool ok = Read(name);
    states_[name] = ok ? State::Done : State::Failed;
    return ok;
  }

 private:
  enum class State { Loading, Done, Failed };

  bool Read(const std::string& name) {
    const std::string file = name + ".json";
    // Only errors added from here on fail this model, not those of models read earlier. A broken
    // model it refers to does fail it, as ReadPart then adds an error for this file as well.
    const std::size_t before = errors.size();
    const auto text = files_.Read(file);
    if (!text) {
      errors.push_back({file, "", "", "file not found"});
      return false;
    }
    std::string parseError;
    const auto json = ParseJson(*text, parseError);
    if (!json) {
      errors.push_back({file, "", "", parseError});
      return false;
    }
    const JsonValue* parts = json->Find("parts");
    // Find gives null on anything but an object, so a file holding just an array ends here too.
    // Any second key beside "parts" is refused.
    if (!json->is(JsonValue::Kind::Object) || !parts || json->members().size() != 1) {
      errors.push_back({file, "", "", "expected {\"parts\": [...]}"});
      return false;
    }
    std::vector<ModelPart> model;
    ReadParts(file, *parts, "", model);
    if (errors.size() != before) return false;
    std::string missing;
    // Models used as parts were added to the library while the parts were read, so Get can find
    // them now.
    auto mesh = BakeModel(name, model, &MeshLibrary::Get, missing);
    if (!mesh) {
      errors.push_back({file, "", "", "unknown mesh " + Quoted(missing)});
      return false;
    }
    MeshLibrary::Add(std::move(mesh));
    return true;
  }

  void ReadParts(const std::string& file, const JsonValue& json, const std::string& parentPath,
                 std::vector<ModelPart>& out) {
    if (!json.is(JsonValue::Kind::Array)) {
      errors.push_back({file, parentPath, "parts", "expected an array of parts"});
      return;
    }
    // Goes on after a bad part so that one run reports the errors of all. The incomplete part is
    // never baked, because Read stops on the new errors.
    for (const JsonValue& item : json.items()) {
      ModelPart part;
      ReadPart(file, item, parentPath, part);
      out.push_back(std::move(part));
    }
  }

  void ReadPart(const std::string& file, const JsonValue& json, const std::string& parentPath,
                ModelPart& part) {
    if (!json.is(JsonValue::Kind::Object)) {
      errors.push_back({file, parentPath, "parts", "expected an object for each part"});
      return;
    }
    const JsonValue* name = json.Find("name");
    const JsonValue* mesh = json.Find("mesh");
    // Names the part in error paths: an unnamed part with mesh "cube" inside "Body" is told as
    // "Body/cube".
    const std::string own = name && name->is(JsonValue::Kind::String)   ? name->string()
                            : mesh && mesh->is(JsonValue::Kind::String) ? mesh->string()
                                                                        : "part";
    const std::string path = parentPath.empty() ? own : parentPath + "/" + own;
    std::vector<PendingRef> noRefs;
    ValueReader reader(noRefs, [&](const std::string& field, const std::string& message) {
      errors.push_back({file, path, field, message});
    });
    for (const auto& [key, value] : json.members()) {
      if (key == "name") {
        // Read only to check its type; the name serves error paths and is not kept in the part.
        std::string ignored;
        reader.Read(value, ValueTypeOf<std::string>(), &ignored, key);
      } else if (key == "mesh") {
        reader.Read(value, ValueTypeOf<std::string>(), &part.mesh, key);
      } else if (key == "color") {
        reader.Read(value, ValueTypeOf<Color>(), &part.color, key);
      } else if (key == "position") {
        reader.Read(value, ValueTypeOf<Vec3>(), &part.position, key);
      } else if (key == "rotation") {
        reader.Read(value, ValueTypeOf<Quat>(), &part.rotation, key);
      } else if (key == "scale") {
        // A single number scales evenly.
        float even = 1;
        if (value.is(JsonValue::Kind::Number)) {
          // The scale is set only if the read succeeded: 2 becomes 2 on all three axes, and a
          // failed read leaves it as it was.
          if (reader.Read(value, ValueTypeOf<float>(), &even, key)) part.scale = Vec3(even);
        } else {
          reader.Read(value, ValueTypeOf<Vec3>(), &part.scale, key);
        }
        // Covers both forms: a single 0 and a vector with one zero axis are refused alike, while
        // negative values pass.
        if (part.scale.x == 0 || part.scale.y == 0 || part.scale.z == 0)
          errors.push_back({file, path, key, "a part of zero size"});
      } else if (key == "parts") {
        // The recursion is bounded by ParseJson's depth limit. Each level of parts takes an array
        // and an object below the file's outer object, so 64 levels of JSON allow 31 levels of
        // parts.
        ReadParts(file, value, path, part.parts);
      } else {
        errors.push_back({file, path, key,
                          "unknown key (a part has name, mesh, color, position, rotation, "
                          "scale, parts)"});
      }
    }
    if (part.mesh.empty()) {
      if (!mesh) errors.push_back({file, path, "mesh", "every part needs a mesh"});
      return;
    }
    // Listed models are told apart before the library is asked, since the list need not be in
    // order of use and a model may not be loaded yet. Any other name must already be in the
    // library.
    if (std::find(names_.begin(), names_.end(), part.mesh) == names_.end()) {
      if (!MeshLibrary::Get(part.mesh))
        errors.push_back({file, path, "mesh", "unknown mesh " + Quoted(part.mesh)});
      return;
    }
    // If a uses b and b uses a, loading a starts b, which finds a still Loading and reports the
    // cycle. b then fails, and a reports that b has errors. A model that names itself is caught
    // the same way.
    auto state = states_.find(part.mesh);
    if (state != states_.end() && state->second == State::Loading)
      errors.push_back({file, path, "mesh", "reference cycle between models through " + part.mesh});
    else if (!Load(part.mesh))
      errors.push_back({file, path, "mesh", "model " + part.mesh + " has errors"});
  }

  const TextAssets& files_;
  const std::vector<std::string>& names_;
  std::map<std::string, State> states_;
};

}  // namespace

AssetErrors LoadModels(const TextAssets& files, const std::vector<std::string>& names) {
  ModelLoader loader(files, names);
  // The result is ignored on purpose: a failed model has left its errors in the loader, and the
  // others are still tried.
  for (const std::string& name : names) loader.Load(name);
  return std::move(loader.errors);
}

}  // namespace hatch
