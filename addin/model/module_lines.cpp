#include "addin/model/module_lines.h"

#include <algorithm>
#include <array>

#include "platform/ide/code_module.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace module_lines {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsNameChar(char c) {
  return c == '_' || vb::IsCharAlphaNumeric(c);
}

std::string_view Trimmed(std::string_view s) {
  size_t begin = 0, end = s.size();
  while (begin < end && IsBlank(s[begin])) ++begin;
  while (end > begin && IsBlank(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

// Takes the word off the front of s when it stands there whole (any case), and the blanks after it.
bool TakeWord(std::string_view& s, std::string_view word) {
  if (s.size() < word.size() || !vb::TextEquals(s.substr(0, word.size()), word)) return false;
  if (s.size() > word.size() && IsNameChar(s[word.size()])) return false;
  s.remove_prefix(word.size());
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return true;
}

// The name at the front of s: a letter, then letters, digits and "_"; "" when there is none.
std::string_view NameAt(std::string_view s) {
  if (s.empty() || !vb::IsCharAlpha(s.front())) return {};
  size_t end = 1;
  while (end < s.size() && IsNameChar(s[end])) ++end;
  return s.substr(0, end);
}

bool IsComment(std::string_view s) {
  if (s.empty()) return false;
  if (s.front() == '\'') return true;
  return s.size() >= 3 && vb::TextEquals(s.substr(0, 3), "Rem") && (s.size() == 3 || !IsNameChar(s[3]));
}

// Statement keywords that stand alone before a colon; a name before a colon is a label.
constexpr std::array<std::string_view, 12> kNotLabels = {
    "Close", "Do", "Else", "End", "Loop", "Next", "Randomize", "Reset", "Resume", "Return", "Stop", "Wend"};

// The label or line number in front of a statement, taken off s; false when there is none.
bool TakeLabel(std::string_view& s) {
  if (s.empty()) return false;
  size_t end = 0;
  if (s.front() >= '0' && s.front() <= '9') {
    while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
    if (end < s.size() && !IsBlank(s[end]) && s[end] != ':') return false;
    if (end < s.size() && s[end] == ':') ++end;
  } else {
    const std::string_view name = NameAt(s);
    end = name.size();
    if (end == 0 || end >= s.size() || s[end] != ':' || (end + 1 < s.size() && s[end + 1] == '='))
      return false;
    if (std::any_of(kNotLabels.begin(), kNotLabels.end(),
                    [&](std::string_view w) { return vb::TextEquals(w, name); }))
      return false;
    ++end;
  }
  s = Trimmed(s.substr(end));
  return true;
}

bool IsOption(std::string_view s) {
  static constexpr std::array<std::string_view, 15> kWords = {
      "Option", "DefBool", "DefByte", "DefInt",  "DefLng", "DefLngLng", "DefLngPtr", "DefCur",
      "DefSng", "DefDbl",  "DefDec",  "DefDate", "DefStr", "DefObj",    "DefVar"};
  return std::any_of(kWords.begin(), kWords.end(), [&](std::string_view w) {
    std::string_view rest = s;
    return TakeWord(rest, w);
  });
}

// 1 for a Type block's first line, 2 for an Enum's, 0 otherwise.
int BlockStartOf(std::string_view s) {
  if (!TakeWord(s, "Public")) TakeWord(s, "Private");
  const int block = TakeWord(s, "Type") ? 1 : TakeWord(s, "Enum") ? 2 : 0;
  return block && !NameAt(s).empty() ? block : 0;
}

bool IsEndOf(std::string_view s, std::string_view word) {
  if (!TakeWord(s, "End") || !TakeWord(s, word)) return false;
  return s.empty() || s.front() == ':' || s.front() == '\'';
}

bool IsProcEnd(std::string_view s) {
  return IsEndOf(s, "Sub") || IsEndOf(s, "Function") || IsEndOf(s, "Property");
}

// The header after its kind word: the name that follows, "" when the statement is no header.
std::string_view HeaderParts(std::string_view s, std::string_view& kind) {
  kind = {};
  if (!TakeWord(s, "Public") && !TakeWord(s, "Private")) TakeWord(s, "Friend");
  TakeWord(s, "Static");
  if (TakeWord(s, "Sub")) {
    kind = "Sub";
  } else if (TakeWord(s, "Function")) {
    kind = "Function";
  } else if (TakeWord(s, "Property") && (TakeWord(s, "Get") || TakeWord(s, "Let") || TakeWord(s, "Set"))) {
    kind = "Property";
  } else {
    return {};
  }
  const std::string_view name = NameAt(s);
  // "sUB As Long" is a member named Sub, not a procedure named As.
  if (name.empty() || vb::TextEquals(name, "As")) kind = {};
  return kind.empty() ? std::string_view() : name;
}

// A physical line without its " _", trimmed.
std::string_view WithoutContinuation(std::string_view line) {
  std::string_view s = Trimmed(line);
  if (IsContinued(s)) s = Trimmed(s.substr(0, s.size() - 1));
  return s;
}

}  // namespace

bool IsContinued(std::string_view line) {
  size_t end = line.size();
  while (end > 0 && IsBlank(line[end - 1])) --end;
  if (end == 0 || line[end - 1] != '_') return false;
  return end == 1 || IsBlank(line[end - 2]);
}

bool StartsWithWords(std::string_view text, std::initializer_list<std::string_view> words) {
  text = Trimmed(text);
  for (std::string_view word : words)
    if (!TakeWord(text, word)) return false;
  return true;
}

std::string_view HeaderKind(std::string_view statement) {
  std::string_view kind;
  HeaderParts(Trimmed(statement), kind);
  return kind;
}

std::string HeaderName(std::string_view statement) {
  std::string_view kind;
  return std::string(HeaderParts(Trimmed(statement), kind));
}

std::string_view LabelAt(std::string_view statement) {
  const std::string_view s = Trimmed(statement);
  std::string_view rest = s;
  if (!TakeLabel(rest)) return {};
  size_t end = 0;
  while (end < s.size() && IsNameChar(s[end])) ++end;
  return s.substr(0, end);
}

Lines::Lines(std::string text) : text_(std::move(text)) {
  if (!text_.empty()) {
    size_t start = 0;
    for (size_t at = text_.find("\r\n"); at != std::string::npos; at = text_.find("\r\n", start)) {
      lines_.emplace_back(text_.data() + start, at - start);
      start = at + 2;
    }
    lines_.emplace_back(text_.data() + start, text_.size() - start);
  }
  Read();
}

Lines Lines::Of(const ide::CodeModule& module) {
  const int32_t count = module.CountOfLines();
  return Lines(count > 0 ? module.Lines(1, count) : std::string());
}

int32_t BelowIn(const ide::CodeModule& module, int32_t line) {
  if (line >= 1 && line <= module.CountOfLines()) {
    ide::vbext_ProcKind kind = ide::vbext_pk_Proc;
    const std::string name = module.ProcOfLine(line, kind);
    if (!name.empty()) {
      const int32_t header = module.ProcBodyLine(name, kind);
      const int32_t end = module.ProcStartLine(name, kind) + module.ProcCountLines(name, kind) - 1;
      if (header <= line && line <= end) {
        const Lines procedure(module.Lines(header, end - header + 1));
        // Read from its header, the procedure's lines are what they are in the module's reading.
        if (procedure.KindOf(1) == Kind::ProcHeader && procedure.StartsStatement(1))
          return header - 1 + procedure.Below(line - header + 1);
      }
    }
  }
  return Lines::Of(module).Below(line);
}

const Lines::Info& Lines::At(int32_t line) const {
  if (line < 1 || line > Count()) vb::Raise(vb::errSubscript);
  return info_[static_cast<size_t>(line - 1)];
}

std::string_view Lines::Text(int32_t line) const {
  At(line);
  return lines_[static_cast<size_t>(line - 1)];
}

void Lines::Read() {
  info_.assign(lines_.size(), Info{});
  int block = 0;  // 1 inside a Type, 2 inside an Enum
  bool inProc = false;
  int32_t depth = 0;
  std::string joined;
  int32_t first = 1;
  for (int32_t n = 1; n <= Count(); ++n) {
    const std::string_view line = lines_[static_cast<size_t>(n - 1)];
    if (IsContinued(line)) continue;
    // A whole statement, lines first to n: read it once.
    std::string_view s;
    if (first == n) {
      s = Trimmed(line);
    } else {
      joined.clear();
      for (int32_t i = first; i <= n; ++i) {
        if (i > first) joined += ' ';
        joined += WithoutContinuation(lines_[static_cast<size_t>(i - 1)]);
      }
      s = joined;
    }
    Info info;
    info.first = first;
    info.last = n;
    info.depth = static_cast<uint16_t>(std::clamp(depth, 0, 0xFFFF));
    const bool bodyBefore = inProc;
    if (s.empty()) {
      info.kind = Kind::Blank;
    } else if (IsComment(s)) {
      info.kind = Kind::Comment;
    } else if (s.front() == '#') {
      info.kind = Kind::Directive;
      std::string_view d = Trimmed(s.substr(1));
      if (TakeWord(d, "If")) {
        ++depth;
      } else if (TakeWord(d, "End")) {
        depth = std::max(0, depth - 1);
      }
    } else {
      info.label = TakeLabel(s);
      info.labelOnly = info.label && (s.empty() || IsComment(s));
      std::string_view kind;
      if (block) {
        if (IsEndOf(s, block == 1 ? "Type" : "Enum")) {
          info.kind = Kind::BlockEnd;
          block = 0;
        } else {
          info.kind = Kind::BlockMember;
        }
      } else if (inProc && IsProcEnd(s)) {
        info.kind = Kind::ProcEnd;
        inProc = false;
      } else if (!HeaderParts(s, kind).empty()) {
        // A header inside an unclosed procedure closes it, as the code window reads it.
        info.kind = Kind::ProcHeader;
        inProc = true;
      } else if (inProc) {
        info.kind = Kind::Statement;
      } else if (IsOption(s)) {
        info.kind = Kind::Option;
      } else if (const int start = BlockStartOf(s)) {
        info.kind = Kind::BlockStart;
        block = start;
      } else {
        info.kind = Kind::Declaration;
      }
    }
    const bool header = info.kind == Kind::ProcHeader, end = info.kind == Kind::ProcEnd;
    info.inBody = bodyBefore && !header && !end;
    info.inBlock = info.kind == Kind::BlockMember ||
                   (block != 0 && info.kind != Kind::BlockStart && info.kind != Kind::BlockEnd);
    for (int32_t i = first; i <= n; ++i) info_[static_cast<size_t>(i - 1)] = info;
    first = n + 1;
  }
  // A statement still continued at the end runs to the last line.
  if (first <= Count()) {
    Info info;
    info.first = first;
    info.last = Count();
    info.kind = inProc ? Kind::Statement : block ? Kind::BlockMember : Kind::Declaration;
    info.inBody = inProc;
    info.inBlock = block != 0;
    info.depth = static_cast<uint16_t>(std::clamp(depth, 0, 0xFFFF));
    for (int32_t i = first; i <= Count(); ++i) info_[static_cast<size_t>(i - 1)] = info;
  }
  MarkOpening();
}

void Lines::MarkOpening() {
  // The module's first lines that hold only comments, blank lines, Option and Def lines.
  int32_t end = 0;
  while (end < Count()) {
    const Info& next = info_[static_cast<size_t>(end)];
    if (next.depth != 0 ||
        (next.kind != Kind::Blank && next.kind != Kind::Comment && next.kind != Kind::Option))
      break;
    end = next.last;
  }
  // Comments right above the first procedure's header belong to it, unless they are all the module
  // opens with (a module header written just before the procedure).
  if (end < Count() && info_[static_cast<size_t>(end)].kind == Kind::ProcHeader) {
    int32_t run = end;
    while (run >= 1 && info_[static_cast<size_t>(run - 1)].kind == Kind::Comment) run = First(run) - 1;
    bool before = false;
    for (int32_t i = 1; i <= run && !before; ++i)
      before = info_[static_cast<size_t>(i - 1)].kind != Kind::Blank;
    if (before && run < end) end = run;
  }
  for (int32_t i = 1; i <= end; ++i) {
    Info& info = info_[static_cast<size_t>(i - 1)];
    info.opening = info.kind == Kind::Blank || info.kind == Kind::Comment;
  }
}

std::string Lines::Statement(int32_t line) const {
  const Info& info = At(line);
  std::string joined;
  for (int32_t i = info.first; i <= info.last; ++i) {
    if (i > info.first) joined += ' ';
    joined += WithoutContinuation(lines_[static_cast<size_t>(i - 1)]);
  }
  std::string_view s = Trimmed(joined);
  if (info.label) TakeLabel(s);
  return std::string(s);
}

int32_t Lines::NextStatement(int32_t line) const {
  for (int32_t n = line + 1; n <= Count(); n = Last(n) + 1) {
    const Kind kind = KindOf(n);
    if (kind != Kind::Blank && kind != Kind::Comment) return n;
  }
  return 0;
}

int32_t Lines::Below(int32_t line) const {
  if (line > Count()) return line;
  // Below a procedure's End line would be outside the procedure.
  if (KindOf(line) == Kind::ProcEnd) return First(line);
  const int32_t last = Last(line);
  if (KindOf(line) == Kind::Statement && StartsWithWords(Statement(line), {"Select", "Case"})) {
    const int32_t next = NextStatement(last);
    if (next && KindOf(next) == Kind::Statement) {
      const std::string statement = Statement(next);
      if (StartsWithWords(statement, {"Case"}) || StartsWithWords(statement, {"End", "Select"}))
        return Last(next) + 1;
    }
  }
  return last + 1;
}

int32_t Lines::DeclarationSlot() const {
  int32_t slot = 1;
  for (int32_t n = 1; n <= Count(); n = Last(n) + 1) {
    const Info& info = At(n);
    if (info.kind == Kind::ProcHeader) break;
    if ((info.opening && info.kind == Kind::Comment) || info.kind == Kind::Option) slot = info.last + 1;
  }
  // Never inside a statement, a Type or Enum block, a procedure or an #If.
  while (slot <= Count()) {
    const Info& info = At(slot);
    if (info.first == slot && info.depth == 0 && !info.inBlock && !info.inBody &&
        info.kind != Kind::BlockEnd && info.kind != Kind::ProcEnd)
      break;
    ++slot;
  }
  return slot;
}

}  // namespace module_lines
