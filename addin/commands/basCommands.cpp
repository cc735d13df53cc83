/*
 * Carries out requests from the menu and the tool windows: opening a dialog, moving a component
 * between the project and a file, numbering lines. The operations run their work under a
 * vb::Handler named after them, so a trapped failure reaches the caller as False or as nothing
 * done. C++ callers use the functions directly; callers that know only the module's name go
 * through a dispatch object, available once Register has run, which converts their arguments and
 * calls the same functions. Import and export both ask for a name first, do the file work second
 * and set their result last.
 */
#include "addin/commands/basCommands.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "addin/codegen/cursor_marker.h"
#include "addin/model/code_pane.h"
#include "addin/model/model_upkeep.h"
#include "addin/services/ComDlg.h"
#include "addin/services/globals.h"
#include "addin/services/late_bound.h"
#include "addin/services/modCodeFolders.h"
#include "addin/services/object_ref.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ide/window.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/form.h"
#include "platform/ui/listbox.h"

namespace basCommands {

namespace {

// Only text is tested for length, so "" counts as not given while the number 0 or False counts as
// given.
bool Given(const vb::Variant& argument) {
  const std::string* text = argument.Get<std::string>();
  return text ? !text->empty() : !vb::IsEmpty(argument);
}

// The views point at string literals. Description and pattern form one filter pair of the dialog;
// the extension has no dot.
struct ExportKind {
  std::string_view description, pattern, extension;
};

// The file kind a component exports as; nothing for the kinds that are not exported.
const ExportKind* ExportKindOf(ide::vbext_ComponentType type) {
  // Static, because the caller keeps a pointer to the entry after the function has returned.
  static constexpr ExportKind kBasic{"Basic Files (*.bas)", "*.bas", "bas"};
  static constexpr ExportKind kClass{"Class Files (*.cls)", "*.cls", "cls"};
  static constexpr ExportKind kForm{"Form Files (*.frm)", "*.frm", "frm"};
  static constexpr ExportKind kDesigner{"Designer Files (*.dsr)", "*.dsr", "dsr"};
  // Several component types share a file kind: 2 and 100 both give .cls, and 3, 5 and 6 give .frm.
  switch (static_cast<int32_t>(type)) {
    case 1: return &kBasic;
    case 2:
    case 100: return &kClass;
    case 3:
    case 5:
    case 6: return &kForm;
    case 11: return &kDesigner;
    default: return nullptr;
  }
}

}  // namespace

void FormOpen(const std::shared_ptr<ui::Form>& form, bool codeWindowRequired, bool callInit,
              const vb::Variant& initArg1, bool sync, const vb::Variant& initArg2, int16_t showMode) {
  vb::Handler h("basCommands.FormOpen");
  h.PassOver(vb::errObjectUnloaded);
  h.Trap([&] {
    if (codeWindowRequired && !basGlobal::IsCodeWindowActive()) return;
    // The model is brought up to date before init, so that a form filling its lists there reads
    // the current project.
    if (sync) basGlobal::ProjectModelSync();
    auto& target = *ObjRef(form);
    if (callInit) {
      ui::Args args;
      // The nesting keeps the positions right: "" with "x" calls init with no arguments, "a" with
      // "" calls it with "a" alone.
      if (Given(initArg1)) {
        args.push_back(initArg1);
        if (Given(initArg2)) args.push_back(initArg2);
      }
      target.CallByName("init", args);
    }
    target.Show(showMode == -1 ? ModalFlag : showMode);
    // Comes after Show, which for a modal form returns when the form is closed, so markers in code
    // the form inserted are covered.
    basGlobal::SetCursor(1, true);
  });
}

void ControlsAddFormOpen() {
  vb::Handler h("basCommands.ControlsAddFormOpen");
  h.Trap([] {
    auto& vbe = *ObjRef(VBInstance);
    // The registry makes a new Control Builder at each request.
    auto builder = LateBound::FormNamed("frmControlBuilder");
    auto component = vbe.SelectedVBComponent();
    // Without a selected component that has a designer, the builder is still shown below, just not
    // preset.
    if (component && component->Designer()) {
      if (!builder->Loaded()) ui::Load(*builder);
      auto* combo = dynamic_cast<ui::ComboBox*>(&builder->Controls().Item("cboForm"));
      // A missing control or one of another class raises an error that the trap handles, instead
      // of a null pointer being used.
      if (!combo) vb::Raise(vb::errNoSuchMember, "cboForm");
      combo->SetText(component->Name());
      // The handler is called by name to make the form act on the name just set.
      ui::CallByName(builder, "cboForm_Click");
      auto window = vbe.ActiveWindow();
      if (!window || window->Type() != ide::vbext_wt_Designer) {
        auto& designer = *ObjRef(component->DesignerWindow());
        designer.SetVisible(true);
        designer.SetFocus();
      }
    }
    builder->Show(ModalFlag);
  });
}

bool ImportFile() {
  bool imported = false;
  vb::Handler h("basCommands.ImportFile");
  h.Trap([&] {
    std::string fileName;
    {
      // The inner block destroys the dialog object before the file is touched; only the chosen
      // name outlives it.
      ComDlg dialog;
      dialog.SetDirectory(modCodeFolders::LibraryFolder());
      dialog.SetFilter(std::vector<std::string>{"VB Files (*.bas, *.frm, *.cls)", "*.bas;*.frm;*.cls",
                                                "Basic Files (*.bas)", "*.bas", "Form Files (*.frm)", "*.frm",
                                                "Class Files (*.cls)", "*.cls", "All Files (*.*)", "*.*"});
      dialog.SetDialogTitle("Import File");
      dialog.ShowOpen();
      fileName = dialog.FileName();
    }
    // No name means nothing was chosen, and the result stays False.
    if (fileName.empty()) return;
    ObjRef(ObjRef(ObjRef(VBInstance)->ActiveVBProject())->VBComponents())->AddFile(fileName);
    // Reached only when AddFile raised nothing, so a trapped error also returns False.
    imported = true;
  });
  return imported;
}

bool ExportFile() {
  bool exported = false;
  vb::Handler h("basCommands.ExportFile");
  h.Trap([&] {
    auto component = ObjRef(VBInstance)->SelectedVBComponent();
    if (!component) return;
    const ExportKind* kind = ExportKindOf(component->Type());
    // A kind without a file format ends here, before a dialog appears.
    if (!kind) return;
    std::string fileName;
    {
      ComDlg dialog;
      dialog.SetExtension(std::string(kind->extension));
      dialog.SetDirectory(modCodeFolders::LibraryFolder());
      dialog.SetFilter(std::vector<std::string>{std::string(kind->description), std::string(kind->pattern),
                                                "All Files (*.*)", "*.*"});
      dialog.SetDialogTitle("Export File");
      // Proposes the component's own name; the extension was given to the dialog separately.
      dialog.SetFileName(component->Name());
      dialog.ShowSave();
      fileName = dialog.FileName();
    }
    if (fileName.empty()) return;
    // SaveAs writes a temporary file and renames it over the old one, so the old file is not deleted
    // first: when the save fails, it is still there.
    component->SaveAs(fileName);
    exported = true;
  });
  return exported;
}

namespace {

// The module as the tool windows reach it by name: they open builders, import and export through it.
class Module : public ui::Dispatchable {
 public:
  vb::Variant CallByName(std::string_view member, ui::Args& args) override {
    // Built at the first call and shared by later ones. The indexes 0 to 6 follow FormOpen's
    // parameter order, so a change there must be made here too.
    static const auto table =
        ui::DispatchTable<Module>()
            .Add("FormOpen", 7,
                 [](Module&, ui::Args& a) {
                   FormOpen(ui::Arg(a, 0).As<ui::Form>(), vb::CBool(ui::Arg(a, 1)), vb::CBool(ui::Arg(a, 2)),
                            ui::Arg(a, 3), vb::CBool(ui::Arg(a, 4)), ui::Arg(a, 5), vb::CInt(ui::Arg(a, 6)));
                 })
            .Add("ImportFile", 0, [](Module&, ui::Args&) { return vb::Variant(ImportFile()); })
            .Add("ExportFile", 0, [](Module&, ui::Args&) { return vb::Variant(ExportFile()); });
    return table.Call(*this, member, args);
  }
};

}  // namespace

void Register() {
  LateBound::RegisterModule("basCommands", [] {
    // The static object means that every request for the module gets the same instance.
    static const auto module = std::make_shared<Module>();
    return module;
  });
}

void LineNumbers(int32_t mode) {
  vb::Handler h("basCommands.LineNumbers");
  h.Trap([&] {
    if (!ObjRef(VBInstance)->ActiveCodePane()) return;
    // A mode other than 0 or 1 does nothing.
    if (mode == 0)
      ui::CallByName(LateBound::ModuleNamed("modNumbering").get(), "ReplaceLines", {int32_t{0}});
    else if (mode == 1)
      ui::CallByName(LateBound::ModuleNamed("modNumbering").get(), "UnReplaceLines");
  });
}

}  // namespace basCommands
