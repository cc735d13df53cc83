#pragma once
// What a person meant: the names nearest to a mistyped one, for a refusal that says what there is.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// How many single-character edits turn one text into the other.
size_t EditDistance(std::string_view a, std::string_view b);

// Up to `count` of `offered`, the nearest to `typed` first (ties in their order), each compared as
// `asRead` reads it (as it is without one).
std::vector<std::string> Nearest(std::vector<std::string> offered, const std::string& typed, size_t count,
                                 const std::function<std::string(const std::string&)>& asRead = {});

}  // namespace ui
