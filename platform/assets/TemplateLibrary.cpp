/*
 * Reads each template at most once and keeps the outcome, good or bad, under its name. Load
 * answers from the cache or enters the name as Loading and calls Read, whose builder calls Load
 * again for the templates it meets. That makes Load re-entrant: finding a name still Loading means
 * the files refer to each other in a circle. A template's mistakes stay in its entry for ErrorsOf,
 * while callers of Load get a one-line problem.
 */
#include "platform/assets/TemplateLibrary.h"

#include <algorithm>

#include "platform/assets/AssetRef.h"
#include "platform/assets/Json.h"
#include "platform/assets/TemplateBuilder.h"
#include "platform/log/Log.h"

namespace hatch {
namespace {
TemplateLibrary* current = nullptr;
}

TemplateLibrary::TemplateLibrary(const TextAssets& files, Scene& store)
    : files_(files), store_(store), previous_(current) {
  current = this;
}

TemplateLibrary::~TemplateLibrary() {
  // Libraries nest like a stack and have to be destroyed newest first, as previous_ is a plain
  // pointer.
  if (current == this) current = previous_;
}

TemplateLibrary* TemplateLibrary::Current() {
  return current;
}

TemplateLibrary::Loaded TemplateLibrary::Load(std::string_view name) {
  // Checked before anything is cached, so a malformed name leaves no entry and has no errors of
  // its own.
  if (!IsValidTemplateName(name))
    return {nullptr, Quoted(name) + " is not a template name (like creatures/newt)"};
  auto it = entries_.find(name);
  if (it != entries_.end()) {
    switch (it->second.state) {
      case State::Loaded:
        return {it->second.root, {}};
      case State::Failed:
        return {nullptr, "template " + Shown(name) + " has errors"};
      case State::Loading: {
        std::string chain;
        // The chain starts where the name was first entered: with a, b, c being read, asking for b
        // gives "b -> c -> b".
        for (auto at = std::find(loading_.begin(), loading_.end(), name); at != loading_.end();
             ++at)
          chain += *at + " -> ";
        return {nullptr, "reference cycle between templates: " +
                             Shown(chain + std::string(name), 4 * kShownChars)};
      }
    }
  }
  const std::string key(name);
  // Entered as Loading before the file is read, which is what exposes cycles. The reference
  // survives the entries added by nested loads, because std::map does not move its elements.
  Entry& entry = entries_[key];
  loading_.push_back(key);
  Loaded loaded = Read(key, entry);
  loading_.pop_back();
  return loaded;
}

TemplateLibrary::Loaded TemplateLibrary::Read(const std::string& name, Entry& entry) {
  const std::string file = name + ".json";
  auto fail = [&](std::string problem) {
    entry.state = State::Failed;
    return Loaded{nullptr, std::move(problem)};
  };
  const auto text = files_.Read(file);
  if (!text) {
    entry.errors.push_back({file, "", "", "file not found"});
    return fail("template " + Shown(name) + " not found: no file " + Shown(file) +
                " in the assets folder");
  }
  std::string parseError;
  const auto json = ParseJson(*text, parseError);
  if (!json) {
    entry.errors.push_back({file, "", "", parseError});
    return fail("template " + Shown(name) + " has errors");
  }
  TemplateBuilder builder(*this, file, store_, entry.errors);
  // The root's default name is the last part of the template's name: "creatures/newt" gives
  // "newt".
  const auto slash = name.rfind('/');
  GameObject* root =
      builder.Build(*json, nullptr, "", slash == std::string::npos ? name : name.substr(slash + 1));
  // Done even after errors in the build, so wrong references are reported in the same run.
  if (root) builder.ResolveReferences(*root);
  if (!entry.errors.empty() || !root) {
    // Nothing half-read stays in the store.
    if (root) DestroyImmediate(root);
    return fail("template " + Shown(name) + " has errors");
  }
  entry.state = State::Loaded;
  entry.root = root;
  return {root, {}};
}

const AssetErrors& TemplateLibrary::ErrorsOf(std::string_view name) const {
  static const AssetErrors none;
  auto it = entries_.find(name);
  return it == entries_.end() ? none : it->second.errors;
}

AssetErrors TemplateLibrary::LoadAll(const std::vector<std::string>& names) {
  AssetErrors all;
  for (const std::string& name : names) {
    const Loaded loaded = Load(name);
    const AssetErrors& own = ErrorsOf(name);
    all.insert(all.end(), own.begin(), own.end());
    // Covers names that were refused before getting an entry; otherwise their failure would go
    // unreported.
    if (!loaded.root && own.empty()) all.push_back({name + ".json", "", "", loaded.problem});
  }
  return all;
}

std::string TemplateLibrary::LoadingChain() const {
  std::string chain;
  for (const std::string& name : loading_) chain += (chain.empty() ? "" : " -> ") + name;
  return Shown(chain, 4 * kShownChars);
}

namespace Templates {
GameObject* Get(std::string_view name) {
  TemplateLibrary* library = TemplateLibrary::Current();
  if (!library) {
    Log::Error("No template library to get " + std::string(name) + " from");
    return nullptr;
  }
  const auto loaded = library->Load(name);
  if (!loaded.root) Log::Error(loaded.problem);
  return loaded.root;
}
}  // namespace Templates

}  // namespace hatch
