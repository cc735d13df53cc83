/*
 * Keeps a module's text as a line store, with hidden member attributes, a procedure index and an
 * optional pane that follow it. An edit checks its arguments, changes the store, then tells the
 * attributes and, where line numbers shift, the pane; Changed comes last, marking the index stale,
 * taking a new stamp and flagging the component dirty. Procedure queries go through Index, which
 * rebuilds only when stale. Callers count lines from 1, the store and the attributes from 0, hence
 * the many "- 1".
 */
#include "platform/ide/code_module.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/find.h"
#include "platform/ide/module_file.h"
#include "platform/ide/project_io.h"
#include "platform/ide/vbe.h"
#include "platform/vb/error.h"
#include "platform/vb/faults.h"

namespace ide {

// There is at least one line in the result, so an empty text gives one empty line. "a\r\nb\r"
// gives "a", "b" and "": the CR at 1 is followed by LF, so the next line starts at 3; the CR at 4
// stands alone and leaves an empty rest.
std::vector<std::string_view> SplitCodeLines(std::string_view text) {
  std::vector<std::string_view> lines;
  // Each break found with memchr: a person's keys put a line back through here at every keystroke, and
  // a line can be long.
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  auto next = [end](const char* from, char c) {
    const void* at = from < end ? std::memchr(from, c, static_cast<size_t>(end - from)) : nullptr;
    return at ? static_cast<const char*>(at) : end;
  };
  const char* start = begin;
  const char* cr = next(start, '\r');
  const char* lf = next(start, '\n');
  while (cr != end || lf != end) {
    const char* at = std::min(cr, lf);
    lines.emplace_back(start, static_cast<size_t>(at - start));
    start = at + (at == cr && at + 1 < end && at[1] == '\n' ? 2 : 1);
    // Only a position already passed is searched for again. A text without any CR is therefore
    // scanned for it once, not once per line.
    if (cr < start) cr = next(start, '\r');
    if (lf < start) lf = next(start, '\n');
  }
  lines.emplace_back(start, static_cast<size_t>(end - start));
  return lines;
}

std::string CodeModule::Subject() const {
  auto parent = parent_.lock();
  return parent ? parent->Name() : std::string();
}

void CodeModule::FaultPoint(std::string_view call) const {
  if (vb::FaultsArmed()) vb::FaultPoint(call, Subject());
}

std::string CodeModule::Name() const {
  return Subject();
}

void CodeModule::SetName(std::string_view name) {
  auto parent = parent_.lock();
  if (!parent) vb::Raise(vb::errObjectNotSet);
  parent->SetName(name);
}

std::shared_ptr<VBE> CodeModule::VBE() const {
  auto parent = parent_.lock();
  return parent ? parent->VBE() : nullptr;
}

std::shared_ptr<CodePane> CodeModule::CodePane() {
  FaultPoint("ide.CodeModule.CodePane");
  if (!pane_) {
    // The pane gets a weak reference because the module owns the pane; two shared ones would keep
    // both alive for good. The module itself must be held by a shared_ptr, or weak_from_this gives
    // an empty reference.
    pane_ = std::make_shared<ide::CodePane>(weak_from_this());
    if (auto vbe = VBE()) vbe->CodePanes()->Attach(pane_);
  }
  return pane_;
}

// Const callers may trigger the rebuild, which is why the index and its flag are mutable. A
// reference got from here describes the text before an edit, so take what is needed from it before
// changing lines.
const ProcIndex& CodeModule::Index() const {
  if (indexStale_) {
    index_.Build(lines_);
    indexStale_ = false;
  }
  return index_;
}

// One counter serves all modules, so two of them can't share a stamp, and a view made before a
// Load is noticed as stale just as after an edit.
uint64_t CodeModule::NewRevision() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

void CodeModule::Changed() {
  indexStale_ = true;
  revision_ = NewRevision();
  if (auto parent = parent_.lock()) parent->SetIsDirty(true);
}

// Unlike Changed, this leaves the component's dirty flag alone: code just read is not an edit.
// Without an index from the reader, the first procedure query builds one.
void CodeModule::Load(LineStore lines, std::vector<MemberAttributes> attributes,
                      std::optional<ProcIndex> index) {
  lines_ = std::move(lines);
  attributes_.Assign(std::move(attributes));
  indexStale_ = !index;
  if (index) index_ = std::move(*index);
  revision_ = NewRevision();
}

void CodeModule::WriteLines(LineWriter& out) const {
  attributes_.Merge(lines_, [&](std::string_view line, LineEnd end) { out.Add(line, end); });
}

std::vector<std::string> CodeModule::SavedLines() const {
  std::vector<std::string> lines;
  // The same merge as WriteLines, with the line ends dropped and each line copied, so the result
  // stays good after later edits.
  attributes_.Merge(lines_, [&](std::string_view line, LineEnd) { lines.emplace_back(line); });
  return lines;
}

CodeLines CodeModule::LinesView(int32_t startLine, int32_t count) const {
  FaultPoint("ide.CodeModule.Lines");
  if (count < 0) vb::Raise(vb::errInvalidCall);
  // A count of 0 gives an empty view before startLine is looked at, so even a start outside the
  // module raises nothing here.
  if (count == 0) return {};
  if (startLine < 1 || startLine > lines_.Count()) vb::Raise(vb::errSubscript);
  // The view points at this module's store and stamp, so it must not outlive the module. With 10
  // lines, start 8 and count 5 give min(10 - 8 + 1, 5) = 3 lines.
  return CodeLines(lines_, revision_, startLine, std::min(lines_.Count() - startLine + 1, count));
}

std::string CodeModule::Lines(int32_t startLine, int32_t count) const {
  const CodeLines lines = LinesView(startLine, count);
  // One line, the read most often asked for, is a copy of it; more are joined into a text sized once.
  if (lines.Count() == 1) return std::string(lines[startLine]);
  std::string text;
  text.reserve(lines.Length());
  lines.ForEach([&](int32_t line, std::string_view line_text) {
    if (line > startLine) text += "\r\n";
    text += line_text;
  });
  return text;
}

int32_t CodeModule::CountOfLines() const {
  FaultPoint("ide.CodeModule.CountOfLines");
  return lines_.Count();
}

int32_t CodeModule::CountOfDeclarationLines() const {
  FaultPoint("ide.CodeModule.CountOfDeclarationLines");
  return Index().DeclarationLines();
}

// The index counts from 0 and is the number of lines that stay above the new ones; the pane is
// told the 1-based number of the first new line.
void CodeModule::Insert(int32_t index, const std::vector<std::string_view>& lines) {
  int32_t count = static_cast<int32_t>(lines.size());
  lines_.Insert(index, lines);
  attributes_.Inserted(index, count);
  if (pane_) pane_->LinesInserted(index + 1, count);
  Changed();
}

void CodeModule::InsertLines(int32_t line, std::string_view text) {
  FaultPoint("ide.CodeModule.InsertLines");
  if (line < 1) vb::Raise(vb::errSubscript);
  Insert(std::min(line, lines_.Count() + 1) - 1, SplitCodeLines(text));
}

void CodeModule::DeleteLines(int32_t startLine, int32_t count) {
  FaultPoint("ide.CodeModule.DeleteLines");
  if (startLine < 1 || startLine > lines_.Count()) vb::Raise(vb::errSubscript);
  // A range running past the end is an error here, not clamped as in Lines: with 10 lines, start 8
  // and count 4 reach 11 and raise. Both checks come before the first change, so a refused call
  // leaves the module as it was.
  if (count < 0 || startLine + count - 1 > lines_.Count()) vb::Raise(vb::errInvalidCall);
  // Nothing is deleted, so the stamp stays and views already handed out remain usable.
  if (count == 0) return;
  lines_.Erase(startLine - 1, count);
  attributes_.Erased(startLine - 1, count);
  if (pane_) pane_->LinesDeleted(startLine, count);
  Changed();
}

void CodeModule::ReplaceLine(int32_t line, std::string_view text) {
  FaultPoint("ide.CodeModule.ReplaceLine");
  if (line < 1 || line > lines_.Count()) vb::Raise(vb::errSubscript);
  // A line for a line, what a writer that goes line by line gives: nothing to split.
  if (text.find_first_of("\r\n") == std::string_view::npos) {
    lines_.Set(line - 1, text);
    attributes_.Replaced(line - 1, 1);
    Changed();
    return;
  }
  auto lines = SplitCodeLines(text);
  int32_t count = static_cast<int32_t>(lines.size());
  lines_.Set(line - 1, lines.front());
  if (count > 1) lines_.Insert(line, std::vector<std::string_view>(lines.begin() + 1, lines.end()));
  attributes_.Replaced(line - 1, count);
  if (pane_ && count > 1) pane_->LinesInserted(line + 1, count - 1);
  Changed();
}

void CodeModule::AddFromString(std::string_view text) {
  FaultPoint("ide.CodeModule.AddFromString");
  const auto& index = Index();
  int32_t at = index.Procs().empty() ? lines_.Count() : index.DeclarationLines();
  Insert(at, SplitCodeLines(text));
}

void CodeModule::AddFromFile(std::string_view fileName) {
  FaultPoint("ide.CodeModule.AddFromFile");
  std::string bytes = ReadProjectFile(fileName);
  // A module file brings its code without its header and attributes.
  std::vector<std::string> lines = CodeOfFile(bytes, fileName);
  const auto& index = Index();
  int32_t at = index.Procs().empty() ? lines_.Count() : index.DeclarationLines();
  Insert(at, std::vector<std::string_view>(lines.begin(), lines.end()));
}

bool CodeModule::Find(std::string_view target, int32_t& startLine, int32_t& startColumn, int32_t& endLine,
                      int32_t& endColumn, bool wholeWord, bool matchCase, bool patternSearch) const {
  FaultPoint("ide.CodeModule.Find");
  FindOptions options{wholeWord, matchCase, patternSearch};
  auto match = FindInLines(lines_, target, startLine, startColumn, endLine, endColumn, options);
  if (!match) return false;
  // A match lies within one line. Column 5 with length 3 gives the end column 8.
  startLine = endLine = match->line;
  startColumn = match->column;
  endColumn = match->column + match->length;
  return true;
}

std::string CodeModule::ProcOfLine(int32_t line, vbext_ProcKind& kind) const {
  FaultPoint("ide.CodeModule.ProcOfLine");
  if (line < 1) vb::Raise(vb::errSubscript);
  const ProcInfo* proc = Index().OfLine(line);
  // A line outside any procedure is no error: it gives an empty name and the kind vbext_pk_Proc.
  kind = proc ? proc->kind : vbext_pk_Proc;
  return proc ? proc->name : std::string();
}

// Turns a failed lookup into an error for the three queries below. The reference points into the
// index, so it is good only until the next rebuild.
const ProcInfo& CodeModule::Proc(std::string_view procName, vbext_ProcKind kind) const {
  const ProcInfo* proc = Index().Find(procName, kind);
  if (!proc) vb::Raise(vb::errSubNotDefined);
  return *proc;
}

int32_t CodeModule::ProcStartLine(std::string_view procName, vbext_ProcKind kind) const {
  FaultPoint("ide.CodeModule.ProcStartLine");
  return Proc(procName, kind).start;
}

int32_t CodeModule::ProcBodyLine(std::string_view procName, vbext_ProcKind kind) const {
  FaultPoint("ide.CodeModule.ProcBodyLine");
  return Proc(procName, kind).body;
}

int32_t CodeModule::ProcCountLines(std::string_view procName, vbext_ProcKind kind) const {
  FaultPoint("ide.CodeModule.ProcCountLines");
  return Proc(procName, kind).count;
}

int32_t CodeModule::CreateEventProc(std::string_view eventName, std::string_view objectName) {
  FaultPoint("ide.CodeModule.CreateEventProc");
  auto parent = parent_.lock();
  if (!parent) vb::Raise(vb::errObjectNotSet);
  std::string params = parent->EventParameters(objectName, eventName);  // raises for an unknown event
  std::string procName = std::string(objectName) + "_" + std::string(eventName);
  if (const ProcInfo* existing = Index().Find(procName, vbext_pk_Proc)) return existing->body;
  std::vector<std::string> lines;
  int32_t count = lines_.Count();
  // A blank line is put in only when the last line holds more than blanks and tabs, so the
  // procedure stands apart without doubling an empty line.
  if (count > 0 && lines_[count - 1].find_first_not_of(" \t") != std::string::npos) lines.emplace_back();
  // Worked out after the optional blank line and before the header is added: 10 lines with a
  // non-blank last one give 10 + 1 + 1 = 12.
  int32_t header = count + static_cast<int32_t>(lines.size()) + 1;
  lines.push_back("Private Sub " + procName + "(" + params + ")");
  lines.emplace_back();
  lines.emplace_back("End Sub");
  Insert(count, std::vector<std::string_view>(lines.begin(), lines.end()));
  return header;
}

}  // namespace ide
