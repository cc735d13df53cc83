#include "platform/ide/member_attributes.h"

#include <map>
#include <unordered_map>

#include "platform/vb/code_statements.h"
#include "platform/vb/code_text.h"
#include "platform/vb/text.h"

namespace ide {

void MemberAttributeList::Inserted(int32_t at, int32_t count) {
  for (auto& g : groups_)
    if (g.anchor >= at) g.anchor += count;
}

void MemberAttributeList::Erased(int32_t at, int32_t count) {
  for (auto& g : groups_) {
    if (g.anchor >= at + count)
      g.anchor -= count;
    else if (g.anchor >= at)
      g.anchor = -1;
  }
}

void MemberAttributeList::Replaced(int32_t at, int32_t count) {
  for (auto& g : groups_) {
    if (g.anchor > at)
      g.anchor += count - 1;
    else if (g.anchor == at)
      g.anchor = at + count - 1;
  }
}

namespace {

// The statement that ends on line `last`, joined from its continued lines; "" when `last` continues.
std::string StatementEndingAt(const LineStore& code, int32_t last) {
  if (vb::IsContinued(code[last])) return {};
  int32_t first = last;
  while (first > 0 && vb::IsContinued(code[first - 1])) --first;
  std::string statement;
  for (int32_t i = first; i <= last; ++i) statement += code[i];
  return statement;
}

// The member a declaration statement declares (a procedure, a variable, an event, a constant), or "".
std::string DeclaredMember(std::string_view statement) {
  if (const vb::Header header = vb::HeaderOf(statement)) return std::string(header.name);
  std::string_view s = vb::TrimBlanks(statement);
  bool scoped = false;
  for (std::string_view word : {"Public", "Private", "Friend", "Global", "Dim", "Static"})
    if (vb::TakeWord(s, word)) scoped = true;
  if (vb::TakeWord(s, "Event") || vb::TakeWord(s, "Const") || vb::TakeWord(s, "WithEvents")) scoped = true;
  if (vb::TakeWord(s, "Declare")) {
    if (!vb::TakeWord(s, "Sub")) vb::TakeWord(s, "Function");
    scoped = true;
  }
  if (!scoped) return {};
  return std::string(vb::DeclaredNameAt(s));
}

// Whether a statement names the member as a word: "Public x As Long, y As Long" declares y too.
bool Names(std::string_view statement, std::string_view member) {
  for (int32_t at = vb::InStr(statement, member, vb::vbTextCompare); at > 0;
       at = vb::InStr(at + 1, statement, member, vb::vbTextCompare)) {
    size_t begin = static_cast<size_t>(at) - 1;
    size_t end = begin + member.size();
    if ((begin == 0 || !vb::IsNameChar(statement[begin - 1])) &&
        (end >= statement.size() || !vb::IsNameChar(statement[end])))
      return true;
  }
  return false;
}

}  // namespace

void MemberAttributeList::Merge(const LineStore& code,
                                const std::function<void(std::string_view, LineEnd)>& out) const {
  // Where each group goes: after its own line when that line still names its member, else after the
  // first declaration of the member, else where its line is; a group whose member and line are both
  // gone is dropped with them.
  std::map<int32_t, std::vector<const MemberAttributes*>> after;
  std::vector<const MemberAttributes*> homeless;
  for (const auto& g : groups_) {
    if (g.anchor >= 0 && g.anchor < code.Count() &&
        (g.member.empty() || Names(StatementEndingAt(code, g.anchor), g.member)))
      after[g.anchor].push_back(&g);
    else if (!g.member.empty())
      homeless.push_back(&g);
  }
  if (!homeless.empty()) {
    std::unordered_map<std::string, int32_t>
        declared;  // member (folded) -> last line of its first declaration
    std::string statement;
    code.ForEach([&](int32_t i, std::string_view line) {
      statement += line;
      if (vb::IsContinued(line)) return;
      std::string member = DeclaredMember(statement);
      if (!member.empty()) declared.emplace(vb::LCase(member), i);
      statement.clear();
    });
    for (const auto* g : homeless) {
      auto it = declared.find(vb::LCase(g->member));
      if (it != declared.end())
        after[it->second].push_back(g);
      else if (g->anchor >= 0 && g->anchor < code.Count())
        after[g->anchor].push_back(g);
    }
  }
  auto next = after.begin();
  code.ForEach([&](int32_t i, std::string_view line, LineEnd end) {
    out(line, end);
    if (next != after.end() && next->first == i) {
      for (const auto* g : next->second)
        for (const auto& attribute : g->lines) out(attribute, LineEnd::kFile);
      ++next;
    }
  });
}

}  // namespace ide
