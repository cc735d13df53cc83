// The Code Explorer's popup bar "CodeExplorerPopUp": made once, its captions and states set for the
// selected node before each display, and its commands, which mostly run the IDE's own commands after
// making the node's project and component the current ones.
#include <array>
#include <string>
#include <string_view>

#include "addin/services/globals.h"
#include "addin/services/late_bound.h"
#include "addin/services/menu_command.h"
#include "addin/services/modCodeFolders.h"
#include "addin/services/object_ref.h"
#include "addin/services/tool_windows.h"
#include "addin/toolwindows/commands_module.h"
#include "addin/toolwindows/docCodeExplorer.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/command_bars.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ide/window.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/form.h"
#include "platform/ui/user.h"
#include "platform/vb/like.h"
#include "platform/vb/text.h"

namespace {

using D = docCodeExplorer;
using Handler = void (D::*)(const D::ClickedControl&, bool&, bool&);

constexpr const char* kPopupName = "CodeExplorerPopUp";

enum class Menu { Top, Add };

// The pop-up's items by name, as positions in the document's list.
enum class Row : size_t {
#define CODE_EXPLORER_COMMAND(name, ...) name,
#define CODE_EXPLORER_IDE_ADD(name, ...) name,
#define CODE_EXPLORER_SUBMENU(name, ...) name,
#include "addin/toolwindows/code_explorer_commands.def"
};

struct Entry {
  Menu menu;
  int16_t captionId;
  bool popup;
  bool group;
  int16_t face;        // a bitmap of the add-in's
  int32_t ideCommand;  // the IDE's Add command the item runs, its face copied; 0 for the add-in's own
  ui::WithEvents<ide::CommandBarEvents> D::*member;
  Handler handler;
};

constexpr Entry kRows[] = {
#define CODE_EXPLORER_COMMAND(name, menu, caption, group, face) \
  {Menu::menu, caption, false, group, face, 0, &D::name, &D::name##_Click},
#define CODE_EXPLORER_IDE_ADD(name, caption, ideCommand) \
  {Menu::Add, caption, false, false, 0, ideCommand, &D::name, nullptr},
#define CODE_EXPLORER_SUBMENU(name, caption, group) {Menu::Top, caption, true, group, 0, 0, nullptr, nullptr},
#include "addin/toolwindows/code_explorer_commands.def"
};

ide::CommandBars& Bars() {
  return *ObjRef(ObjRef(VBInstance)->CommandBars());
}

// An IDE menu command by its captions from the menu bar, as the IDE compares captions.
void MenuExecute(std::string_view menu, std::string_view item) {
  auto& top = *ObjRef(ObjRef(Bars().Item("Menu Bar"))->Controls());
  ObjRef(ObjRef(ObjRef(top.Item(menu))->Controls())->Item(item))->Execute();
}

// The first control of an IDE bar whose caption is like the pattern; Nothing when none is.
std::shared_ptr<ide::CommandBarControl> BarControlLike(std::string_view bar, std::string_view pattern) {
  for (const auto& control : *ObjRef(ObjRef(Bars().Item(bar))->Controls()))
    if (vb::Like(control->Caption(), pattern)) return control;
  return nullptr;
}

void PaneFocus(const ide::ComponentRef& component) {
  ObjRef(ObjRef(ObjRef(ObjRef(component)->CodeModule())->CodePane())->Window())->SetFocus();
}

void ExplorerFocus() {
  ObjRef(CodeExplorerWindow)->SetFocus();
}

// A builder opened modally through the form opener: init without arguments and the model synchronised.
void BuilderShow(const std::shared_ptr<ui::Form>& builder, bool codeWindow, bool init) {
  basCommandsByName::FormOpen(builder, codeWindow, init, std::string(), true, std::string(),
                              int16_t{ui::vbModal});
}

}  // namespace

void docCodeExplorer::PopupCreate() {
  // A bar left by another document is used as it is.
  if (!vb::TryCall([&] { mobjPopup = Bars().Find(kPopupName); }).first || mobjPopup) return;
  if (!vb::TryCall([&] { mobjPopup = Bars().Add(kPopupName, ide::msoBarPopup, false, true); }).first) return;
  auto add = [&](const Entry& e, const std::shared_ptr<ide::CommandBarControl>& parent) {
    std::shared_ptr<ide::CommandBarControl> control;
    vb::TryCall([&] {
      control = basGlobal::AddMenuCommand(mobjPopup, e.captionId,
                                          e.popup ? ide::msoControlPopup : ide::msoControlButton, e.group,
                                          e.face, parent, "", e.face != 0 || e.ideCommand != 0, e.ideCommand);
    });
    return control;
  };
  for (const Entry& e : kRows)
    mItems.push_back(add(e, e.menu == Menu::Add ? mItems.at(static_cast<size_t>(Row::mnuAdd)) : nullptr));

  auto bind = [&](const Entry& e, const std::shared_ptr<ide::CommandBarControl>& control) {
    if (!e.member) return;
    vb::TryCall([&] {
      auto& member = this->*e.member;
      member.Set(ObjRef(ObjRef(VBInstance)->Events())->CommandBarEvents(control));
      Handler handler = e.handler;
      const int32_t ideCommand = e.ideCommand;
      member.Sink(&ide::CommandBarEvents::Click,
                  [this, handler, ideCommand](const ClickedControl& c, bool& handled, bool& cancel) {
                    if (handler)
                      (this->*handler)(c, handled, cancel);
                    else
                      ComponentAdd(ideCommand);
                  });
    });
  };
  for (size_t i = 0; i < std::size(kRows); ++i) bind(kRows[i], mItems[i]);
}

// Captions and states for the node; each statement that fails is skipped.
void docCodeExplorer::PopupUpdate(const NodeRef& node) {
  auto item = [&](Row row) -> ide::CommandBarControl& {
    return *ObjRef(mItems.at(static_cast<size_t>(row)));
  };
  auto step = [](auto&& f) { vb::TryCall(f); };
  step([&] { item(Row::mnuhViewObject).SetEnabled(tbView->Buttons().Item("View Object")->Enabled()); });
  step([&] { item(Row::mnuhViewCode).SetEnabled(tbView->Buttons().Item("View Code")->Enabled()); });
  const std::string& tag = node->Tag();
  if (tag == "Project" || tag == "Folder") {
    step([&] {
      item(Row::mnuhProperties).SetCaption(ObjRef(ProjectByKey(node->Key()))->Name() + " Prop&erties...");
    });
    step([&] { item(Row::mnuhExport).SetEnabled(false); });
    step([&] {
      item(Row::mnuhRemove).SetCaption("&Remove Project");
      item(Row::mnuhRemove).SetEnabled(true);
    });
    if (vb::Like(tag, "Project")) {
      step([&] {
        item(Row::mnuhSave).SetCaption("Sa&ve Project");
        item(Row::mnuhSave).SetEnabled(true);
        item(Row::mnuhSaveAs).SetVisible(false);
      });
    } else {
      step([&] {
        item(Row::mnuhSave).SetCaption("Save");
        item(Row::mnuhSave).SetEnabled(false);
        item(Row::mnuhSaveAs).SetCaption("Save As...");
        item(Row::mnuhSaveAs).SetVisible(true);
        item(Row::mnuhSaveAs).SetEnabled(false);
      });
    }
    step([&] { item(Row::mnuhConvert2HTML).SetVisible(false); });
  } else if (tag == "CodeModule" || tag == "CodeItem") {
    auto component = VBComponentGet(node->Key());
    std::string label;
    step([&] {
      if (ObjRef(component)->FileCount() >= 1)
        label = modCodeFolders::FileNameOfPath(component->FileNames(1));
    });
    step([&] {
      if (label.empty()) label = ObjRef(component)->Name();
    });
    step([&] { item(Row::mnuhExport).SetEnabled(true); });
    step([&] { item(Row::mnuhProperties).SetCaption(ObjRef(component)->Name() + " Prop&erties"); });
    step([&] {
      if (tag == "CodeItem") {
        item(Row::mnuhRemove).SetCaption("&Remove " + node->Text());
        item(Row::mnuhRemove).SetEnabled(true);
      } else {
        item(Row::mnuhRemove).SetCaption("&Remove " + label);
        item(Row::mnuhRemove).SetEnabled(ObjRef(component)->Type() != ide::vbext_ct_Document);
      }
    });
    step([&] {
      item(Row::mnuhSave).SetCaption("&Save " + label);
      item(Row::mnuhSave).SetEnabled(true);
    });
    step([&] {
      item(Row::mnuhSaveAs).SetCaption("Save " + label + " &As...");
      item(Row::mnuhSaveAs).SetVisible(true);
      item(Row::mnuhSaveAs).SetEnabled(true);
    });
    step([&] {
      item(Row::mnuhConvert2HTML).SetVisible(true);
      item(Row::mnuhConvert2HTML).SetEnabled(true);
    });
  }
  // The kinds of component follow the IDE's own Add menu of the Project window.
  for (size_t i = 0; i < mItems.size() && i < std::size(kRows); ++i) {
    if (kRows[i].menu != Menu::Add) continue;
    const auto& sub = mItems[i];
    step([&] {
      auto add = ObjRef(ObjRef(Bars().Item("Project Window"))->Controls())->Item("&Add");
      for (const auto& counterpart : *ObjRef(ObjRef(add)->Controls()))
        if (counterpart->Caption() == ObjRef(sub)->Caption()) {
          sub->SetEnabled(counterpart->Enabled());
          break;
        }
    });
  }
}

void docCodeExplorer::ViewObject() {
  tvProject_DblClick();
  vb::TryCall([] { MenuExecute("View", "Object"); });
}

void docCodeExplorer::mnuhViewObject_Click(const ClickedControl&, bool&, bool&) {
  ViewObject();
}

void docCodeExplorer::mnuhViewCode_Click(const ClickedControl&, bool&, bool&) {
  tvProject_DblClick();
}

void docCodeExplorer::mnuhProperties_Click(const ClickedControl&, bool&, bool&) {
  auto node = tvProject->SelectedItem();
  if (!node) return;
  tvProject_DblClick();
  vb::TryCall([&] {
    if (node->Tag() != "Project" && node->Tag() != "Folder")
      MenuExecute("View", "Properties Window");
    else
      ObjRef(Bars().FindControl({.id = 2578}))->Execute();
  });
}

void docCodeExplorer::mnuhImport_Click(const ClickedControl&, bool&, bool&) {
  tvProject_DblClick();
  vb::TryCall([] { basCommandsByName::Call("ImportFile"); });
}

void docCodeExplorer::mnuhExport_Click(const ClickedControl&, bool&, bool&) {
  vb::TryCall([&] {
    auto node = tvProject->SelectedItem();
    tvProject_DblClick();
    if (node && vb::Like(node->Tag(), "CodeModule")) PaneFocus(VBComponentGet(node->Key()));
    basCommandsByName::Call("ExportFile");
    ExplorerFocus();
  });
}

void docCodeExplorer::mnuhSave_Click(const ClickedControl&, bool&, bool&) {
  SaveCommand(false);
}
void docCodeExplorer::mnuhSaveAs_Click(const ClickedControl&, bool&, bool&) {
  SaveCommand(true);
}

void docCodeExplorer::SaveCommand(bool saveAs) {
  vb::TryCall([&] {
    auto& vbe = *ObjRef(VBInstance);
    vb::TryCall([&] {
      std::string folder = modCodeFolders::PathOfFile(ObjRef(vbe.ActiveVBProject())->FileName());
      if (vb::Like(folder, "?:\\*")) vbe.SetLastUsedPath(folder);
    });
    auto node = tvProject->SelectedItem();
    if (!node) return;
    const std::string& tag = node->Tag();
    std::shared_ptr<ide::CommandBarControl> command;
    if (tag == "Project" && !saveAs) {
      tvProject_DblClick();
      command = BarControlLike("Project Window Project", "Sa&ve Project*");
    } else if (tag == "CodeModule" || tag == "CodeItem") {
      auto component = VBComponentGet(node->Key());
      if (vbe.SelectedVBComponent() != component) ObjRef(component)->Activate();
      command = BarControlLike("Project Window", saveAs ? "Save * &As..." : "&Save *");
    }
    auto& window = *ObjRef(CodeExplorerWindow);
    window.SetVisible(false);
    // The window comes back even when the command fails.
    auto ran = vb::TryCall([&] {
      if (command) command->Execute();
    });
    window.SetVisible(true);
    if (!ran.first) throw ran.second;
  });
}

void docCodeExplorer::mnuhRemove_Click(const ClickedControl&, bool&, bool&) {
  auto node = tvProject->SelectedItem();
  if (!node) return;
  tvProject_DblClick();
  vb::TryCall([&] {
    const std::string& tag = node->Tag();
    if (tag == "Project") {
      MenuExecute("File", "Remove Project");
    } else if (tag == "CodeModule") {
      if (auto command = BarControlLike("Project Window Form Folder", "&Remove*")) command->Execute();
    } else if (tag == "CodeItem") {
      ProcedureCodeRemove(node);
    }
  });
}

void docCodeExplorer::ProcedureCodeRemove(const NodeRef& node) {
  vb::TryCall([&] {
    const std::string& text = node->Text();
    if (ui::MsgBox("Remove the code of \"" + text + "\"?", ui::vbQuestion | ui::vbOKCancel) == ui::vbCancel)
      return;
    auto& module = *ObjRef(ObjRef(VBComponentGet(node->Key()))->CodeModule());
    if (module.CountOfLines() == 0) return;
    int32_t first = 0, count = 0;
    if (text == "(Declaration)") {
      first = 1;
      count = module.CountOfDeclarationLines();
    } else {
      std::string name = text;
      auto kind = ide::vbext_pk_Proc;
      for (auto [suffix, k] :
           {std::pair{" (Property Get)", ide::vbext_pk_Get}, std::pair{" (Property Set)", ide::vbext_pk_Set},
            std::pair{" (Property Let)", ide::vbext_pk_Let}})
        if (vb::Right(text, std::string_view(suffix).size()) == suffix) {
          name = vb::Left(text, text.size() - std::string_view(suffix).size());
          kind = k;
          break;
        }
      first = module.ProcStartLine(name, kind);
      count = module.ProcCountLines(name, kind);
    }
    if (first < 1 || count < 1) return;
    module.DeleteLines(first, count);
    tvProject_Expand(node->Parent());
  });
}

void docCodeExplorer::mnuhPrint_Click(const ClickedControl&, bool&, bool&) {
  mblnShowCode = true;
  auto node = tvProject->SelectedItem();
  tvProject_DblClick();
  vb::TryCall([&] {
    if (node && (vb::Like(node->Tag(), "CodeModule") || vb::Like(node->Tag(), "CodeItem")))
      PaneFocus(VBComponentGet(node->Key()));
  });
  vb::TryCall([] { MenuExecute("File", "Print..."); });
  vb::TryCall(ExplorerFocus);
}

void docCodeExplorer::mnuhHide_Click(const ClickedControl&, bool&, bool&) {
  vb::TryCall([] { ObjRef(CodeExplorerWindow)->SetVisible(false); });
}

void docCodeExplorer::mnuhConvert2HTML_Click(const ClickedControl&, bool&, bool&) {
  Convert2HTML();
}

// A procedure or property written at the end of the node's module by its builder; the tree then shows it.
void docCodeExplorer::BuilderAdd(std::string_view form, std::string_view source, bool toEnd) {
  vb::Handler h{std::string(source)};
  h.Trap([&] {
    auto node = tvProject->SelectedItem();
    if (!node || !(vb::Like(node->Tag(), "CodeItem") || vb::Like(node->Tag(), "CodeModule"))) return;
    auto remembered = ObjRef(VBInstance)->ActiveCodePane();
    if (toEnd)
      ObjRef(ObjRef(ObjRef(VBComponentGet(node->Key()))->CodeModule())->CodePane())->Show();
    else
      tvProject_DblClick();
    auto builder = LateBound::FormNamed(form);
    if (toEnd) ui::CallByName(builder, "AddProcedureToEndOfModule", {true});
    BuilderShow(builder, true, true);
    tvProject_Expand(node);
    if (remembered) remembered->Show();
  });
}

void docCodeExplorer::ProcedureAdd() {
  BuilderAdd("frmProcedure", "docCodeExplorer.ProcedureAdd", true);
}
void docCodeExplorer::PropertyAdd() {
  BuilderAdd("frmProperty", "docCodeExplorer.PropertyAdd", true);
}
// The caret goes into the selected procedure first, so the constant is made in its context.
void docCodeExplorer::ConstantAdd() {
  BuilderAdd("frmConst", "docCodeExplorer.ConstantAdd", false);
}

void docCodeExplorer::mnuhAddProperty_Click(const ClickedControl&, bool&, bool&) {
  PropertyAdd();
}
void docCodeExplorer::mnuhAddProcedure_Click(const ClickedControl&, bool&, bool&) {
  ProcedureAdd();
}
void docCodeExplorer::mnuhAddConstant_Click(const ClickedControl&, bool&, bool&) {
  ConstantAdd();
}
void docCodeExplorer::mnuhAddClassModule_Click(const ClickedControl&, bool&, bool&) {
  ClassModuleAdd();
}

// The IDE's own Add command in the node's project; the new component's node comes with the IDE's
// component-added event.
void docCodeExplorer::ComponentAdd(int32_t ideControlId) {
  vb::TryCall([&] {
    ProjectActivate(ObjRef(tvProject->SelectedItem()));
    ObjRef(Bars().FindControl({.id = ideControlId}))->Execute();
    ui::DoEvents();
    auto component = ObjRef(VBInstance)->SelectedVBComponent();
    if (!ObjRef(component)->Designer()) {
      ObjRef(ObjRef(component->CodeModule())->CodePane())->Show();
      return;
    }
    ObjRef(component->DesignerWindow())->SetFocus();
    auto node = tvProject->Nodes().Item(ProjectKey(component->Project()) + ".." + component->Name());
    node->SetSelected(true);
    node->EnsureVisible();
  });
}

void docCodeExplorer::ClassModuleAdd() {
  auto step = [](auto&& f) { vb::TryCall(f); };
  step([&] { ProjectActivate(ObjRef(tvProject->SelectedItem())); });
  // A class builder that cannot be reached is reported as the form opener reports it, and nothing follows.
  std::shared_ptr<ui::Form> builder;
  vb::Handler h("basCommands.FormOpen");
  if (!h.Trap([&] { builder = LateBound::FormNamed("frmClass"); })) return;
  step([&] { BuilderShow(builder, false, false); });
  step([&] {
    auto pane = ObjRef(ObjRef(ObjRef(VBInstance)->SelectedVBComponent())->CodeModule())->CodePane();
    ObjRef(pane)->Show();
    auto& window = *ObjRef(pane->Window());
    window.SetVisible(false);
    window.SetVisible(true);
    window.SetFocus();
  });
}
