#pragma once
// A unified diff of two texts, line by line, for showing what a run changed in a project.
#include <string>
#include <vector>

namespace cli {

// The lines of a text split at LF (a CR before it stays with the line).
std::vector<std::string> DiffLines(const std::string& text);

// "--- a/<name>" / "+++ b/<name>" and hunks with `context` lines around each change; "" when equal.
std::string UnifiedDiff(const std::vector<std::string>& before, const std::vector<std::string>& after,
                        const std::string& name, int context = 3);

}  // namespace cli
