// The Code Explorer's document: its controls as its designer holds them, its late-bound members, and
// the document's own events (layout, show and hide, the mouse).
#include "addin/toolwindows/docCodeExplorer.h"

#include <array>

#include "addin/services/object_ref.h"
#include "platform/ide/command_bar.h"
#include "platform/ide/component.h"
#include "platform/ide/project.h"
#include "platform/ide/windows.h"
#include "platform/ui/dispatch.h"
#include "platform/win/resources.h"

namespace {

// The tree's and the toolbar's pictures, in the list's order; each is the resource "explorer_" and
// its key without blanks.
constexpr std::array<const char*, 26> kImageKeys = {
    "FolderClosed", "FolderOpen", "Project", "Class Modules",  "Designers",     "Forms",
    "MDIChildForm", "MDIForm",    "Modules", "Property Pages", "User Controls", "User Documents",
    "CodeItem",     "Code",       "Object",  "Worksheet",      "Workbook",      "Chart",
    "WordDocument", "ReportLite", "Report",  "Procedure",      "Property",      "Add Procedure",
    "Add Property", "HTML"};

// One toolbar button: tbView_ButtonClick picks its command by the key, the image is a key into
// ilIcons, and the tip is the text shown on hovering.
struct ToolButton {
  const char* key;
  const char* image;
  const char* tip;
};
// Each key here needs its branch in tbView_ButtonClick, or the button does nothing, and each image
// must be one of kImageKeys.
constexpr std::array<ToolButton, 5> kButtons = {{
    {"View Code", "Code", "View Code"},
    {"View Object", "Object", "View Object"},
    {"Add Procedure", "Add Procedure", "Add Procedure"},
    {"Add Property", "Add Property", "Add Property"},
    {"HTML", "HTML", "Convert to HTML"},
}};

constexpr int32_t kToolbarHeight = 360;
constexpr int32_t kTreeLeft = 30;
// The toolbar's height plus a gap as wide as the side margin: 360 + 30 = 390. A change to either
// of the others belongs here too.
constexpr int32_t kTreeTop = 390;

// Only blanks are dropped and case is kept, so "Add Procedure" gives "explorer_AddProcedure".
std::string ResourceName(std::string_view key) {
  std::string name = "explorer_";
  for (char c : key)
    if (c != ' ') name += c;
  return name;
}

}  // namespace

// The handlers capture a bare this, so they are valid only as long as the document lives.
docCodeExplorer::docCodeExplorer() : ui::UserDocument("docCodeExplorer") {
  ui::UserDocument::Initialize.Connect([this] { UserDocument_Initialize(); });
  Form::Resize.Connect([this] { UserDocument_Resize(); });
  ui::UserDocument::Show.Connect([this] { UserDocument_Show(); });
  ui::UserDocument::Hide.Connect([this] { UserDocument_Hide(); });
  // A click or press on the document outside the tree drops a right-button mark that
  // tvProject_Click left standing because no node was selected.
  ui::UserDocument::Click.Connect([this] { mblnRightButton = false; });
  ui::UserDocument::MouseDown.Connect([this](int16_t, int16_t, float, float) { mblnRightButton = false; });
  tvProject->MouseDown.Connect(
      [this](int16_t b, int16_t s, float x, float y) { tvProject_MouseDown(b, s, x, y); });
  tvProject->Click.Connect([this] { tvProject_Click(); });
  tvProject->NodeClick.Connect([this](const NodeRef& node) { tvProject_NodeClick(node); });
  tvProject->DblClick.Connect([this] { tvProject_DblClick(); });
  tvProject->Expand.Connect([this](const NodeRef& node) { tvProject_Expand(node); });
  tbView->ButtonClick.Connect([this](const std::shared_ptr<ui::ToolbarButton>& b) { tbView_ButtonClick(b); });
  Timer1->Tick.Connect([this] { Timer1_Timer(); });
}

void docCodeExplorer::Register() {
  ide::RegisterDocumentClass("Quillo.docCodeExplorer", [] { return std::make_shared<docCodeExplorer>(); });
}

// The pictures go into ilIcons before the toolbar is given the list, since the buttons name their
// images by key.
void docCodeExplorer::Design() {
  ilIcons->SetImageWidth(16);
  ilIcons->SetImageHeight(16);
  for (const char* key : kImageKeys)
    ilIcons->ListImages().Add(0, key, win::LoadResPicture(ResourceName(key), win::vbResBitmap));
  tbView->Move(0, 0, tbView->Width(), kToolbarHeight);
  tbView->SetImageList(ilIcons);
  // The caption stays empty, so a button shows its picture alone and the tip carries its wording.
  for (const ToolButton& b : kButtons)
    tbView->Buttons().Add(0, b.key, {}, ui::tbrDefault, b.image)->SetToolTipText(b.tip);
  tvProject->Move(kTreeLeft, kTreeTop, tvProject->Width(), tvProject->Height());
  // The timer stays idle until UserDocument_Show or a later TimerStart sets it going.
  Timer1->SetInterval(0);
}

