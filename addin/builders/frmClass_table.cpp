// The Class Builder as a data class over a table of the host database: the fields copied into
// properties, and the methods that load, update, add and find rows through a recordset.
#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "addin/builders/frmClass.h"
#include "addin/builders/frmSelectTableAndFields.h"
#include "addin/codegen/name_checks.h"
#include "addin/codegen/naming.h"
#include "addin/model/code_pane.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/com/database_host.h"
#include "platform/ui/user.h"
#include "platform/vb/code_text.h"
#include "platform/vb/text.h"

namespace {

const std::string& CrLf() {
  return vb::vbCrLf;
}

// A name inside a string literal of the generated code.
std::string Literal(const std::string& name) {
  return vb::Replace(name, "\"", "\"\"");
}

// What the recordset is opened on: the table's own name when it is a plain identifier, else a query
// that brackets it, so that blanks and brackets in the name reach the database intact.
std::string RecordSource(const std::string& table) {
  bool plain = !table.empty() && vb::IsCharAlpha(table[0]);
  for (size_t i = 1; plain && i < table.size(); ++i) plain = vb::IsNameChar(table[i]);
  return Literal(plain ? table : "SELECT * FROM [" + vb::Replace(table, "]", "]]") + "]");
}

bool AdoProject() {
  return ObjRef(ObjRef(HostApplication)->CurrentProject())->ProjectType() == com::acADP;
}

// The members the data class writes for itself; a field may not take their names.
constexpr std::string_view kDataClassMembers[] = {
    "Load", "Update", "AddNew", "FindFirst", "Recordset", "Loaded", "Class_Initialize", "Class_Terminate"};

// The member variable a property of that name and type declares.
std::string MemberOf(const std::string& name, const std::string& type) {
  clsProperty property;
  property.Name = name;
  std::string typeArgument = type, nameArgument = name;
  return property.PrivPropVarName(typeArgument, nameArgument);
}

// The names of a class, without case, that a field's property must not take: one column, one property,
// and no name declared twice in the class.
class ClassNames {
 public:
  explicit ClassNames(clsClass& theClass) {
    for (std::string_view member : kDataClassMembers) Take(std::string(member));
    Take(MemberOf("Recordset", "Recordset"));
    Take(MemberOf("Loaded", "Boolean"));
    for (const auto& method : *theClass.Methods()) Take(method->Name);
    for (const auto& property : *theClass.Properties()) {
      std::string type = property->datatype, name = property->Name;
      Take(property->PrivPropVarName(type, name));
      Take(property->Name);
      unclaimed_.insert(vb::LCase(property->Name));
    }
  }

  // The field's own name, when it is a name VB takes and the class has it free (or as a property no
  // field has taken yet): taken for the field; "" when it is not.
  std::string Keep(const std::string& field, const std::string& type) {
    if (field != basGlobal::IdentifierClean(field) || Reserved(field) || !Fits(field, type)) return {};
    if (unclaimed_.erase(vb::LCase(field)) > 0) return field;
    const std::string member = MemberOf(field, type);
    if (Taken(field) || Taken(member)) return {};
    Take(field);
    Take(member);
    return field;
  }

  // The field's property made of its cleaned name: "_" after a keyword or a member of the data class,
  // then a number when that is taken, cut so that the property's member variable too is a name VB
  // takes. A property the class already has of that name takes the field, once.
  std::string PropertyFor(const std::string& cleaned, const std::string& type) {
    // What the member variable adds to the property's name.
    const int32_t added = vb::Len(MemberOf("x", type)) - 1;
    const int32_t longest = vb::kMaxNameLength - added;
    const std::string base = Reserved(cleaned) ? vb::Left(cleaned, longest - 1) + "_" : cleaned;
    for (int32_t n = 1;; ++n) {
      const std::string number = n == 1 ? std::string() : std::to_string(n);
      const std::string name = vb::Left(base, longest - vb::Len(number)) + number;
      if (unclaimed_.erase(vb::LCase(name)) > 0) return name;
      const std::string member = MemberOf(name, type);
      if (Taken(name) || Taken(member)) continue;
      Take(name);
      Take(member);
      return name;
    }
  }

 private:
  static bool Reserved(const std::string& name) {
    return !vb::TryCall([&] { basGlobal::KeywordCheck(name); }).first ||
           std::any_of(std::begin(kDataClassMembers), std::end(kDataClassMembers),
                       [&](std::string_view member) { return vb::TextEquals(name, member); });
  }
  // The name and its member variable are names VB takes.
  static bool Fits(const std::string& name, const std::string& type) {
    return vb::Len(MemberOf(name, type)) <= vb::kMaxNameLength;
  }
  void Take(const std::string& name) { taken_.insert(vb::LCase(name)); }
  bool Taken(const std::string& name) const { return taken_.contains(vb::LCase(name)); }

