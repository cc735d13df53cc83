#pragma once
// A file of our own in the temporary folder, for an IDE call that reads a file: created new (never
// one that was there, never through a link) and removed at the end, whatever happens in between.
#include <string>

namespace basGlobal {

class TemporaryCopy {
 public:
  // "qloN_" and fileName, N the first number free; raises what the file system raises.
  TemporaryCopy(const std::string& fileName, const std::string& text);
  ~TemporaryCopy();
  TemporaryCopy(const TemporaryCopy&) = delete;
  TemporaryCopy& operator=(const TemporaryCopy&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace basGlobal
