#pragma once
// A component's code as the code window shows it: lines numbered from 1, without the file's header,
// its module attributes or its hidden member attributes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ide/code_lines.h"
#include "platform/ide/enums.h"
#include "platform/ide/fwd.h"
#include "platform/ide/line_store.h"
#include "platform/ide/member_attributes.h"
#include "platform/ide/proc_index.h"

namespace ide {

class CodeModule : public std::enable_shared_from_this<CodeModule> {
 public:
  explicit CodeModule(std::weak_ptr<VBComponent> parent) : parent_(std::move(parent)) {}

  std::string Name() const;
  void SetName(std::string_view name);
  std::shared_ptr<VBComponent> Parent() const { return parent_.lock(); }
  std::shared_ptr<ide::VBE> VBE() const;
  // The module's code pane, opened on first use.
  std::shared_ptr<ide::CodePane> CodePane();
  // The pane when it is open, without opening it.
  std::shared_ptr<ide::CodePane> OpenPane() const { return pane_; }

  // Lines(start, count): joined with CR LF, no line break after the last; clamped at the end.
  std::string Lines(int32_t startLine, int32_t count) const;
  // The same lines, range and errors as Lines, each a view of the module's own line: for a reader that
  // looks at many lines and keeps none. The view holds until the module next changes.
  CodeLines LinesView(int32_t startLine, int32_t count) const;
  int32_t CountOfLines() const;
  int32_t CountOfDeclarationLines() const;
  // Text is split at CR LF, CR and LF; a text ending in a line break gives an empty last line.
  void InsertLines(int32_t line, std::string_view text);
  void DeleteLines(int32_t startLine, int32_t count = 1);
  void ReplaceLine(int32_t line, std::string_view text);
  // Before the first procedure, or at the end when there is none.
  void AddFromString(std::string_view text);
  void AddFromFile(std::string_view fileName);

  // Searches from (startLine, startColumn) to (endLine, endColumn); -1 (or 0) for the end line or
  // column means the module's last line or the line's end. On a match the four arguments are set to
  // it, the end column one past its last character; otherwise they are left as they were.
  bool Find(std::string_view target, int32_t& startLine, int32_t& startColumn, int32_t& endLine,
            int32_t& endColumn, bool wholeWord = false, bool matchCase = false,
            bool patternSearch = false) const;

  std::string ProcOfLine(int32_t line, vbext_ProcKind& kind) const;
  int32_t ProcStartLine(std::string_view procName, vbext_ProcKind kind) const;
  int32_t ProcBodyLine(std::string_view procName, vbext_ProcKind kind) const;
  int32_t ProcCountLines(std::string_view procName, vbext_ProcKind kind) const;
  // Creates Private Sub Object_Event(...) at the end and returns its header line; an existing one's
  // header line is returned as it is.
  int32_t CreateEventProc(std::string_view eventName, std::string_view objectName);

  // For the component's reader and writer: the code as read (ranges of the file's text) with its
  // procedures indexed when the reader did, and the lines written with the hidden member attributes
  // put back.
  void Load(LineStore lines, std::vector<MemberAttributes> attributes, std::optional<ProcIndex> index);
  void WriteLines(LineWriter& out) const;
  std::vector<std::string> SavedLines() const;
  const LineStore& Store() const noexcept { return lines_; }
  // A stamp that changes with every edit and load and that no other module ever has: a reader that
  // saw this module at this stamp has seen its code as it is.
  uint64_t Revision() const noexcept { return revision_; }

 private:
  std::string Subject() const;
  // The call's fault point, the module named only when a fault is armed: reads come by the thousand.
  void FaultPoint(std::string_view call) const;
  const ProcIndex& Index() const;
  const ProcInfo& Proc(std::string_view procName, vbext_ProcKind kind) const;
  void Insert(int32_t index, const std::vector<std::string_view>& lines);
  void Changed();

  std::weak_ptr<VBComponent> parent_;
  std::shared_ptr<ide::CodePane> pane_;
  LineStore lines_;
  MemberAttributeList attributes_;
  mutable ProcIndex index_;
  mutable bool indexStale_ = true;
  uint64_t revision_ = NewRevision();

  static uint64_t NewRevision();
};

// Splits text into lines at CR LF, CR and LF; the lines are views of the text.
std::vector<std::string_view> SplitCodeLines(std::string_view text);

}  // namespace ide
