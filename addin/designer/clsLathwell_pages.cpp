// The engine's tab strips and pages: a page is one tab of a strip plus a borderless frame laid over
// the strip, and event code in the form shows the selected tab's frame and hides the one left.
#include "addin/designer/clsLathwell.h"
#include "addin/designer/lathwell_steps.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/ide/ide.h"
#include "platform/ui/user.h"
#include "platform/vb/text.h"

using lathwell::Pass;
using lathwell::Twips;

namespace {

// The strip's library, as the question and the toolbox name it.
constexpr const char* kStripProgId = "MSComCtlLib.TabStrip";
constexpr const char* kStripFile = "MsComCtl.ocx";

// The first tab (from 1) whose caption is the text, with case; 0 when none.
int32_t TabWithCaption(const std::shared_ptr<ide::VBControl>& strip, const std::string& caption) {
  // Tabs count from 1, so 0 is free to mean that no caption matched.
  int32_t index = 0;
  Pass([&] {
    auto tabs = ObjRef(strip)->ControlObject()->Tabs();
    for (int32_t i = 1; i <= tabs->Count(); ++i)
      if (tabs->Item(i)->Caption() == caption) {
        index = i;
        return;
      }
  });
  return index;
}

}  // namespace

// Looks among the controls directly on the form and accepts any kind of control with that name; a
// caller that needs a real tab strip checks the type itself.
std::shared_ptr<ide::VBControl> clsLathwell::FindStrip(const std::string& stripName) const {
  std::shared_ptr<ide::VBControl> strip;
  Pass([&] {
    auto found = ObjRef(ObjRef(form_)->Designer())->ContainedVBControls()->Item(stripName);
    if (!found->ControlObject()->Name().empty()) strip = found;
  });
  return strip;
}

bool clsLathwell::StripFoundOrMade(const std::string& stripName) {
  if (FindStrip(stripName)) return true;
  int32_t top = 0;
  // GetHeight already includes one grid step, so a form whose lowest control ends at 1800 gets the
  // strip at 1920 with a step of 120.
  Pass([&] { top = GetHeight(ObjRef(ObjRef(form_)->Designer())->ContainedVBControls()); });
  int32_t position = alpDefault, error = 0;
  // The empty strip name keeps the nested call from looking for a strip again. Its error flag is
  // local: a refused strip name is reported there, and the caller sees only false.
  auto strip = CreateControl(stripName, ctMultiPage, gridWidth_, top, GetControlDefaultWidth(ctMultiPage),
                             GetControlDefaultHeight(ctMultiPage), "", "", "", position, "", 0, error);
  return strip && FindStrip(stripName);
}

bool clsLathwell::FindPageFrame(const std::string& stripName, const std::string& pageCaption,
                                const std::string& fullName, std::shared_ptr<ide::VBControl>& frame) {
  int32_t index = 0;
  auto strip = FindStrip(stripName);
  // Stays false when the named control is no tab strip; no tab is then looked for or made, and the
  // index remains 0.
  bool isStrip = false;
  Pass([&] { isStrip = ObjRef(strip)->ControlObject()->TypeName() == "TabStrip"; });
  // A caption starting with a blank is taken as an existing page without looking for its tab.
  if (isStrip && vb::Left(pageCaption, 1) != " ") {
    index = TabWithCaption(strip, pageCaption);
    // The caption is passed as the page's name with no prefix, so MakePage gives the tab exactly
    // this caption and the second search can find it.
    if (index == 0 && !fullName.empty()) {
      int32_t position = alpDefault, error = 0;
      CreateControl(pageCaption, ctPage, -1, -1, -1, -1, stripName, pageCaption, "", position, "", 0, error);
      strip = FindStrip(stripName);
      if (!strip) return false;
      index = TabWithCaption(strip, pageCaption);
    }
  }
  Pass([&] {
    // Must match the name MakePage gives the frame: the second tab of "tabMain" has the frame
    // "tabMain_2". Index 0 asks for "tabMain_0", a name MakePage does not give, since tabs count
    // from 1.
    frame = ObjRef(form_)->Designer()->ContainedVBControls()->Item(stripName + "_" + std::to_string(index));
  });
  return true;
}

