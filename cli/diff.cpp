#include "cli/diff.h"

#include <algorithm>

namespace cli {

namespace {

enum class Op { Keep, Remove, Add };

// Each step keeps its frontier for the walk back, so the work is bounded for texts that differ wholesale.
constexpr int kMaxEdits = 2000;

// Myers' O((N+M)D) shortest edit script: fast when the change is small, as a run's usually is.
std::vector<Op> EditScript(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size()), max = n + m;
  std::vector<int> v(2 * static_cast<size_t>(max) + 2, 0);
  std::vector<std::vector<int>> trace;
  auto at = [&](int k) -> int& { return v[static_cast<size_t>(k + max + 1)]; };
  for (int d = 0; d <= max; ++d) {
    if (d > kMaxEdits) {
      // Too different to be worth aligning: everything out, everything in.
      std::vector<Op> ops(a.size(), Op::Remove);
      ops.insert(ops.end(), b.size(), Op::Add);
      return ops;
    }
    trace.emplace_back(v.begin() + (max + 1 - d), v.begin() + (max + 2 + d));  // the frontier -d..d
    for (int k = -d; k <= d; k += 2) {
      int x = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
      int y = x - k;
      while (x < n && y < m && a[static_cast<size_t>(x)] == b[static_cast<size_t>(y)]) ++x, ++y;
      at(k) = x;
      if (x >= n && y >= m) {
        // Walk back through the saved rows to recover the script.
        std::vector<Op> ops;
        for (int dd = d; dd > 0; --dd) {
          const auto& row = trace[static_cast<size_t>(dd)];
          auto prev = [&](int kk) { return row[static_cast<size_t>(kk + dd)]; };
          int kk = x - y;
          int pk = (kk == -dd || (kk != dd && prev(kk - 1) < prev(kk + 1))) ? kk + 1 : kk - 1;
          int px = prev(pk), py = px - pk;
          while (x > px && y > py) ops.push_back(Op::Keep), --x, --y;
          ops.push_back(x == px ? Op::Add : Op::Remove);
          x = px;
          y = py;
        }
        while (x > 0 && y > 0) ops.push_back(Op::Keep), --x, --y;
        std::reverse(ops.begin(), ops.end());
        return ops;
      }
    }
  }
  return {};
}

}  // namespace

std::vector<std::string> DiffLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::string UnifiedDiff(const std::vector<std::string>& before, const std::vector<std::string>& after,
                        const std::string& name, int context) {
  std::vector<Op> ops = EditScript(before, after);
  if (std::all_of(ops.begin(), ops.end(), [](Op op) { return op == Op::Keep; })) return {};
  std::string out = "--- a/" + name + "\n+++ b/" + name + "\n";
  const size_t count = ops.size();
  size_t i = 0;
  size_t a = 0, b = 0;  // lines of before/after consumed up to ops[i]
  while (i < count) {
    if (ops[i] == Op::Keep) {
      ++i, ++a, ++b;
      continue;
    }
    // A hunk: `context` kept lines before the first change, and changes closer together than
    // twice the context joined, then `context` kept lines after the last.
    size_t back = 0;
    while (back < static_cast<size_t>(context) && back < i && ops[i - back - 1] == Op::Keep) ++back;
    size_t start = i - back, sa = a - back, sb = b - back;
    size_t last = i;  // the last change of the hunk
    for (size_t j = i + 1; j < count && j <= last + static_cast<size_t>(2 * context) + 1; ++j)
      if (ops[j] != Op::Keep) last = j;
    size_t end = std::min(count, last + 1 + static_cast<size_t>(context));
    std::string body;
    size_t la = 0, lb = 0, x = sa, y = sb;
    for (size_t j = start; j < end; ++j) {
      switch (ops[j]) {
        case Op::Keep: body += " " + before[x++] + "\n", ++y, ++la, ++lb; break;
        case Op::Remove: body += "-" + before[x++] + "\n", ++la; break;
        case Op::Add: body += "+" + after[y++] + "\n", ++lb; break;
      }
    }
    out += "@@ -" + std::to_string(la ? sa + 1 : sa) + "," + std::to_string(la) + " +" +
           std::to_string(lb ? sb + 1 : sb) + "," + std::to_string(lb) + " @@\n" + body;
    i = end;
    a = x;
    b = y;
  }
  return out;
}

}  // namespace cli
