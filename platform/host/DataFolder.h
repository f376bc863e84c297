#pragma once
// Where the save file and the caches live when `--data-dir` names no folder: the backend
// knows the platform's rule (the desktop's XDG folder in platform/desktop/DataFolder.cpp;
// the phone's app-private storage, docs/android.md). Defined by the backend folder the
// build links, so the store and the entry stay shared.
//
//   const auto store = SqliteStore::OpenInDataDir(DefaultDataDirectory());
#include <filesystem>

namespace hatch {

std::filesystem::path DefaultDataDirectory();

}  // namespace hatch