vb::Variant docCodeExplorer::CallByName(std::string_view member, ui::Args& args) {
  using D = docCodeExplorer;
  // Built once, on the first call, and shared by every instance: the entries capture nothing and
  // get the document as d. The number after each name matches the arguments its entry reads.
  static const auto table = [] {
    ui::DispatchTable<D> t;
    t.Add("OnceOpened", 0, [](D& d, ui::Args&) { return vb::Variant(d.OnceOpened()); })
        .Add("Initialized", 0, [](D& d, ui::Args&) { return vb::Variant(d.Initialized()); })
        .Add("Initialize", 1, [](D& d, ui::Args& a) { d.Initialize(vb::CBool(ui::Arg(a, 0))); })
        .Add("VBProjectAdd", 1, [](D& d, ui::Args& a) { d.VBProjectAdd(ui::Arg(a, 0).As<ide::VBProject>()); })
        .Add("VBProjectRemove", 1,
             [](D& d, ui::Args& a) {
               // An object argument picks the overload that takes the project itself; anything
               // else is turned into text and taken as the project's key.
               if (vb::IsObject(ui::Arg(a, 0)))
                 d.VBProjectRemove(ui::Arg(a, 0).As<ide::VBProject>());
               else
                 d.VBProjectRemove(vb::CStr(ui::Arg(a, 0)));
             })
        .Add("VBComponentAdd", 1,
             [](D& d, ui::Args& a) { d.VBComponentAdd(ui::Arg(a, 0).As<ide::VBComponent>()); })
        .Add("VBComponentRemove", 2,
             [](D& d, ui::Args& a) {
               // The first argument is told apart in the same way as for VBProjectRemove; the
               // second is the component's name in both cases.
               if (vb::IsObject(ui::Arg(a, 0)))
                 d.VBComponentRemove(ui::Arg(a, 0).As<ide::VBProject>(), vb::CStr(ui::Arg(a, 1)));
               else
                 d.VBComponentRemove(vb::CStr(ui::Arg(a, 0)), vb::CStr(ui::Arg(a, 1)));
             })
        .Add("VBComponentGet", 1,
             [](D& d, ui::Args& a) { return vb::Variant(d.VBComponentGet(vb::CStr(ui::Arg(a, 0)))); });
// The .def file is expanded here a second time, after the header's expansion that declares the
// bindings. Each line in it becomes an entry under its own name that returns the binding's source,
// so a new popup command needs no hand-written entry here.
#define CODE_EXPLORER_COMMAND(name, ...) \
  t.Add(#name, 0, [](D& d, ui::Args&) { return vb::Variant(d.name.source); });
#define CODE_EXPLORER_IDE_ADD(name, ...) \
  t.Add(#name, 0, [](D& d, ui::Args&) { return vb::Variant(d.name.source); });
#include "addin/toolwindows/code_explorer_commands.def"
    return t;
  }();
  return table.Call(*this, member, args);
}

void docCodeExplorer::UserDocument_Initialize() {
  PopupCreate();
  UserDocument_Resize();
}

// The toolbar keeps its place along the top; the tree fills the rest with a small margin.
void docCodeExplorer::UserDocument_Resize() {
  vb::TryCall([&] {
    // The tree loses a margin at both sides but only its top offset in height, so it reaches the
    // bottom edge: a 3000 by 2000 area gives 2940 by 1610. An area narrower than 60 or lower than
    // 390 gives a negative size, and if Move fails on it the failure is swallowed.
    tvProject->Move(kTreeLeft, kTreeTop, static_cast<int32_t>(ScaleWidth()) - 2 * kTreeLeft,
                    static_cast<int32_t>(ScaleHeight()) - kTreeTop);
  });
}

void docCodeExplorer::UserDocument_Show() {
  // Must be set before TimerStart, which does nothing while the window counts as hidden.
  mblnShown = true;
  // Before Initialize has built a tree there is nothing to follow the caret with, so the timer is
  // left off.
  if (mblnInitialized) TimerStart();
  // Hiding does not lower the count, so OnceOpened stays true from the first show on.
  ++mlngShowCount;
}

void docCodeExplorer::UserDocument_Hide() {
  // With the flag cleared, a TimerStart from elsewhere cannot restart the timer until the next
  // show.
  mblnShown = false;
  Timer1->SetInterval(0);
}

// Only records the button for tvProject_Click, whose event carries none. Button is tested as a bit
// mask, so other bits set beside the right button do not matter.
void docCodeExplorer::tvProject_MouseDown(int16_t Button, int16_t, float, float) {
  mblnRightButton = (Button & ui::vbRightButton) != 0;
}

// A right-button press opens the popup on the selected node; the press itself selects nothing.
void docCodeExplorer::tvProject_Click() {
  auto node = tvProject->SelectedItem();
  if (!node) return;
  if (mblnRightButton) {
    // The popup is brought into line with the selected node before it appears.
    PopupUpdate(node);
    // A popup that cannot be shown is ignored, so the mark below is still cleared.
    vb::TryCall([&] { ObjRef(mobjPopup)->ShowPopup(); });
  }
  // The mark serves one click; left set, a later click without a press before it would open the
  // popup again.
  mblnRightButton = false;
}

void docCodeExplorer::tbView_ButtonClick(const std::shared_ptr<ui::ToolbarButton>& Button) {
  // Whatever a command throws ends here, so a failed button press is silent; an unknown key does
  // nothing.
  vb::TryCall([&] {
    const std::string& key = Button->Key();
    if (key == "View Code") {
      // Runs the tree's own double-click handler, so the button and a double-click on the node
      // behave alike.
      tvProject_DblClick();
    } else if (key == "View Object") {
      ViewObject();
    } else if (key == "Add Procedure") {
      ProcedureAdd();
    } else if (key == "Add Property") {
      PropertyAdd();
    } else if (key == "HTML") {
      Convert2HTML();
    }
  });
}