  std::unordered_set<std::string> taken_;
  // The class's own properties no field has taken yet.
  std::unordered_set<std::string> unclaimed_;
};

}  // namespace

std::string frmClass::FieldTypeToVBType(int32_t code) {
  if (code > frmSelectTableAndFields::kAutoIncrement) code -= frmSelectTableAndFields::kAutoIncrement;
  switch (code) {
    case 1:
    case 1011: return "Boolean";
    case 2:
    case 1016: return "Byte";
    case 3:
    case 1002: return "Integer";
    case 4:
    case 1003: return "Long";
    case 5:
    case 1006: return "Currency";
    case 6:
    case 1004: return "Single";
    case 7:
    case 21:
    case 1005: return "Double";
    case 8:
    case 1007:
    case 1133:
    case 1134:
    case 1135: return "Date";
    case 10:
    case 12:
    case 1008:
    case 1129:
    case 1130:
    case 1200:
    case 1201:
    case 1202:
    case 1203: return "String";
    default: return "Variant";
  }
}

void frmClass::cmdFromTable_Click() {
  auto picker = std::make_shared<frmSelectTableAndFields>();
  vb::Handler h("cmdFromTable_Click");
  h.Trap([&] {
    picker->Show(ui::vbModal);
    if (!picker->OK()) return;
    std::vector<std::string> fields, properties;
    std::string renamed, leftOut;
    auto classProperties = ObjRef(Class)->Properties();
    // A property of that name in the class already stays as it was.
    auto add = [&](const std::shared_ptr<clsProperty>& property) {
      vb::TryCall([&] { classProperties->Add(property); });
    };
    struct Chosen {
      int32_t row;
      std::string field, cleaned, type, name;
    };
    std::vector<Chosen> chosen;
    const ui::ListBox& list = *picker->lstFields;
    for (int32_t i = 0; i < list.ListCount(); ++i) {
      if (!list.Selected(i)) continue;
      const std::string field = list.List(i);
      const std::string cleaned = basGlobal::IdentifierClean(field);
      if (!picker->FieldReachable(field))
        leftOut += vb::vbCrLf + field +
                   ": the project's code page cannot spell its name, so the code cannot "
                   "reach the field by it";
      else if (cleaned.empty())
        leftOut += vb::vbCrLf + field + ": its name has no letter to start a property's name with";
      else
        chosen.push_back({i, field, cleaned, FieldTypeToVBType(list.ItemData(i)), {}});
    }
    // A field whose own name serves keeps it; the others' names are made after, numbered past them.
    ClassNames names(*Class);
    for (Chosen& f : chosen) f.name = names.Keep(f.field, f.type);
    for (Chosen& f : chosen)
      if (f.name.empty()) f.name = names.PropertyFor(f.cleaned, f.type);
    for (const Chosen& f : chosen) {
      // A name that lost what came before its first letter is said too: "123abc" becomes "abc".
      if (f.name != f.cleaned || !vb::IsCharAlpha(f.field[0]))
        renamed += vb::vbCrLf + f.field + ": " + f.name;
      fields.push_back(f.field);
      properties.push_back(f.name);
      auto property = std::make_shared<clsProperty>();
      property->Name = f.name;
      property->datatype = f.type;
      property->AccessibleType = "Public";
      if (list.ItemData(f.row) > frmSelectTableAndFields::kAutoIncrement) property->SetPart = false;
      add(property);
    }
    auto recordset = std::make_shared<clsProperty>();
    recordset->Name = "Recordset";
    recordset->datatype = "Recordset";
    recordset->AccessibleType = "Private";
    add(recordset);
    auto loaded = std::make_shared<clsProperty>();
    loaded->Name = "Loaded";
    loaded->datatype = "Boolean";
    loaded->AccessibleType = "Private";
    loaded->GetPart = false;
    loaded->SetPart = false;
    add(loaded);
    PropertiesList();
    import_fields_ = std::move(fields);
    import_properties_ = std::move(properties);
    import_table_ = picker->cboTables->Text();
    import_methods_made_ = false;
    std::string told;
    if (!renamed.empty())
      told =
          "These fields' names are keywords, already taken in the class or do not start with a letter; "
          "their properties are named:" +
          renamed;
    if (!leftOut.empty())
      told += (told.empty() ? "" : vb::vbCrLf + vb::vbCrLf) + "These fields are left out:" + leftOut;
    if (!told.empty()) ui::MsgBox(told, ui::vbInformation);
  });
  vb::TryCall([&] { ui::Unload(*picker); });
}

std::string frmClass::LoadedMember() {
  const auto* found = ObjRef(Class)->Properties()->Items().Find("Loaded");
  if (!found || !*found)
    vb::Raise(
        vb::errInvalidCall, "frmClass",
        "The property Loaded was deleted: the methods that read and write the table keep their state in it");
  const auto& loaded = *found;
  std::string type = "Boolean", name = "Loaded";
  return loaded->PrivPropVarName(type, name);
}

