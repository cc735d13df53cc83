#include "addin/model/module_lines.h"

#include <algorithm>
#include <array>

#include "platform/ide/code_module.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace module_lines {

bool IsNameChar(char c) {
  return c == '_' || vb::IsCharAlphaNumeric(c);
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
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

// Rem as the word that opens s.
bool IsRem(std::string_view s) {
  return s.size() >= 3 && vb::TextEquals(s.substr(0, 3), "Rem") && (s.size() == 3 || !IsNameChar(s[3]));
}

bool IsComment(std::string_view s) {
  return !s.empty() && (s.front() == '\'' || IsRem(s));
}

// Statement keywords that stand alone before a colon, and the words that open a declaration or a
// header, which no label is named; any other name before a colon is a label.
constexpr std::array<std::string_view, 24> kNotLabels = {
    "Close",  "Do",     "Else",  "End",     "Loop",   "Next",     "Randomize", "Reset",
    "Resume", "Return", "Stop",  "Wend",    "Public", "Private",  "Friend",    "Static",
    "Global", "Dim",    "Const", "Declare", "Sub",    "Function", "Property",  "Option"};

// The label or line number in front of a statement, taken off s; false when there is none.
bool TakeLabel(std::string_view& s) {
  if (s.empty()) return false;
  size_t end = 0;
  if (IsDigit(s.front())) {
    while (end < s.size() && IsDigit(s[end])) ++end;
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
  if (!BlockName(s, "Type").empty()) return 1;
  return BlockName(s, "Enum").empty() ? 0 : 2;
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
  // A name, or any text in brackets.
  std::string_view name = NameAt(s);
  if (!s.empty() && s.front() == '[') {
    const size_t close = s.find(']');
    name = close == std::string_view::npos ? std::string_view() : s.substr(1, close - 1);
  }
  // "sUB As Long" is a member named Sub, not a procedure named As.
  if (name.empty() || vb::TextEquals(name, "As")) kind = {};
  return kind.empty() ? std::string_view() : name;
}

enum class Directive { If, ElseIf, Else, EndIf, Other };

Directive DirectiveOf(std::string_view s) {
  s = Trimmed(s.substr(1));
  if (TakeWord(s, "If")) return Directive::If;
  if (TakeWord(s, "ElseIf")) return Directive::ElseIf;
  if (TakeWord(s, "Else")) return Directive::Else;
  if (TakeWord(s, "End") && TakeWord(s, "If")) return Directive::EndIf;
  return Directive::Other;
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

size_t CommentStart(std::string_view text) {
  // A Rem is a comment where a statement begins: at the line's start, past a line number, or after a
  // colon outside a literal; elsewhere only quotes, apostrophes and colons matter.
  auto remAt = [&](size_t at) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    const bool rem = at < text.size() && (text[at] | 0x20) == 'r' && IsRem(text.substr(at));
    return rem ? at : std::string_view::npos;
  };
  size_t number = 0;
  while (number < text.size() && IsDigit(text[number])) ++number;
  const bool numbered = number > 0 && (number == text.size() || IsBlank(text[number]) || text[number] == ':');
  if (const size_t rem = remAt(numbered ? number : 0); rem != std::string_view::npos) return rem;
  // Searched for first, each at once: most lines hold no literal and no colon.
  const size_t apostrophe = text.find('\''), quote = text.find('"'), colon = text.find(':');
  if (quote == std::string_view::npos && colon == std::string_view::npos)
    return apostrophe == std::string_view::npos ? text.size() : apostrophe;
  for (size_t i = std::min({apostrophe, quote, colon}); i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\'') return i;
    if (c == '"') {
      i = text.find('"', i + 1);
      if (i == std::string_view::npos) break;
    } else if (c == ':' && (i + 1 >= text.size() || text[i + 1] != '=')) {
      if (const size_t rem = remAt(i + 1); rem != std::string_view::npos) return rem;
    }
  }
  return text.size();
}

std::string_view WithoutComment(std::string_view text) {
  text = text.substr(0, CommentStart(text));
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool Joiner::Add(std::string_view line) {
  if (!pending_) {
    joined_.clear();
    single_ = {};
  }
  const bool continued = IsContinued(line);
  if (!pending_ && !continued) {
    single_ = Trimmed(line);
    return true;
  }
  // One blank between the pieces: a line that holds only its " _" adds none.
  const std::string_view piece = WithoutContinuation(line);
  if (!joined_.empty() && !piece.empty()) joined_ += ' ';
  joined_ += piece;
  pending_ = continued;
  return !continued;
}

std::string Joiner::Take() {
  std::string taken = joined_.empty() ? std::string(single_) : std::move(joined_);
  joined_.clear();
  single_ = {};
  return taken;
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

std::string_view BlockName(std::string_view statement, std::string_view keyword) {
  std::string_view s = Trimmed(statement);
  if (!TakeWord(s, "Public")) TakeWord(s, "Private");
  return TakeWord(s, keyword) ? NameAt(s) : std::string_view();
}

Lines::Lines(std::string text, int32_t first) : text_(std::move(text)), offset_(first - 1) {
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

Lines::Lines(Lines&& other) noexcept {
  *this = std::move(other);
}

Lines& Lines::operator=(Lines&& other) noexcept {
  // A short text moves by copy: its lines are views of the new one.
  const char* const old = other.text_.data();
  text_ = std::move(other.text_);
  offset_ = other.offset_;
  lines_ = std::move(other.lines_);
  for (std::string_view& line : lines_)
    line = std::string_view(text_.data() + (line.data() - old), line.size());
  info_ = std::move(other.info_);
  procedures_ = std::move(other.procedures_);
  return *this;
}

Lines Lines::Of(const ide::CodeModule& module) {
  const int32_t count = module.CountOfLines();
  return Lines(count > 0 ? module.Lines(1, count) : std::string());
}

Lines Lines::OfProcedure(const ide::CodeModule& module, int32_t line) {
  if (line >= 1 && line <= module.CountOfLines()) {
    ide::vbext_ProcKind kind = ide::vbext_pk_Proc;
    const std::string name = module.ProcOfLine(line, kind);
    if (!name.empty()) {
      const int32_t start = module.ProcStartLine(name, kind);
      const int32_t end = start + module.ProcCountLines(name, kind) - 1;
      if (start <= line && line <= end) {
        Lines procedure(module.Lines(start, end - start + 1), start);
        // Read from where the code window starts it, one procedure reads as in the module's reading,
        // unless an #If opened above it makes a later header one of its own (then it reads as two).
        const Procedure* read = procedure.ProcedureOf(line);
        if (read && procedure.procedures_.size() == 1 && read->header == module.ProcBodyLine(name, kind))
          return procedure;
      }
    }
  }
  return Of(module);
}

int32_t BelowIn(const ide::CodeModule& module, int32_t line) {
  return Lines::OfProcedure(module, line).Below(line);
}

bool StartsStatement(const ide::CodeModule& module, int32_t line) {
  return line >= 1 && line <= module.CountOfLines() && (line == 1 || !IsContinued(module.Lines(line - 1, 1)));
}

const Lines::Info& Lines::At(int32_t line) const {
  if (line <= offset_ || line > offset_ + Count()) vb::Raise(vb::errSubscript);
  return info_[static_cast<size_t>(line - offset_ - 1)];
}

std::string_view Lines::Text(int32_t line) const {
  At(line);
  return lines_[static_cast<size_t>(line - offset_ - 1)];
}

const Procedure* Lines::ProcedureOf(int32_t line) const {
  const int32_t index = At(line).procedure;
  return index < 0 ? nullptr : &procedures_[static_cast<size_t>(index)];
}

void Lines::Read() {
  info_.assign(lines_.size(), Info{});
  procedures_.clear();
  const int32_t count = Count();
  int block = 0;  // 1 inside a Type, 2 inside an Enum
  bool inProc = false;
  // The #If lines of the blocks open where a line begins. A procedure whose header stands in an #If
  // block, once that block reached #Else or #ElseIf, takes the headers of the other branches as its
  // own: one branch is compiled, and the body after #End If is theirs.
  std::vector<int32_t> ifs;
  int32_t procBlock = 0;
  bool procBranched = false;
  Joiner joiner;
  int32_t first = 1;
  auto procedure = [&]() -> Procedure& { return procedures_.back(); };
  auto mark = [&](Info info, int32_t from, int32_t to) {
    info.first = from + offset_;
    info.last = to + offset_;
    for (int32_t i = from; i <= to; ++i) info_[static_cast<size_t>(i - 1)] = info;
  };
  for (int32_t n = 1; n <= count; ++n) {
    if (!joiner.Add(lines_[static_cast<size_t>(n - 1)])) continue;
    // A whole statement, lines first to n: read it once.
    std::string_view s = joiner.Joined();
    Info info;
    info.depth = static_cast<uint16_t>(std::min<size_t>(ifs.size(), 0xFFFF));
    const bool bodyBefore = inProc;
    if (s.empty()) {
      info.kind = Kind::Blank;
    } else if (IsComment(s)) {
      info.kind = Kind::Comment;
    } else if (s.front() == '#') {
      info.kind = Kind::Directive;
      const bool headerBlock = inProc && procBlock != 0 && !ifs.empty() && ifs.back() == procBlock;
      switch (DirectiveOf(s)) {
        case Directive::If: ifs.push_back(n); break;
        case Directive::ElseIf:
        case Directive::Else:
          if (headerBlock) {
            procBranched = true;
            info.onHeader = true;
            procedure().headerStart = procBlock + offset_;
            procedure().headerEnd = n + offset_;
          }
          break;
        case Directive::EndIf:
          if (headerBlock) {
            if (procBranched) {
              info.onHeader = true;
              procedure().headerEnd = n + offset_;
            }
            procBlock = 0;
          }
          if (!ifs.empty()) ifs.pop_back();
          break;
        case Directive::Other: break;
      }
    } else if (block) {
      // A member, or the block's own End line; a block holds no labels.
      if (IsEndOf(s, block == 1 ? "Type" : "Enum")) {
        info.kind = Kind::BlockEnd;
        block = 0;
      } else {
        info.kind = Kind::BlockMember;
      }
    } else {
      info.label = TakeLabel(s);
      info.labelOnly = info.label && (s.empty() || IsComment(s));
      std::string_view kind;
      std::string_view name;
      if (inProc && IsProcEnd(s)) {
        info.kind = Kind::ProcEnd;
        inProc = false;
        procedure().end = procedure().last = n + offset_;
        procBlock = 0;
      } else if (!info.label && !(name = HeaderParts(s, kind)).empty()) {
        // A label or line number stands only in a body: "10 Sub A" opens no procedure.
        info.kind = Kind::ProcHeader;
        info.onHeader = true;
        if (inProc && procBranched && procBlock != 0) {
          procedure().headerEnd = n + offset_;  // another branch's header of the open procedure
        } else {
          // A header inside an unclosed procedure closes it, as the code window reads it.
          if (inProc) procedure().last = first - 1 + offset_;
          Procedure opened;
          opened.header = opened.headerStart = first + offset_;
          opened.headerEnd = n + offset_;
          opened.kind = kind;
          opened.name = std::string(name);
          procedures_.push_back(std::move(opened));
          inProc = true;
          procBlock = ifs.empty() ? 0 : ifs.back();
          procBranched = false;
        }
      } else if (inProc) {
        info.kind = Kind::Statement;
      } else if (IsOption(s)) {
        info.kind = Kind::Option;
      } else if (const int start = info.label ? 0 : BlockStartOf(s)) {
        info.kind = Kind::BlockStart;
        block = start;
      } else {
        info.kind = Kind::Declaration;
      }
    }
    info.inBody = bodyBefore && !info.onHeader && info.kind != Kind::ProcEnd;
    info.inBlock = info.kind == Kind::BlockMember ||
                   (block != 0 && info.kind != Kind::BlockStart && info.kind != Kind::BlockEnd);
    if (inProc || info.kind == Kind::ProcEnd) info.procedure = static_cast<int32_t>(procedures_.size()) - 1;
    mark(info, first, n);
    first = n + 1;
  }
  // A statement still continued at the end runs to the last line.
  if (first <= count) {
    Info info;
    info.kind = inProc ? Kind::Statement : block ? Kind::BlockMember : Kind::Declaration;
    info.inBody = inProc;
    info.inBlock = block != 0;
    info.depth = static_cast<uint16_t>(std::min<size_t>(ifs.size(), 0xFFFF));
    if (inProc) info.procedure = static_cast<int32_t>(procedures_.size()) - 1;
    mark(info, first, count);
  }
  if (inProc) procedure().last = count + offset_;
  MarkOpening();
}

void Lines::MarkOpening() {
  // The first lines that hold only comments, blank lines, Option and Def lines (indices from 0).
  const auto at = [&](int32_t i) -> const Info& { return info_[static_cast<size_t>(i)]; };
  int32_t end = 0;
  while (end < Count()) {
    const Info& next = at(end);
    if (next.depth != 0 ||
        (next.kind != Kind::Blank && next.kind != Kind::Comment && next.kind != Kind::Option))
      break;
    end = next.last - offset_;
  }
  // Comments right above the first procedure's header belong to it, unless they are all the module
  // opens with (a module header written just before the procedure).
  if (end < Count() && at(end).kind == Kind::ProcHeader) {
    int32_t run = end;
    while (run >= 1 && at(run - 1).kind == Kind::Comment) run = at(run - 1).first - offset_ - 1;
    bool before = false;
    for (int32_t i = 0; i < run && !before; ++i) before = at(i).kind != Kind::Blank;
    if (before && run < end) end = run;
  }
  for (int32_t i = 0; i < end; ++i) {
    Info& info = info_[static_cast<size_t>(i)];
    info.opening = info.kind == Kind::Blank || info.kind == Kind::Comment;
  }
}

std::string Lines::Statement(int32_t line) const {
  const Info& info = At(line);
  Joiner joiner;
  for (int32_t i = info.first; i <= info.last; ++i) joiner.Add(lines_[static_cast<size_t>(i - offset_ - 1)]);
  const std::string joined = joiner.Take();
  std::string_view s = joined;
  if (info.label) TakeLabel(s);
  return std::string(s);
}

int32_t Lines::NextStatement(int32_t line) const {
  for (int32_t n = line + 1; n <= LastLine(); n = Last(n) + 1) {
    const Kind kind = KindOf(n);
    if (kind != Kind::Blank && kind != Kind::Comment) return n;
  }
  return 0;
}

int32_t Lines::Below(int32_t line) const {
  if (line > LastLine()) return line;
  // Below a procedure's End line would be outside the procedure, and below a statement still going on
  // at the end of the lines, in it.
  if (KindOf(line) == Kind::ProcEnd || IsContinued(Text(Last(line)))) return First(line);
  // Below a header goes below all of it: never into an #If branch of it.
  if (OnHeader(line)) return ProcedureOf(line)->headerEnd + 1;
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
  int32_t slot = FirstLine();
  for (int32_t n = FirstLine(); n <= LastLine(); n = Last(n) + 1) {
    const Info& info = At(n);
    if (info.kind == Kind::ProcHeader) break;
    if ((info.opening && info.kind == Kind::Comment) || info.kind == Kind::Option) slot = info.last + 1;
  }
  // Never inside a statement, a Type or Enum block, a procedure (below its header's first line) or an
  // #If.
  while (slot <= LastLine()) {
    const Info& info = At(slot);
    const Procedure* procedure = ProcedureOf(slot);
    if (info.first == slot && info.depth == 0 && !info.inBlock && info.kind != Kind::BlockEnd &&
        !(procedure && slot > procedure->header))
      break;
    ++slot;
  }
  return slot;
}

}  // namespace module_lines
