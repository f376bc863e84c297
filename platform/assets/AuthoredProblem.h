#pragma once
// Problems a component finds in its own authored fields when it wakes (a body without a
// head, a limb without its chain) and plays on without. Told here, not to the log directly:
// while the asset check runs they become its errors, with the file, the object's path and
// the field apart; otherwise they are logged as "Object: Type: field: what to do".
//
//   if (!head) ReportAuthored(*this, "head", "a body needs a head; name its Head organ here");
//
//   AuthoredProblems problems;  // the checker, around the waking of one file's objects
//   Instantiate(root);          // problems.entries() holds what was told meanwhile
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace hatch {

class Component;
class GameObject;

void ReportAuthored(const Component& component, std::string_view field, std::string_view message,
                    std::source_location loc = std::source_location::current());

// While alive, keeps what ReportAuthored is told (and keeps it off the log).
class AuthoredProblems {
 public:
  struct Entry {
    std::string path;   // "Newt/Chest", from the object's root
    std::string field;  // "Creature.head"
    std::string message;
  };

  AuthoredProblems();
  ~AuthoredProblems();
  AuthoredProblems(const AuthoredProblems&) = delete;
  AuthoredProblems& operator=(const AuthoredProblems&) = delete;

  const std::vector<Entry>& entries() const { return entries_; }

 private:
  friend void ReportAuthored(const Component&, std::string_view, std::string_view,
                             std::source_location);
  std::vector<Entry> entries_;
  AuthoredProblems* previous_;
};

}  // namespace hatch
