/*
 * Takes names apart into prefix and base and puts them together again from the configured
 * prefixes. NameWithPrefix leads: PrefixesCheck splits the name through the prefix tables, then
 * the scope prefix, type part and base are joined, with the tag added for a constant. NameBaseGet
 * and IdentifierClean work on the text alone and use neither settings nor tables.
 */
#include "addin/codegen/naming.h"

#include "addin/codegen/globals.h"
#include "addin/codegen/list_helpers.h"
#include "addin/codegen/prefix_table.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/text_utilities.h"
#include "platform/ui/listbox.h"
#include "platform/vb/code_text.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace basGlobal {

namespace {

// The leading run of characters that change when upper-cased.
size_t LeadLength(std::string_view name) {
  // Digits and "_" do not change either, so they end the run: "str_Name" has a lead of 3.
  size_t n = 0;
  while (n < name.size() && vb::UCaseChar(name[n]) != name[n]) ++n;
  return n;
}

struct PrefixMatch {
  const clsPrefix* entry = nullptr;
  size_t length = 0;
};

// The longest known prefix that the name's lead begins with.
PrefixMatch FindPrefix(std::string_view name, bool isConstant) {
  const auto& prefixes = isConstant ? ConstPrefixes : VarPrefixes;
  if (!prefixes) return {};
  // Tried from the longest down, so "gstr" wins over "g" when the table holds both; an empty lead
  // skips the loop.
  for (size_t i = LeadLength(name); i >= 1; --i)
    if (auto* entry = prefixes->Find(name.substr(0, i))) return {entry->get(), i};
  return {};
}

std::string ScopePrefix(int32_t scope) {
  switch (scope) {
    case scopePublic: return SettingText(Setting::PrefixGlobal);
    case scopeModule: return SettingText(Setting::PrefixModule);
    case scopeByRef: return SettingText(Setting::PrefixByRef);
    case scopeByVal: return SettingText(Setting::PrefixByVal);
    default: return {};
  }
}

std::string WithTag(const std::string& typePart) {
  std::string tag = SettingText(Setting::ConstTag);
  return SettingIsOn(Setting::ConstTagBeforeTypeTag) ? tag + typePart : typePart + tag;
}

// Without a type to name, the type prefix is the one the name carries: its prefix less the scope
// prefix and, for a constant, the tag.
std::string CarriedTypePart(std::string_view name, bool isConstant) {
  PrefixMatch match = FindPrefix(name, isConstant);
  if (!match.entry) return {};
  std::string part(name.substr(0, match.length));
  std::string scopePrefix = ScopePrefix(match.entry->Scope);
  // The scope prefix comes off first because it stands in front of the tag. With "g" and a leading
  // tag "c", "gcstr" becomes "cstr", then "str".
  if (!scopePrefix.empty() && vb::TextEquals(vb::Left(part, vb::Len(scopePrefix)), scopePrefix))
    part = vb::Mid(part, vb::Len(scopePrefix) + 1);
  std::string tag = SettingText(Setting::ConstTag);
  if (isConstant && !tag.empty()) {
    int32_t n = vb::Len(tag);
    bool tagFirst = SettingIsOn(Setting::ConstTagBeforeTypeTag);
    if (tagFirst && vb::TextEquals(vb::Left(part, n), tag))
      part = vb::Mid(part, n + 1);
    else if (!tagFirst && vb::TextEquals(vb::Right(part, n), tag))
      part = vb::Left(part, vb::Len(part) - n);
  }
  return part;
}

}  // namespace

// Without a match the arguments are left as they came; NameWithPrefix relies on this to tell that
// the whole name is the base.
std::string PrefixesCheck(std::string_view name, std::string& typeName, int32_t& scope, std::string& prefix,
                          bool isConstant, std::string& baseName) {
  vb::Handler h("basGlobal.PrefixesCheck");
  h.Trap([&] {
    PrefixMatch match = FindPrefix(name, isConstant);
    if (!match.entry) return;
    prefix = std::string(name.substr(0, match.length));
    baseName = std::string(name.substr(match.length));
    scope = match.entry->Scope;
    typeName = match.entry->datatype;
  });
  return baseName + "; " + typeName + "; " + prefix + "; " + std::to_string(scope);
}

std::string NameWithPrefix(std::string_view name, std::string_view typeName, ui::ListControl* typeList,
                           int32_t& scope, bool isConstant, std::string& prefix) {
  vb::Handler h("basGlobal.NameWithPrefix");
  // Every early return below leaves only the lambda, so the name then goes back unchanged.
  std::string result(name);
  h.Trap([&] {
    int32_t mode = vb::CLng(SettingValues[Setting::AutoPrefixVariableName]);
    if (mode == 0 || (name.empty() && typeName.empty())) return;
    std::string base, carried, foundType;
    if (!name.empty()) {
      // A scope below 1 is unknown and is taken from the name's prefix; a given scope stands, and
      // the one found is discarded.
      if (scope < 1) {
        PrefixesCheck(name, foundType, scope, prefix, isConstant, base);
      } else {
        std::string ignoredType;
        int32_t ignoredScope = 0;
        PrefixesCheck(name, ignoredType, ignoredScope, carried, isConstant, base);
      }
      // A name that is all prefix, such as "str", also has an empty base, but its prefix was found
      // and must not be doubled.
      if (base.empty() && carried.empty() && prefix.empty()) base = name;
      if (isConstant && SettingIsOn(Setting::SetPickedUpNameUCase)) base = vb::UCase(base);
      // Mode 2 leaves a name alone when its base starts in lower case. The upper-casing above
      // comes first, so it can let a constant through.
      if (mode == 2 && vb::Left(base, 1) != vb::UCase(vb::Left(base, 1))) return;
    }
    if (typeList) {
      // foundType is filled only when the scope was unknown, so with a given scope the selection
      // does not move.
      if (typeName.empty() && !foundType.empty()) {
        int32_t index = ListFindExact(*typeList, foundType);
        if (index >= 0) typeList->SetListIndex(index);
      }
      return;
    }
    std::string typePart;
    if (!typeName.empty()) {
      std::string type(typeName), lastPrefix;
      // A prefix the name carries is kept if WordHasTypePrefix accepts it for the type.
      typePart = !carried.empty() && WordHasTypePrefix(carried, type, lastPrefix, false)
                     ? lastPrefix
                     : TypePrefixGet(typeName);
    } else {
      typePart = CarriedTypePart(name, isConstant);
    }
    if (isConstant) typePart = WithTag(typePart);
    result = ScopePrefix(scope) + typePart + base;
  });
  return result;
}

std::string NameBaseGet(std::string_view name, int16_t longestPrefix) {
  size_t lead = LeadLength(name);
  // A negative limit counts as 0, as the cast would make it huge. "strName" gives "Name" with a
  // limit of 3 and stays whole with 2.
  if (lead > static_cast<size_t>(longestPrefix < 0 ? 0 : longestPrefix)) return std::string(name);
  return std::string(name.substr(lead));
}

std::string IdentifierClean(std::string_view text) {
  // A name starts with a letter: every character in front of the first one is dropped ("123abc" is
  // "abc", not "23abc").
  size_t first = 0;
  while (first < text.size() && !vb::IsCharAlpha(text[first])) ++first;
  // "1st Name!" gives "stName"; a text without a letter gives "".
  std::string out;
  for (size_t i = first; i < text.size(); ++i)
    if (vb::IsNameChar(text[i])) out += text[i];
  return vb::Left(out, 255);
}

}  // namespace basGlobal
