/*
 * Turns the model collections into sorted, tab-separated text. ModelText walks the collections one
 * after another and turns each item into a Line of five fields, with small helpers composing the
 * details column. The lines are then sorted as a whole and joined, so the order in which the
 * collections are visited matters only between lines that compare equal.
 */
#include "addin/model/model_text.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "addin/model/project_model.h"
#include "platform/vb/text.h"

namespace basGlobal {

namespace {

// The fields are the kind's word, project, module or group, name and details, in the order they
// are printed. The number is kept beside the word so that sorting follows kKinds and not the
// alphabet.
struct Line {
  int kind;  // the order of the kinds
  std::array<std::string, 5> fields;
};

// The numbers passed to add in ModelText are indexes into this table, so 5 prints "stdmodule". A
// word inserted in the middle shifts the ones after it, and those calls must be renumbered with
// it.
constexpr const char* kKinds[] = {"procedure", "variable",     "constant",      "enum",
                                  "type",      "stdmodule",    "reference",     "library-procedure",
                                  "group",     "library-enum", "library-class", "folder-procedure"};

// The pieces are copied into the result before the call ends, so views of temporaries, such as a
// variable's bounds with a blank added, live long enough.
std::string Joined(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (std::string_view piece : pieces) text += piece;
  return text;
}

// A public procedure of kind 3 with the argument text "x As Long" and return type "String" reads
// "Property Get Public(x As Long) As String".
std::string ProcedureDetails(const Ky_ProcDef& p) {
  static const char* const kKindTexts[] = {"", "Property Let", "Property Set", "Property Get"};
  // The range test keeps the index inside the array. Kind 0 has no text of its own and is told
  // apart by ProcIsFunction.
  std::string text = p.ProcKind() > 0 && p.ProcKind() <= 3 ? kKindTexts[p.ProcKind()]
                     : p.ProcIsFunction()                  ? "Function"
                                                           : "Sub";
  text += p.ProcIsPublic() ? " Public" : "";
  text += '(';
  if (p.ProcArguments()) text += p.ProcArguments()->StringOfArguments;
  text += ')';
  if (!p.ProcReturnType().empty()) {
    text += " As ";
    text += p.ProcReturnType();
  }
  return text;
}

// Members without a value show their name alone: A with value 1 and B with none give "A = 1, B".
template <class Members>
std::string MemberNames(const Members& members) {
  std::vector<std::string> names;
  for (const auto& m : members) {
    std::string name = m->Name();
    if (!m->Value().empty()) {
      name += " = ";
      name += m->Value();
    }
    names.push_back(std::move(name));
  }
  return vb::Join(names, ", ");
}

}  // namespace

std::string ModelText() {
  std::vector<Line> lines;
  auto add = [&](int kind, std::string project, std::string module, std::string name, std::string details) {
    lines.push_back(
        {kind, {kKinds[kind], std::move(project), std::move(module), std::move(name), std::move(details)}});
  };
  if (ProjectProcs)
    for (const auto& p : *ProjectProcs)
      add(0, p->Project(), p->ModuleName(), p->Name(), ProcedureDetails(*p));
  // A dynamic array reads "() As Long" and one with bounds "(1 To 5) As Long"; a variable that is
  // no array starts at "As".
  if (ProjectVariables)
    for (const auto& v : *ProjectVariables)
      add(1, "", v->ModuleName(), v->Name(),
          Joined({v->IsArray() ? (v->Bounds().empty() ? "() " : v->Bounds() + " ") : "", "As ", v->Type_()}));
  // A member of an enum is listed under its enum's name where other constants show their module,
  // which keeps the members of one enum together after the sort.
  if (ProjectConstants)
    for (const auto& c : *ProjectConstants)
      add(2, c->Project(), c->EnumMember() ? c->EnumName() : c->ModuleName(), c->Name(),
          Joined({"As ", c->Type_(), c->Value().empty() ? "" : " = ", c->Value()}));
  if (ProjectEnums)
    for (const auto& e : *ProjectEnums)
      add(3, e->Project(), e->Module(), e->Name(),
          Joined({e->IsPrivate() ? "Private: " : "", MemberNames(*e)}));
  if (ProjectTypes)
    for (const auto& t : *ProjectTypes)
      add(4, t->Project(), t->Module(), t->Name(), t->IsPrivate() ? "Private" : "");
  if (StdModules)
    for (const auto& m : *StdModules) add(5, "", m->Name, m->Name, Joined({"length ", vb::CStr(m->Value)}));
  if (ReferencesSeen)
    for (const auto& r : *ReferencesSeen) add(6, r, "", r, "");
  if (LibraryProcs)
    for (const auto& p : LibraryProcs->Items())
      add(7, p->Project(), p->GroupName(), p->Name(), ProcedureDetails(*p));
  if (ProcGroups)
    for (const auto& g : *ProcGroups) add(8, g->Project, g->Name, g->Name, g->TypeKindStr);
  if (LibraryEnums)
    for (const auto& e : *LibraryEnums) add(9, e->Project(), "", e->Name(), MemberNames(*e));
  if (LibraryClasses)
    for (const auto& c : *LibraryClasses) add(10, c->Project, "", c->Name, "");
  if (LibraryFolderProcs)
    for (const auto& p : LibraryFolderProcs->Items())
      add(11, p->Project(), p->ModuleName(), p->Name(), ProcedureDetails(*p));

  // Field 0 is skipped because it follows from kind. The others are compared without case, and
  // lines that differ in case alone keep the order their collection gave them.
  std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    for (size_t i = 1; i < a.fields.size(); ++i) {
      const int32_t order = vb::StrComp(a.fields[i], b.fields[i], vb::vbTextCompare);
      if (order != 0) return order < 0;
    }
    return false;
  });
  std::string text;
  for (const Line& line : lines) {
    // Empty fields still get their tabs, so each line has four of them and the columns stay in
    // place.
    text += vb::Join(std::vector<std::string>(line.fields.begin(), line.fields.end()), "\t");
    text += vb::vbCrLf;
  }
  return text;
}

}  // namespace basGlobal
