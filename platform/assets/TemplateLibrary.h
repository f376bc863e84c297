#pragma once
// Templates read once from authored JSON, kept in a scene that never plays, and
// instantiated many times: Instantiate(*Templates::Get("creatures/organs/leg_basic")).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/AssetError.h"
#include "platform/assets/Json.h"
#include "platform/device/TextAssets.h"
#include "platform/scene/Scene.h"

namespace hatch {

class TemplateLibrary {
 public:
  // Reads "<name>.json" files from `files` into `store` (a Scene(false), such as
  // Runtime::templates()). The newest library is the current one until it is destroyed.
  TemplateLibrary(const TextAssets& files, Scene& store);
  ~TemplateLibrary();
  TemplateLibrary(const TemplateLibrary&) = delete;
  TemplateLibrary& operator=(const TemplateLibrary&) = delete;

  static TemplateLibrary* Current();

  struct Loaded {
    GameObject* root = nullptr;  // null when the template cannot be used
    std::string problem;         // why not: missing, has errors, part of a cycle
  };
  // The template's root, read on first use and cached (failures too).
  Loaded Load(std::string_view name);
  // What was wrong in that template's own file; empty when it loaded or was never read.
  const AssetErrors& ErrorsOf(std::string_view name) const;
  // Loads each template and returns every error found in any of them.
  AssetErrors LoadAll(const std::vector<std::string>& names);

  const TextAssets& files() const { return files_; }
  Scene& store() { return store_; }

  // Objects are nested at most this deep, counting the templates placed inside one another
  // as the levels they add, so that no chain of files can exhaust the stack while it loads.
  static constexpr int kMaxObjectDepth = kMaxJsonDepth / 2;
  // The objects being built now, across the files being read inside one another.
  int& objectDepth() { return objectDepth_; }
  // "creatures/newt -> creatures/organs/head": the templates being read, outermost first.
  std::string LoadingChain() const;

 private:
  enum class State { Loading, Loaded, Failed };
  struct Entry {
    State state = State::Loading;
    GameObject* root = nullptr;
    AssetErrors errors;
  };
  Loaded Read(const std::string& name, Entry& entry);

  const TextAssets& files_;
  Scene& store_;
  std::map<std::string, Entry, std::less<>> entries_;
  std::vector<std::string> loading_;  // the chain being read, to name a cycle
  int objectDepth_ = 0;
  TemplateLibrary* previous_;
};

namespace Templates {
// The current library's template of that name; null (with a logged error) when it is unknown
// or broken.
GameObject* Get(std::string_view name);
}  // namespace Templates

}  // namespace hatch
