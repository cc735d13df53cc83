#pragma once
// Filling, searching and clearing the builders' list and combo boxes, and the module list of the
// active project.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "addin/codegen/clsSort.h"
#include "addin/codegen/item_text.h"
#include "addin/model/model_lookups.h"
#include "addin/model/project_model.h"
#include "addin/model/type_kinds.h"
#include "platform/vb/collection.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace ui {
class ListControl;
class Form;
}  // namespace ui

namespace basGlobal {

// Where ListItemsFill puts a new entry.
enum ListInsertion : int32_t {
  liTop = 0,      // index 0
  liAppend = 1,   // AddItem: the end, or its sorted place in a sorted list
  liAtCount = 2,  // index ListCount
};

// Module filters of qloModulesList.
enum ModuleFilter : int32_t {
  mfAll = 0,
  mfStandardAndActive = 1,  // standard modules and the active code pane's component
  mfNotStandard = 2,
};

// The entries of the choosers that stand for an action rather than a name.
inline constexpr char kNewVariable[] = "<New Variable>";
inline constexpr char kNewConstant[] = "<New Constant>";
inline constexpr char kStartTyping[] = "<Start Typing>";
inline constexpr char kExpression[] = "<Expression>";
inline constexpr char kNewLabel[] = "<New Label>";

// True when the chosen text is that action's entry (Like "<entry>*").
bool IsSpecial(std::string_view chosen, std::string_view entry);

// The index of the entry whose whole text equals the text, case ignored; -1 when none.
int32_t ListFindExact(ui::ListControl& list, std::string_view text);

// Adds the text by the insertion mode when the list lacks it (any other mode adds nothing), and
// sets a non-zero item data on the new entry. True when it was added.
bool ListItemAddNew(ui::ListControl& list, const std::string& text, int32_t item_data,
                    int32_t mode = liAppend);

// Adds the text last, even in a sorted list, when the list lacks it, with a non-zero item data set
// through the list's messages. Always True; a failure is reported.
bool ListItemsAdd(ui::ListControl& list, const std::string& text, int32_t item_data);

// Adds the items' texts (their Names with by_name) that the list lacks, by the insertion mode, with
// a non-zero item data. With sort, the caller's collection is sorted in place first, by character
// codes (a failed sort is reported by clsSort). Errors are ignored: an item that cannot be read is
// passed over.
template <class T>
void ListItemsFill(vb::Collection<T>& items, ui::ListControl& list, int32_t item_data, bool by_name,
                   bool sort, int32_t mode) {
  if (sort) by_name ? clsSort().SortByName(items, 1) : clsSort().Sort(items, 1);
  for (const T& item : items)
    vb::TryCall([&] { ListItemAddNew(list, by_name ? ItemName(item) : ItemText(item), item_data, mode); });
}

// Removes the entries whose lower-cased text is Like "*pattern*" (the pattern's wildcards keep their
// meaning; give it in lower case), then, with item data 0 or more, those carrying that item data.
// Errors are ignored.
void ListItemsRemove(ui::ListControl& list, const std::string& pattern, int32_t item_data);

// True when no entry has the text, case ignored.
bool NotInList(std::string_view text, ui::ListControl& list);

// Empties every list box and combo box of the form.
void FormListsClear(ui::Form& form);

// Sets TabStop of every control that has one. Errors are ignored.
void ControlsTabStopSet(ui::Form& form, bool value);

// Clears the list and fills it with the module name alone (selected), or with "<New Module>",
// "<New Class Module>" as asked and the components that pass the filter, selecting the active code
// pane's component. No list: nothing. A failure is reported.
void qloModulesList(ui::ListControl* list, int32_t filter, const std::string& module_name,
                    bool with_new_module, bool with_new_class);

// The type an item declares: a variable's or constant's Type_, or a procedure's ProcReturnType.
template <class T>
std::string ItemType(const std::shared_ptr<T>& item, bool variable_type) {
  if (!item) vb::Raise(vb::errObjectNotSet);
  if constexpr (requires { item->Type_(); })
    if (variable_type) return item->Type_();
  if constexpr (requires { item->ProcReturnType(); })
    if (!variable_type) return item->ProcReturnType();
  vb::Raise(vb::errNoSuchMember);
}

// Adds the Names of the items whose type is an enum, with the item data. Errors are ignored.
template <class T>
bool ProcsReturningEnumAdd(const vb::Collection<T>& items, ui::ListControl& list, const EnumCollection* enums,
                           bool use_variable_type, int32_t item_data) {
  for (const T& item : items)
    vb::TryCall([&] {
      int32_t where_found = 0;
      if (IsEnumName(ItemType(item, use_variable_type), enums, where_found))
        ListItemAddNew(list, ItemName(item), item_data);
    });
  return true;
}

// Adds the Names of the items of a user-defined type (no item data), of an object type (ObjectType),
// and of any other type with include_others; with a type name, of the items of that type (case
// ignored, as VB's type names are). Errors are ignored.
template <class T>
bool ProcsReturningTypeAdd(const vb::Collection<T>& items, ui::ListControl& list, const EnumCollection* enums,
                           const TypeCollection* types, bool include_others, const std::string& type_name) {
  for (const T& item : items)
    vb::TryCall([&] {
      const std::string type = ItemType(item, true);
      if (!type_name.empty()) {
        if (vb::TextEquals(type, type_name)) ListItemAddNew(list, ItemName(item), 0);
      } else if (IsTypeName(type, types)) {
        ListItemAddNew(list, ItemName(item), 0);
      } else if (TypeIsObject(type, enums, types)) {
        ListItemAddNew(list, ItemName(item), BuilderKind::ObjectType);
      } else if (include_others) {
        ListItemAddNew(list, ItemName(item), 0);
      }
    });
  return true;
}

}  // namespace basGlobal
