#pragma once
// The lines of a code module, kept in blocks so that inserting or deleting lines in the middle of a
// large module costs about the size of one block, not the size of the module.
#include <cstdint>
#include <string>
#include <vector>

namespace ide {

class LineStore {
 public:
  int32_t Count() const noexcept { return count_; }
  // Lines are indexed from 0 here; the code module turns VB's line numbers into indexes.
  const std::string& operator[](int32_t index) const;
  void Set(int32_t index, std::string line);
  void Insert(int32_t at, std::vector<std::string> lines);
  void Erase(int32_t at, int32_t count);
  void Assign(std::vector<std::string> lines);

  template <class F>
  void ForEach(F&& f) const {
    int32_t index = 0;
    for (const auto& block : blocks_)
      for (const auto& line : block) f(index++, line);
  }

 private:
  size_t BlockOf(int32_t index) const;
  void Split(size_t block);
  void Reindex(size_t from);

  std::vector<std::vector<std::string>> blocks_;
  std::vector<int32_t> starts_;  // index of each block's first line
  int32_t count_ = 0;
};

}  // namespace ide
