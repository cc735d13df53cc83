#pragma once
// The Begin ... End block of a designer file: the form (or user control, page, document, designer)
// with its properties, its BeginProperty blocks and its controls, nested as the file nests them.
// Lines are kept as read; a property changed through the object model is rewritten in the IDE's
// layout, so an unchanged block is written back byte for byte.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ide/file_lines.h"

namespace ide {

struct DesignerNode;

struct DesignerEntry {
  enum Kind { kProperty, kPropertyBlock, kControl } kind = kProperty;
  std::string name;                     // property name, or the BeginProperty's name
  std::string value;                    // a property's value as written (comment included)
  std::vector<std::string> lines;       // the lines as read; one for a property
  std::shared_ptr<DesignerNode> child;  // a control
};

struct DesignerNode {
  std::string progId;  // "VB.CommandButton", or "{GUID}" for an ActiveX designer
  std::string name;
  int32_t depth = 0;  // 0 for the designer itself; indentation is three blanks a level
  std::string beginLine, endLine;
  std::vector<DesignerEntry> entries;

  // The value of a property as written, or nullptr.
  const std::string* Find(std::string_view property) const;
  // Sets (or adds, in name order as the IDE writes them) a property's written value.
  void Set(std::string_view property, std::string value);
  void Erase(std::string_view property);
};

// Refuses lines[begin..end] (the Begin line through its End) unless they are a designer block, naming
// `path` and the line, as ParseDesignerBlock would; builds nothing.
void CheckDesignerBlock(const std::vector<FileLine>& lines, int32_t begin, int32_t end,
                        std::string_view path);
// Parses a block's text (its Begin line through its End, without the End's line end); `firstLine` is
// the file's line number of its Begin line, for errors.
std::shared_ptr<DesignerNode> ParseDesignerBlock(std::string_view block, int32_t firstLine,
                                                 std::string_view path);
void WriteDesignerBlock(const DesignerNode& node, std::vector<std::string>& out);
// Moves a block to another nesting depth: every line it writes is indented again.
void SetDepth(DesignerNode& node, int32_t depth);
// A property's line at a nesting depth, as the IDE writes it.
std::string PropertyLine(int32_t depth, std::string_view name, std::string_view value);
// A new control's block lines, written as the IDE writes them.
std::shared_ptr<DesignerNode> NewDesignerNode(std::string progId, std::string name, int32_t depth);

// A Begin line ("Begin VB.Form frmMain ") with another name, its layout kept.
std::string RenameBeginLine(const std::string& line, std::string_view oldName, std::string_view newName);

// Property values as the designer file writes them.
std::string FormatString(std::string_view text);  // quoted, quotes doubled
std::string FormatBoolean(bool value);            // -1  'True, 0   'False
// The text of a written value: a string unquoted, otherwise the value without its comment.
std::string ValueText(std::string_view written);
bool IsQuoted(std::string_view written);

}  // namespace ide