void frmClass::MethodAdd(const std::string& name, const std::string& accessibility, const std::string& text) {
  auto method = std::make_shared<clsProcedure>();
  method->Name = name;
  method->AccessibleType = accessibility;
  method->SetProcContent(text);
  Class->Methods()->Add(method);
}

void frmClass::MethodsFromTable(const std::vector<std::string>& fieldNames,
                                const std::vector<std::string>& propertyNames) {
  vb::Handler h("MethodsFromTable");
  h.Trap([&] {
    const bool ado = AdoProject();
    const std::string in = basGlobal::TabIndentGet();
    // Without "Loaded" no method can be written, and none is added.
    const std::string loaded = LoadedMember();
    std::string load;
    std::string update = in + in + "If " + loaded + " = True Then" + CrLf() +
                         (ado ? "" : in + in + in + ".Edit") + CrLf() + in + in + "Else" + CrLf() + in + in +
                         in + ".AddNew" + CrLf() + in + in + "End If";
    // The properties by their present names: one removed or renamed since the import is passed over.
    std::unordered_map<std::string, std::shared_ptr<clsProperty>> byName;
    for (const auto& property : *Class->Properties()) byName.emplace(vb::LCase(property->Name), property);
    for (size_t i = 0; i < fieldNames.size() && i < propertyNames.size(); ++i) {
      auto found = byName.find(vb::LCase(propertyNames[i]));
      if (found == byName.end()) continue;
      clsProperty& property = *found->second;
      if (!load.empty()) load += CrLf();
      update += CrLf();
      const std::string field = ".Fields(\"" + Literal(fieldNames[i]) + "\").Value";
      if (property.SetPart) {
        load += in + in + "Me." + propertyNames[i] + " = Nz(" + field + ")";
        update += in + in + field + " = Me." + propertyNames[i];
      } else {
        // Read-only: read into the member; Update keeps an empty line in its place.
        std::string type = property.datatype, name = property.Name;
        load += in + in + property.PrivPropVarName(type, name) + " = Nz(" + field + ")";
      }
    }
    update += CrLf() + in + in + ".Update";
    auto method = [&](const std::string& accessibility, const std::string& name, const std::string& body) {
      return accessibility + " Sub " + name + "()" + CrLf() + in + "With Recordset" + CrLf() + body + CrLf() +
             in + "End With" + CrLf() + in + loaded + " = True" + CrLf() + "End Sub";
    };
    MethodAdd("Load", "Private", method("Private", "Load", load));
    MethodAdd("Update", "Public", method("Public", "Update", update));
    AddNewAdd();
    FindFirstAdd(ado);
    ClassInitTerminateAdd();
    MethodsList();
  });
}

void frmClass::AddNewAdd() {
  MethodAdd("AddNew", "Public",
            "Public Sub AddNew()" + CrLf() + basGlobal::TabIndentGet() + LoadedMember() + " = False" +
                CrLf() + "End Sub");
}

// "Call": a bare Load is the statement that loads a form.
void frmClass::FindFirstAdd(bool ado) {
  const std::string in = basGlobal::TabIndentGet();
  const std::string find =
      ado ? in + in + "Recordset.Find Criteria" + CrLf() + in + in +
                "FindFirst = Not (Recordset.EOF or Recordset.BOF)"
          : in + in + "Recordset.FindFirst Criteria" + CrLf() + in + in + "FindFirst = Not Recordset.NoMatch";
  MethodAdd("FindFirst", "Public",
            "Public Function FindFirst(Optional Criteria As Variant) As Boolean" + CrLf() + in +
                "If IsMissing(Criteria) Then" + CrLf() + in + in + "Recordset.MoveFirst" + CrLf() + in + in +
                "FindFirst = Not Recordset.EOF" + CrLf() + in + "Else" + CrLf() + find + CrLf() + in +
                "End If" + CrLf() + in + "If FindFirst Then Call Load" + CrLf() + "End Function");
}

void frmClass::ClassInitTerminateAdd() {
  const std::string in = basGlobal::TabIndentGet();
  const std::string source = "\"" + RecordSource(import_table_) + "\"";
  const std::string open =
      AdoProject() ? in + "Set Recordset = New Recordset" + CrLf() + in + "Recordset.Open " + source +
                         ", CurrentProject.Connection, adOpenKeyset, adLockOptimistic" + CrLf()
                   : in + "Set Recordset = CurrentDb.OpenRecordset(" + source + ", dbOpenDynaset)";
  MethodAdd("Class_Initialize", "Private",
            "Private Sub Class_Initialize()" + CrLf() + open + CrLf() + "End Sub");
  MethodAdd("Class_Terminate", "Private",
            "Private Sub Class_Terminate()" + CrLf() + in + "Recordset.Close" + CrLf() + in +
                "Set Recordset = Nothing" + CrLf() + "End Sub");
}
