/*
 * Turns the text into UTF-8, has tree-sitter build a tree from it, and walks that tree for error
 * and missing nodes, each described by its place. ParsesAsVb hands the resulting list to
 * googletest as a success or as a failure that ends with the code itself. The walk and the
 * descriptions must use the same UTF-8 copy that was parsed, because the nodes hold byte offsets
 * into it.
 */
#include "tests/support/vb6_grammar.h"

#include <tree_sitter/api.h>

#include <memory>

#include "platform/vb/text.h"

extern "C" const TSLanguage* tree_sitter_vb6(void);

namespace tests {

namespace {

struct ParserDeleter {
  void operator()(TSParser* parser) const { ts_parser_delete(parser); }
};
struct TreeDeleter {
  void operator()(TSTree* tree) const { ts_tree_delete(tree); }
};

std::string Describe(TSNode node, std::string_view utf8) {
  const TSPoint at = ts_node_start_point(node);
  std::string where =
      "line " + std::to_string(at.row + 1) + ", column " + std::to_string(at.column + 1) + ": ";
  // A missing node is one the parser put in to go on, so it covers no text to quote; the name of
  // its type says what was expected.
  if (ts_node_is_missing(node)) return where + "missing " + ts_node_type(node);
  const uint32_t start = ts_node_start_byte(node);
  std::string_view text = utf8.substr(start, ts_node_end_byte(node) - start);
  text = text.substr(0, text.find_first_of("\r\n"));
  if (text.size() > 60) text = text.substr(0, 60);
  return where + "unexpected '" + std::string(text) + "'";
}

}  // namespace

std::vector<std::string> VbParseErrors(std::string_view code) {
  const std::string utf8 = vb::ToUtf8(code);
  std::unique_ptr<TSParser, ParserDeleter> parser(ts_parser_new());
  ts_parser_set_language(parser.get(), tree_sitter_vb6());
  std::unique_ptr<TSTree, TreeDeleter> tree(
      ts_parser_parse_string(parser.get(), nullptr, utf8.data(), static_cast<uint32_t>(utf8.size())));
  std::vector<std::string> errors;
  if (!tree) return {"the parser gave no tree"};
  // A cursor rather than recursion: a long module nests deeply. Only subtrees holding an error are
  // entered, and an error is reported once, not again for the nodes inside it.
  TSTreeCursor cursor = ts_tree_cursor_new(ts_tree_root_node(tree.get()));
  // False after a climb back to a parent: that node has been judged already, so the walk may only
  // pass to its sibling. Without this it would enter the same children again without end.
  bool descend = true;
  for (;;) {
    const TSNode node = ts_tree_cursor_current_node(&cursor);
    bool enter = false;
    if (descend) {
      if (ts_node_is_error(node) || ts_node_is_missing(node))
        errors.push_back(Describe(node, utf8));
      else
        enter = ts_node_has_error(node);
    }
    if (enter && ts_tree_cursor_goto_first_child(&cursor)) {
      descend = true;
      continue;
    }
    if (ts_tree_cursor_goto_next_sibling(&cursor)) {
      descend = true;
      continue;
    }
    if (!ts_tree_cursor_goto_parent(&cursor)) break;
    descend = false;
  }
  ts_tree_cursor_delete(&cursor);
  return errors;
}

::testing::AssertionResult ParsesAsVb(std::string_view code) {
  const std::vector<std::string> errors = VbParseErrors(code);
  if (errors.empty()) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "the code does not parse as VB6:";
  for (const std::string& error : errors) failure << "\n  " << error;
  failure << "\n--- code ---\n" << vb::ToUtf8(code);
  return failure;
}

}  // namespace tests
