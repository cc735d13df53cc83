/*
 * Loads the table of type prefixes and derives from it the keys that lead from a prefix back to a
 * type and a scope. Loading fills PrefixTable, then rebuilds VarPrefixes and ConstPrefixes,
 * combining the table with scope prefixes and the constant tag from the settings. The two lookups
 * at the end read PrefixTable alone, so they find nothing until it is loaded. In a row, cell 1
 * holds the type and cells 2 to 5 its prefixes; the lookups skip row 0, which stays blank.
 */
#include "addin/codegen/prefix_table.h"

#include <memory>

#include "addin/codegen/globals.h"
#include "addin/model/type_kinds.h"
#include "addin/services/Ky_IniFile.h"
#include "addin/services/modCodeFolders.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/text_utilities.h"
#include "platform/vb/error.h"
#include "platform/vb/like.h"
#include "platform/vb/text.h"

namespace basGlobal {

namespace {

// "Long Prefix", "prefix Long" and "Long" all name the type Long.
std::string TypeNameOfKey(const std::string& key) {
  // The 6 below is the length of "Prefix": in "Long Prefix" it starts at 6, so Left keeps "Long "
  // and Mid from 12 is empty; in "prefix Long" Mid from 7 gives " Long".
  if (!vb::Like(vb::LCase(key), "*prefix*")) return key;
  int32_t at = vb::InStr(1, key, "Prefix", vb::vbTextCompare);
  return vb::Trim(vb::Left(key, at - 1)) + vb::Trim(vb::Mid(key, at + 6));
}

// The comma added to the name keeps "Str" from passing for "String". Types not listed, such as
// Variant, get no constant keys.
bool IsBasicTypeExact(const std::string& typeName) {
  return vb::InStr("Byte,Boolean,Integer,Long,Single,Double,Currency,Date,String,", typeName + ",") > 0;
}

// The first entry under a key stays; nothing asks for the empty key, so it is not stored.
void Store(clsPrefixes& prefixes, const std::string& key, int32_t scope, const std::string& typeName) {
  if (key.empty() || prefixes.Contains(key)) return;
  auto entry = std::make_shared<clsPrefix>();
  entry->Scope = scope;
  entry->datatype = typeName;
  entry->Key = key;
  prefixes.Add(entry, key);
}

}  // namespace

void TypePrefixFromIniFile() {
  vb::Handler h("basGlobal.TypePrefixFromIniFile");
  h.Trap([] {
    auto ini = std::make_shared<Ky_IniFile>();
    ini->SetName(modCodeFolders::PrefixStandardsFilePath());
    PrefixTable.clear();
    if (ini->Name().empty() || !ini->SectionExists("Prefix")) return;
    const auto& items = ini->Item("Prefix")->Items();
    // One row more than there are items, since row is raised before use and row 0 stays blank.
    PrefixTable.assign(static_cast<size_t>(items->Count()) + 1, PrefixRow{});
    size_t row = 0;
    for (const auto& item : *items) {
      PrefixRow& cells = PrefixTable[++row];
      cells[1] = TypeNameOfKey(item->Name());
      auto pieces = vb::Split(item->Value(), ",");
      for (size_t i = 0; i < pieces.size() && i < 4; ++i) cells[2 + i] = vb::Trim(pieces[i]);
    }
    PrefixesCollectionsCreate();
  });
}

void PrefixesCollectionsCreate() {
  vb::Handler h("basGlobal.PrefixesCollectionsCreate");
  VarPrefixes = std::make_shared<clsPrefixes>();
  ConstPrefixes = std::make_shared<clsPrefixes>();
  std::string modulePrefix, globalPrefix, byRefPrefix, byValPrefix, tag;
  bool tagFirst = false;
  // After a failure the settings not yet read stay empty or false, and the keys are still built.
  h.Trap([&] {
    modulePrefix = SettingText(Setting::PrefixModule);
    globalPrefix = SettingText(Setting::PrefixGlobal);
    byRefPrefix = SettingText(Setting::PrefixByRef);
    byValPrefix = SettingText(Setting::PrefixByVal);
    tag = SettingText(Setting::ConstTag);
    tagFirst = SettingIsOn(Setting::ConstTagBeforeTypeTag);
  });
  for (const PrefixRow& row : PrefixTable) {
    const std::string& typeName = row[1];
    bool basic = IsBasicTypeExact(typeName);
    for (size_t column = 2; column <= 5; ++column) {
      h.Trap([&] {
        const std::string& prefix = row[column];
        // Scope 3 means no scope prefix; below, 2 is module, 1 global, 4 ByRef and 5 ByVal.
        Store(*VarPrefixes, prefix, 3, typeName);
        bool constant = basic && !tag.empty();
        // With tag "c" and prefix "lng" this is "clng" when the tag goes first, else "lngc"; a
        // module prefix "m" then makes "mclng" or "mlngc".
        std::string constKey = tagFirst ? tag + prefix : prefix + tag;
        if (constant) Store(*ConstPrefixes, constKey, 3, typeName);
        for (auto [scopePrefix, scope] : {std::pair{&modulePrefix, 2}, std::pair{&globalPrefix, 1}}) {
          if (scopePrefix->empty()) continue;
          Store(*VarPrefixes, *scopePrefix + prefix, scope, typeName);
          if (constant) Store(*ConstPrefixes, *scopePrefix + constKey, scope, typeName);
        }
        if (!byRefPrefix.empty()) Store(*VarPrefixes, byRefPrefix + prefix, 4, typeName);
        if (!byValPrefix.empty()) Store(*VarPrefixes, byValPrefix + prefix, 5, typeName);
      });
    }
  }
}

std::string TypePrefixGet(std::string_view typeName) {
  for (size_t row = 1; row < PrefixTable.size(); ++row)
    if (vb::TextEquals(PrefixTable[row][1], typeName)) return PrefixTable[row][2];
  return {};
}

bool WordHasTypePrefix(std::string_view word, std::string& typeName, std::string& prefix, bool basicOnly) {
  vb::Handler h("basGlobal.WordHasTypePrefix");
  bool result = false;
  std::string found, foundType;
  bool done = h.Trap([&] {
    for (size_t row = 1; row < PrefixTable.size(); ++row) {
      const PrefixRow& cells = PrefixTable[row];
      bool sameType = vb::TextEquals(cells[1], typeName);
      // A given type yields its first prefix even when the word does not begin with it; the result
      // then stays false.
      if (sameType) found = cells[2];
      if (word.empty()) continue;
      for (size_t column = 2; column <= 5 && !cells[column].empty(); ++column) {
        const std::string& cell = cells[column];
        if (!word.starts_with(cell)) continue;
        if (!typeName.empty()) {
          if (sameType) {
            result = true;
            found = cell;
          }
        } else if ((!basicOnly || IsBasicTypeName(cells[1])) && cell.size() > found.size()) {
          // Only a longer match replaces the one held: for "lngCount", "lng" beats "l", and the
          // earlier of equals stays.
          found = cell;
          foundType = cells[1];
          result = true;
        }
      }
    }
  });
  // After a failure the caller's typeName and prefix stay as passed.
  if (!done) return result;
  prefix = found;
  if (typeName.empty()) typeName = foundType;
  return result;
}

}  // namespace basGlobal
