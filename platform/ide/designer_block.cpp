#include "platform/ide/designer_block.h"

#include <algorithm>
#include <type_traits>

#include "platform/ide/component.h"
#include "platform/ide/file_error.h"
#include "platform/ide/line_words.h"
#include "platform/ide/project_file.h"
#include "platform/vb/text.h"

namespace ide {

namespace {

// The IDE accepts about 25 levels of nested controls and a few of nested property blocks; a file
// nested far deeper is damaged, and following it would exhaust the stack.
constexpr int32_t kMaxNesting = 100;

std::string Indent(int32_t depth) {
  return std::string(static_cast<size_t>(depth) * 3, ' ');
}

// Reads a block, or with kBuild false only checks it: the same walk and the same refusals, with
// nothing allocated, for the open to refuse a malformed block before anything asks for its nodes.
template <bool kBuild>
struct Parser {
  const std::vector<FileLine>& lines;
  std::string_view path;
  int32_t firstLine = 1;  // the file's line number of lines[0]
  using NodePtr = std::conditional_t<kBuild, std::shared_ptr<DesignerNode>, std::nullptr_t>;
  struct NoEntry {};
  using Entry = std::conditional_t<kBuild, DesignerEntry, NoEntry>;

  [[noreturn]] void Fail(int32_t i, const std::string& what) { FileError(path, i + firstLine, what); }

  // lines[i] is a Begin line; returns the node and leaves i on its End line.
  NodePtr Node(int32_t& i, int32_t end, int32_t depth) {
    if (depth > kMaxNesting)
      Fail(i, "controls nested deeper than " + std::to_string(kMaxNesting) + " levels");
    NodePtr node{};
    std::string_view begin = lines[static_cast<size_t>(i)].text;
    const std::string_view name = WordAt(begin, 2);
    if (name.empty()) Fail(i, "expected \"Begin <class> <name>\", found \"" + std::string(begin) + "\"");
    // The name goes into code (cmd_Click, Me.cmd): it must be one VB accepts, as a module's must.
    if (auto why = WhyNotALegalName(name, kMaxIdentifierLength); !why.empty())
      Fail(i, "\"" + std::string(name) + "\" is not a legal control name: " + why);
    if constexpr (kBuild) {
      node = std::make_shared<DesignerNode>();
      node->depth = depth;
      node->beginLine = std::string(begin);
      node->progId = WordAt(begin, 1);
      node->name = name;
    }
    for (++i; i <= end; ++i) {
      std::string_view line = lines[static_cast<size_t>(i)].text;
      const std::string_view code = TrimLeft(line);  // once: designer blocks are deeply indented
      const BlockWord word = BlockWordOf(code);
      if (word == BlockWord::kEnd) {
        if constexpr (kBuild) node->endLine = std::string(line);
        return node;
      }
      [[maybe_unused]] Entry entry;
      if (word == BlockWord::kBegin) {
        auto child = Node(i, end, depth + 1);
        if constexpr (kBuild) {
          entry.kind = DesignerEntry::kControl;
          entry.name = child->name;
          entry.child = std::move(child);
        }
      } else if (word == BlockWord::kBeginProperty) {
        std::string_view name = WordAt(line, 1);
        if (name.empty()) Fail(i, "BeginProperty without a name");
        if constexpr (kBuild) {
          entry.kind = DesignerEntry::kPropertyBlock;
          entry.name = name;
        }
        int32_t nesting = 0;
        for (; i <= end; ++i) {
          std::string_view l = lines[static_cast<size_t>(i)].text;
          if constexpr (kBuild) entry.lines.emplace_back(l);
          const BlockWord lWord = BlockWordOf(TrimLeft(l));
          if (lWord == BlockWord::kBeginProperty) {
            if (++nesting > kMaxNesting)
              Fail(i, "property blocks nested deeper than " + std::to_string(kMaxNesting) + " levels");
          } else if (lWord == BlockWord::kEndProperty && --nesting == 0) {
            break;
          }
        }
        if (nesting != 0) Fail(i - 1, "BeginProperty " + std::string(name) + " has no EndProperty");
      } else if (code.empty() && IsBlankLine(line)) {  // a tab is no blank
        if constexpr (kBuild) {
          entry.kind = DesignerEntry::kPropertyBlock;  // kept as it stands
          entry.lines.emplace_back(line);
        }
      } else {
        size_t eq = line.find('=', static_cast<size_t>(code.data() - line.data()));
        if (eq == std::string::npos)
          Fail(i, "expected a property (Name = value), found \"" + std::string(line) + "\"");
        // Only what is in front of the name can be blank.
        if (code[0] == '=' && IsBlankLine(line.substr(0, eq))) Fail(i, "a property without a name");
        if constexpr (kBuild) {
          entry.name = vb::Trim(line.substr(0, eq));
          entry.value = vb::Trim(line.substr(eq + 1));
          entry.lines.emplace_back(line);
        }
      }
      if constexpr (kBuild) node->entries.push_back(std::move(entry));
    }
    Fail(end, "\"" + std::string(begin) + "\" has no End");
  }

