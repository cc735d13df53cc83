#pragma once
// A number with its noun, as a person says it: "1 component", "5 components", "2 classes".
#include <string>
#include <string_view>

namespace cli {

inline std::string Counted(long long count, std::string_view one, std::string_view many = {}) {
  std::string noun(count == 1 ? one : many);
  if (noun.empty()) noun = std::string(one) + "s";
  return std::to_string(count) + " " + noun;
}

}  // namespace cli
