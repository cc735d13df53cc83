// The two declaration records that parse their own declarator.
#include "addin/model/clsConstant.h"
#include "addin/model/clsVariable.h"
#include "addin/model/declarator.h"
#include "addin/model/source_lines.h"
#include "platform/vb/code_text.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace {

// The type a final type-declaration character gives; a declarator that does not begin with its
// name leaves the name empty, which fails here as it always has.
void ApplyTypeSuffix(std::string& name, std::string& type) {
  if (name.empty()) vb::Raise(vb::errInvalidCall);
  if (const char suffix = declarator::TakeTypeSuffix(name))
    type = basGlobal::TypeFromSuffix(std::string(1, suffix));
}

// A value keeps its first string literal only, and stops at a comment.
std::string_view ValueText(std::string_view v) {
  const size_t comment = vb::CommentStart(v);
  if (const size_t open = v.find('"'); open < comment)
    if (const size_t close = v.find('"', open + 1); close < comment)
      return basGlobal::BlankTrimmed(v.substr(0, close + 1));
  return comment < v.size() ? basGlobal::BlankTrimmed(v.substr(0, comment)) : v;
}

// The ")" that closes the "(" at the start of text, past nested parentheses and literals; npos when
// none does.
size_t ClosingParenthesis(std::string_view text) {
  bool in_string = false;
  int32_t depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') in_string = !in_string;
    if (in_string) continue;
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) return i;
  }
  return std::string_view::npos;
}

}  // namespace

void clsConstant::init(std::string_view vstrDef) {
  vb::Handler h("clsConstant.Init");
  h.Trap([&] {
    if (basGlobal::BlankTrimmed(vstrDef).empty()) return;
    std::string_view rest, value;
    declarator::SplitName(vstrDef, name_, rest);
    type_.clear();
    declarator::SplitTypeAndValue(rest, type_, value);
    if (!value.empty()) value_ = ValueText(value);
    ApplyTypeSuffix(name_, type_);
    if (type_.empty()) type_ = "String";
  });
}

void clsVariable::init(std::string_view vstrDef) {
  vb::Handler h("clsVariable.Init");
  h.Trap([&] {
    if (basGlobal::BlankTrimmed(vstrDef).empty()) return;
    std::string_view rest;
    declarator::SplitName(vstrDef, name_, rest);
    if (!rest.empty() && rest.front() == '(') {
      is_array_ = true;
      if (rest.size() > 1 && rest[1] == ')') {
        rest = basGlobal::BlankTrimmed(rest.substr(2));
      } else if (const size_t close = ClosingParenthesis(rest); close != std::string_view::npos) {
        bounds_ = rest.substr(0, close + 1);
        rest = basGlobal::BlankTrimmed(rest.substr(close + 1));
      }
    }
    type_.clear();
    if (rest.empty()) {
      type_ = "Variant";
    } else {
      const std::string_view after_as =
          basGlobal::BlankTrimmed(rest.substr(std::min<size_t>(2, rest.size())));
      const std::string_view code = after_as.substr(0, vb::CommentStart(after_as));
      type_ = basGlobal::BlankTrimmed(code.substr(0, code.find('=')));
    }
    ApplyTypeSuffix(name_, type_);
    if (type_.empty()) type_ = "Variant";
  });
}
