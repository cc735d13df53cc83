#include "addin/codegen/clsClass.h"

#include <string_view>

#include "addin/codegen/block_spacing.h"
#include "addin/codegen/cursor_marker.h"
#include "addin/codegen/placeholders.h"
#include "addin/codegen/templates.h"
#include "addin/codegen/temporary_copy.h"
#include "addin/model/code_pane.h"
#include "addin/services/clsFile.h"
#include "addin/services/file_utilities.h"
#include "addin/services/globals.h"
#include "addin/services/modCodeFolders.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/object_ref.h"
#include "addin/services/text_utilities.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/designer.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ide/window.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/vb/variant.h"

namespace {

// The module header's comment lines, without the line of the indent unit that a procedure's body
// starts with.
std::string ModuleHeader(const std::string& name, const std::string& description) {
  std::string header = basGlobal::HeaderTemplateGet(basGlobal::kModuleHeader, name, description);
  const std::string indentLine = basGlobal::TabIndentGet() + vb::vbCrLf;
  if (header.ends_with(indentLine)) header.resize(header.size() - indentLine.size());
  return header;
}

}  // namespace

std::shared_ptr<colProcedures> clsClass::Methods() {
  if (!methods_) methods_ = std::make_shared<colProcedures>();
  return methods_;
}

std::shared_ptr<colProperties> clsClass::Properties() {
  if (!properties_) properties_ = std::make_shared<colProperties>();
  return properties_;
}

namespace {

template <class Items>
basGlobal::NameSource NamesBut(std::shared_ptr<Items> items, const void* except) {
  return [items = std::move(items), except](std::string_view name) {
    for (const auto& item : *items)
      if (item.get() != except && vb::TextEquals(item->Name, name)) return true;
    return false;
  };
}

}  // namespace

basGlobal::NameSource clsClass::MethodNames(const void* except) {
  return NamesBut(Methods(), except);
}

basGlobal::NameSource clsClass::PropertyNames(const void* except) {
  return NamesBut(Properties(), except);
}

bool clsClass::BuildCode(std::string& text) {
  vb::Handler h("clsClass.GenerateCode");
  const bool done = h.Trap([&] {
    // The description's lines end where the header's line of it ends.
    const std::string description =
        Description.empty() ? ""
                            : vb::vbCrLf + basGlobal::TrimmedOfLineBreaks(basGlobal::WrapText(Description));
    text = ModuleHeader(Name, description);
    if (ModuleNameConstant)
      text += "Private Const " + SettingText(Setting::ModuleNameConstant) + " As String = \"" + Name + "\"" +
              vb::vbCrLf;
    for (const auto& property : *Properties()) {
      std::string type = property->datatype, name = property->Name;
      text += "Private " + property->PrivPropVarName(type, name) + basGlobal::AsClause(property->datatype) +
              vb::vbCrLf;
    }
    // Each property's procedures and each method one blank line apart, and from the declarations.
    auto add = [&](const std::string& block) {
      const std::string lines = basGlobal::TrimmedOfLineBreaks(block);
      if (lines.empty()) return;
      if (!text.empty()) text += vb::vbCrLf;
      text += lines + vb::vbCrLf;
    };
    for (const auto& property : *Properties()) {
      property->ModuleName = Name;
      add(property->PropertyProceduresCodeCreate(property->GetPart, property->SetPart));
    }
    for (const auto& method : *Methods()) {
      method->ModuleName = Name;
      add(method->GenerateCode());
    }
    // The module ends with its last line, not with a blank one.
    text = basGlobal::TrimmedOfLineBreaks(text);
  });
  if (!done) text.clear();
  return done;
}

std::string clsClass::GenerateCode() {
  std::string text;
  BuildCode(text);
  return text;
}

std::string clsClass::GenerateInitCode(const colProperties& properties) {
  if (properties.Count() == 0) return {};
  const std::string indent = basGlobal::TabIndentGet();
  std::string text = "Private Sub Class_Initialize()" + vb::vbCrLf;
  for (const auto& property : properties)
    text += indent + "Set " + property->Name + " = New " + property->datatype + vb::vbCrLf;
  return text + vb::vbCrLf + vb::vbCrLf + "End Sub" + vb::vbCrLf;
}

bool clsClass::Create(const std::shared_ptr<ide::VBProject>& project) {
  std::shared_ptr<ide::VBComponents> components;
  std::shared_ptr<ide::VBComponent> component;
  bool created = false;
  vb::Handler h("clsClass.Create");
  h.Trap([&] {
    components = ObjRef(ObjRef(project)->VBComponents());
    // A refusal shows as the missing component when it is named.
    vb::TryCall([&] { component = components->Add(ide::vbext_ct_ClassModule); });
    ObjRef(ObjRef(component)->Properties())->Item("Name")->SetValue(vb::Variant(Name));
    std::string text;
    if (!BuildCode(text)) return;
    ObjRef(component->CodeModule())->AddFromString(basGlobal::ReplaceText(text, Placeholder::Cursor, ""));
    created = true;
    if (MakeCollectionClass) CollectionClassModuleAdd();
    basGlobal::SetCursor(1, false);
  });
  // Nothing half-written: an empty or wrongly named class module goes again.
  if (!created && component) vb::TryCall([&] { components->Remove(component); });
  return created;
}

bool clsClass::CollectionClassModuleAdd() {
  bool added = false;
  vb::Handler h("clsClass.CollectionClassModuleAdd");
  h.Trap([&] {
    const std::string templatePath = modCodeFolders::CollectionClassTemplatePath();
    if (templatePath.empty() || !basGlobal::FileExists(templatePath)) return;
    clsFile file;
    file.SetFullName(templatePath);
    std::string text = file.Contents();
    if (text.empty()) return;
    text = basGlobal::ReplaceText(text, "{MODULENAME}", CollectionClassName);
    text = basGlobal::ReplaceText(text, "{BASECLASSNAME}", Name);
    text = vb::Replace(text, "    ", basGlobal::TabIndentGet());
    if (vb::InStr(text, "{MODULEHEADER}", vb::vbTextCompare) > 0)
      text = basGlobal::ReplaceText(text, "{MODULEHEADER}",
                                    ModuleHeader(CollectionClassName, "Collection Class for " + Name));
    basGlobal::TemporaryCopy copy(modCodeFolders::FileNameOfPath(templatePath), text);
    auto component =
        ObjRef(ObjRef(ObjRef(VBInstance)->ActiveVBProject())->VBComponents())->AddFromTemplate(copy.Path());
    ObjRef(ObjRef(ObjRef(component)->CodeModule())->CodePane())->Window()->Close();
    added = true;
  });
  return added;
}