bool clsLathwell::MakeStrip(lathwell::Made& made, const std::shared_ptr<ide::VBControls>& container,
                            const std::string& fullName) {
  // Without a ProgID no Add could succeed, so the user isn't asked about the component.
  if (progIds_[ctMultiPage].empty()) return false;
  // Tries again after each component added at the user's consent. The loop ends when the strip is
  // made, the user cancels, or adding the component fails.
  for (;;) {
    Pass([&] { made.control = ObjRef(container)->Add(progIds_[ctMultiPage]); });
    if (made.control) break;
    int32_t answer = ui::MsgBox(std::string("Can't add a MultiPage control. You must add the component '") +
                                    kStripProgId + "'.\r\nTo try to add component?",
                                ui::vbOKCancel | ui::vbQuestion, "Missing reference...");
    if (answer != ui::vbOK) return false;
    if (!vb::TryCall([] {
           ObjRef(ObjRef(VBInstance)->ActiveVBProject())->AddToolboxProgID(kStripProgId, kStripFile);
         }).first) {
      ui::MsgBox(std::string("Error while adding the component '") + kStripProgId + "'", ui::vbCritical);
      return false;
    }
  }
  // Named before the event code is written, because the procedures and their text are built from
  // this name.
  Pass([&] { made.control->ControlObject()->SetName(fullName); });
  // A new strip starts without tabs: its pages add them.
  Pass([&] { made.control->ControlObject()->Tabs()->Remove(1); });
  std::shared_ptr<ide::CodeModule> code;
  Pass([&] { code = ObjRef(form_)->CodeModule(); });
  // Click runs with the new tab selected and shows its frame; BeforeClick runs while the old tab
  // is still selected and hides that one. For "tabMain" the Click line is Me.Controls("tabMain_" &
  // tabMain.SelectedItem.Index).Visible = True.
  for (bool click : {true, false}) {
    const char* event = click ? "Click" : "BeforeClick";
    int32_t existing = 0;
    Pass([&] { existing = ObjRef(code)->ProcStartLine(fullName + "_" + event, ide::vbext_pk_Proc); });
    // A handler already in the form's module is left as it is, so the lines aren't inserted a
    // second time.
    if (existing != 0) continue;
    int32_t line = 0;
    Pass([&] { line = ObjRef(code)->CreateEventProc(event, fullName); });
    if (line == 0) continue;
    Pass([&] {
      code->InsertLines(line + 1,
                        "\t'The following code was added by the Lathwell add-in. DO NOT REMOVE, PLEASE!");
    });
    Pass([&] {
      code->InsertLines(line + 2, "\tMe.Controls(\"" + fullName + "_\" & " + fullName +
                                      ".SelectedItem.Index).Visible = " + (click ? "True" : "False"));
    });
  }
  return true;
}

clsLathwell::PageMade clsLathwell::MakePage(lathwell::Made& made, const std::string& stripName,
                                            const std::string& fullName) {
  auto strip = FindStrip(stripName);
  Pass([&] { made.tabs = ObjRef(strip)->ControlObject()->Tabs(); });
  if (stripName.empty() || !made.tabs || made.tabs->TypeName() != "ITabs") return PageMade::kEnded;
  // The caption identifies a page within its strip, so a second one with the same text is not
  // added.
  if (TabWithCaption(strip, fullName) != 0) return PageMade::kExists;
  // With no index given the tab goes to the end. The earlier tabs keep their indexes, on which the
  // names of their frames depend. The name serves as both key and caption.
  Pass([&] { made.tab = made.tabs->Add({}, fullName, fullName); });
  if (!made.tab) return PageMade::kEnded;
  Pass([&] { made.tab->SetTag(fullName); });
  Pass([&] { made.frame = ObjRef(form_)->Designer()->ContainedVBControls()->Add(progIds_[ctFrame]); });
  // The tab counts as made even without its frame.
  if (!made.frame) return PageMade::kMade;
  auto f = made.frame->ControlObject();
  auto s = strip->ControlObject();
  Pass([&] { f->Set("Caption", std::string()); });
  // Only a strip's first page shows at first.
  Pass([&] { f->Set("Visible", !(made.tabs->Count() > 1)); });
  Pass([&] { f->Set("BorderStyle", 0); });
  // The tab's index in the name is the link that FindPageFrame and the strip's event code rely on.
  Pass([&] { f->SetName(stripName + "_" + std::to_string(made.tab->Index())); });
  const int32_t tabHeight = made.tab->Height();
  // The frame lies inside the strip, 25 in from each side and 50 from the tabs and the bottom. A
  // strip at 120, 120 sized 3000 by 2000 with tabs 300 high gets a frame at 145, 470 sized 2950 by
  // 1600.
  Pass([&] { f->Set("Left", Twips(*s, "Left") + 25); });
  Pass([&] { f->Set("Top", Twips(*s, "Top") + tabHeight + 50); });
  Pass([&] { f->Set("Width", Twips(*s, "Width") - 50); });
  Pass([&] { f->Set("Height", Twips(*s, "Height") - tabHeight - 100); });
  return PageMade::kMade;
}

void clsLathwell::GrowPage(const std::shared_ptr<ide::VBControl>& frame, const std::string& stripName) {
  // The frame must reach its final size first, as the strip is measured from it.
  CorrectControlSize(frame);
  auto strip = FindStrip(stripName);
  if (!strip) return;
  auto f = frame->ControlObject();
  auto s = strip->ControlObject();
  // Set in any case: the strip may also become smaller.
  Pass([&] { s->Set("Height", Twips(*f, "Top") + Twips(*f, "Height") - Twips(*s, "Top") + gridHeight_); });
  // The strip ends one grid step beyond the frame: frame left 145 and width 2950, strip left 120
  // and a step of 120 give 3095. The frame does not depend on the result, so a repeated call
  // changes nothing more.
  Pass([&] { s->Set("Width", Twips(*f, "Left") + Twips(*f, "Width") - Twips(*s, "Left") + gridWidth_); });
}