  NodePtr Block(int32_t begin, int32_t end) {
    int32_t i = begin;
    auto node = Node(i, end, 0);
    if (i != end) Fail(i + 1, "text after the designer's End");
    return node;
  }
};

}  // namespace

const std::string* DesignerNode::Find(std::string_view property) const {
  for (const auto& e : entries)
    if (e.kind == DesignerEntry::kProperty && vb::TextEquals(e.name, property)) return &e.value;
  return nullptr;
}

void DesignerNode::Set(std::string_view property, std::string value) {
  for (auto& e : entries)
    if (e.kind == DesignerEntry::kProperty && vb::TextEquals(e.name, property)) {
      if (e.value == value) return;
      e.value = std::move(value);
      e.lines = {PropertyLine(depth + 1, e.name, e.value)};
      return;
    }
  // New properties go in name order among the properties, before the controls.
  DesignerEntry entry;
  entry.name = std::string(property);
  entry.value = std::move(value);
  entry.lines = {PropertyLine(depth + 1, entry.name, entry.value)};
  auto at = std::find_if(entries.begin(), entries.end(), [&](const DesignerEntry& e) {
    return e.kind == DesignerEntry::kControl ||
           (!e.name.empty() && vb::StrComp(e.name, property, vb::vbTextCompare) > 0);
  });
  entries.insert(at, std::move(entry));
}

void DesignerNode::Erase(std::string_view property) {
  std::erase_if(entries, [&](const DesignerEntry& e) {
    return e.kind == DesignerEntry::kProperty && vb::TextEquals(e.name, property);
  });
}

std::string PropertyLine(int32_t depth, std::string_view name, std::string_view value) {
  std::string line = Indent(depth) + std::string(name);
  // The name fills a field of 16, then "=" and three blanks; a control's own "Object." properties
  // are padded as if the prefix were not there.
  size_t width = name.size() - (name.starts_with("Object.") ? 7 : 0);
  if (width < 16) line += std::string(16 - width, ' ');
  return line + "=   " + std::string(value);
}

void CheckDesignerBlock(const std::vector<FileLine>& lines, int32_t begin, int32_t end,
                        std::string_view path) {
  Parser<false>{lines, path}.Block(begin, end);
}

std::shared_ptr<DesignerNode> ParseDesignerBlock(std::string_view block, int32_t firstLine,
                                                 std::string_view path) {
  std::string eol;
  bool finalEol;
  auto lines = SplitFileLines(block, eol, finalEol);
  return Parser<true>{lines, path, firstLine}.Block(0, static_cast<int32_t>(lines.size()) - 1);
}

void WriteDesignerBlock(const DesignerNode& node, std::vector<std::string>& out) {
  out.push_back(node.beginLine);
  for (const auto& e : node.entries) {
    if (e.kind == DesignerEntry::kControl)
      WriteDesignerBlock(*e.child, out);
    else
      out.insert(out.end(), e.lines.begin(), e.lines.end());
  }
  out.push_back(node.endLine);
}

void SetDepth(DesignerNode& node, int32_t depth) {
  int32_t shift = (depth - node.depth) * 3;
  auto indent = [&](std::string& line) {
    size_t blanks = line.find_first_not_of(' ');
    if (blanks == std::string::npos) return;
    int32_t keep = std::max(0, static_cast<int32_t>(blanks) + shift);
    line = std::string(static_cast<size_t>(keep), ' ') + line.substr(blanks);
  };
  indent(node.beginLine);
  indent(node.endLine);
  for (auto& e : node.entries) {
    if (e.kind == DesignerEntry::kControl)
      SetDepth(*e.child, depth + 1);
    else
      for (auto& line : e.lines) indent(line);
  }
  node.depth = depth;
}

std::shared_ptr<DesignerNode> NewDesignerNode(std::string progId, std::string name, int32_t depth) {
  auto node = std::make_shared<DesignerNode>();
  node->depth = depth;
  // The IDE writes a blank after the name.
  node->beginLine = Indent(depth) + "Begin " + progId + " " + name + " ";
  node->endLine = Indent(depth) + "End";
  node->progId = std::move(progId);
  node->name = std::move(name);
  return node;
}

// Replaces the name word of a Begin line ("Begin VB.Form frmMain ") keeping its layout.
std::string RenameBeginLine(const std::string& line, std::string_view oldName, std::string_view newName) {
  size_t begin = line.find_first_not_of(" \t");
  size_t cls = line.find_first_not_of(" \t", line.find_first_of(" \t", begin));
  size_t name = line.find_first_not_of(" \t", line.find_first_of(" \t", cls));
  if (name == std::string::npos || line.compare(name, oldName.size(), oldName) != 0) return line;
  return line.substr(0, name) + std::string(newName) + line.substr(name + oldName.size());
}

std::string FormatString(std::string_view text) {
  return Quote(text);
}
std::string FormatBoolean(bool value) {
  return value ? "-1  'True" : "0   'False";
}

bool IsQuoted(std::string_view written) {
  return !written.empty() && written[0] == '"';
}

std::string ValueText(std::string_view written) {
  if (IsQuoted(written)) {
    // The closing quote is the first one not doubled.
    size_t i = 1;
    for (; i < written.size(); ++i) {
      if (written[i] != '"') continue;
      if (i + 1 < written.size() && written[i + 1] == '"') {
        ++i;
        continue;
      }
      break;
    }
    return Unquote(written.substr(0, std::min(i + 1, written.size())));
  }
  size_t quote = written.find('\'');
  return vb::Trim(written.substr(0, quote));
}

}  // namespace ide
