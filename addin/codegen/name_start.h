#pragma once
// The start of a name typed in a builder. While its first five characters stay as they were, the
// developer is typing the rest of a name whose prefix was read already; reading it again on every key
// would move the type or level away from what the developer has just seen chosen.
#include <string>
#include <string_view>

class NameStart {
 public:
  // Whether the prefix of the name (trimmed) must be read again: no start is remembered, the name is
  // shorter than six characters, or it no longer begins with the start (case significant).
  bool Changed(std::string_view name) const;
  // Keeps the first five characters of the name (trimmed).
  void Remember(std::string_view name);
  // The dialog set the name itself: the next name typed is read again.
  void Forget() { start_.clear(); }

 private:
  std::string start_;
};
