// The tab-order window's document: its controls as its designer holds them, its late-bound members,
// the buttons that move entries and write the order back, drag and drop, and the document's events.
#include "addin/designer/docTabOrder.h"

#include <algorithm>
#include <array>

#include "addin/designer/modTabOrder.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/ide/component.h"
#include "platform/ide/designer.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/screen.h"
#include "platform/ui/user.h"
#include "platform/vb/convert.h"
#include "platform/win/resources.h"

namespace {

struct ButtonPlace {
  std::shared_ptr<ui::CommandButton> docTabOrder::*button;
  int32_t left;
  const char* face;  // the resource "taborder_" and this
  int32_t tip;       // string id of its tool tip
};
constexpr int32_t kButtonTop = 15, kButtonSize = 330;
constexpr std::array<ButtonPlace, 6> kButtons = {{
    {&docTabOrder::cmdUp, 45, "Up", 2100},
    {&docTabOrder::cmdDown, 375, "Down", 2101},
    {&docTabOrder::cmdTopToBottom, 705, "TopToBottom", 2102},
    {&docTabOrder::cmdLeftToRight, 1035, "LeftToRight", 2103},
    {&docTabOrder::cmdRefresh, 1365, "Refresh", 2104},
    {&docTabOrder::cmdApply, 1695, "Apply", 2105},
}};
constexpr int32_t kListLeft = 30, kListTop = 360, kListWidth = 2025, kListHeight = 2415;
// The space the list leaves below itself, besides a button's height.
constexpr int32_t kListBottomMargin = 100;

}  // namespace

docTabOrder::docTabOrder() : ui::UserDocument("docTabOrder") {
  Form::Resize.Connect([this] { UserDocument_Resize(); });
  ui::UserDocument::Show.Connect([this] { UserDocument_Show(); });
  Form::KeyDown.Connect(
      [this](int16_t& KeyCode, int16_t Shift) { modTabOrder::ForwardAltKey(*this, KeyCode, Shift); });
  cmdUp->Click.Connect([this] { cmdUp_Click(); });
  cmdDown->Click.Connect([this] { cmdDown_Click(); });
  cmdTopToBottom->Click.Connect([this] { RefreshList(kTopToBottom); });
  cmdLeftToRight->Click.Connect([this] { RefreshList(kLeftToRight); });
  cmdRefresh->Click.Connect([this] { RefreshList(kByTabIndex); });
  cmdApply->Click.Connect([this] { cmdApply_Click(); });
  lstTabIndex->MouseMove.Connect(
      [this](int16_t b, int16_t s, float x, float y) { lstTabIndex_MouseMove(b, s, x, y); });
  lstTabIndex->DragDrop.Connect(
      [this](ui::Control& source, float x, float y) { lstTabIndex_DragDrop(source, x, y); });
}

void docTabOrder::Register() {
  ide::RegisterDocumentClass("Quillo.docTabOrder", [] { return std::make_shared<docTabOrder>(); });
}

void docTabOrder::Design() {
  // Alt keys are passed on to the IDE whichever control has the focus.
  SetKeyPreview(true);
  lstTabIndex->Move(kListLeft, kListTop, kListWidth, kListHeight);
  lstTabIndex->SetDragIcon(win::LoadResPicture("taborder_Drag", win::vbResIcon));
  for (const ButtonPlace& b : kButtons) {
    ui::CommandButton& button = *(this->*b.button);
    button.Move(b.left, kButtonTop, kButtonSize, kButtonSize);
    button.SetStyle(ui::vbButtonGraphical);
    button.SetCaption("");  // a picture only
    button.SetPicture(win::LoadResPicture(std::string("taborder_") + b.face, win::vbResBitmap));
  }
}

vb::Variant docTabOrder::CallByName(std::string_view member, ui::Args& args) {
  using D = docTabOrder;
  static const auto table = [] {
    ui::DispatchTable<D> t;
    t.Add("RefreshList", 1, [](D& d, ui::Args& a) { d.RefreshList(vb::CInt(ui::Arg(a, 0))); })
        .Add("ControlAdded", 1, [](D& d, ui::Args& a) { d.ControlAdded(ui::Arg(a, 0).As<ide::VBControl>()); })
        .Add("ControlRenamed", 3,
             [](D& d, ui::Args& a) {
               std::string oldName = vb::CStr(ui::Arg(a, 1));
               d.ControlRenamed(ui::Arg(a, 0).As<ide::VBControl>(), oldName, vb::CLng(ui::Arg(a, 2)));
               if (a.size() > 1) a[1] = oldName;
             })
        .Add("ControlRemoved", 1,
             [](D& d, ui::Args& a) { d.ControlRemoved(ui::Arg(a, 0).As<ide::VBControl>()); })
        .Add("ControlName", 1,
             [](D&, ui::Args& a) { return vb::Variant(ControlName(ui::Arg(a, 0).As<ide::VBControl>())); })
        .Add("GetNameAndIndex", 3,
             [](D&, ui::Args& a) {
               std::string name;
               int16_t index = -1;
               GetNameAndIndex(vb::CStr(ui::Arg(a, 0)), name, index);
               a.resize(3);
               a[1] = name;
               a[2] = index;
             })
        .Add("lstTabIndex_MouseMove", 4, [](D& d, ui::Args& a) {
          d.lstTabIndex_MouseMove(vb::CInt(ui::Arg(a, 0)), vb::CInt(ui::Arg(a, 1)),
                                  static_cast<float>(vb::CDbl(ui::Arg(a, 2))),
                                  static_cast<float>(vb::CDbl(ui::Arg(a, 3))));
        });
    return t;
  }();
  return table.Call(*this, member, args);
}

// The tool tips are set at every showing.
void docTabOrder::UserDocument_Show() {
  for (const ButtonPlace& b : kButtons) (this->*b.button)->SetToolTipText(win::LoadResString(b.tip));
}

// Only the list follows the window; a window smaller than the margins leaves it no room at all.
void docTabOrder::UserDocument_Resize() {
  vb::TryCall([&] {
    int32_t width = static_cast<int32_t>(ScaleWidth()) - 2 * lstTabIndex->Left();
    int32_t height = static_cast<int32_t>(ScaleHeight()) - (cmdApply->Height() + kListBottomMargin);
    lstTabIndex->SetWidth(std::max(width, 0));
    lstTabIndex->SetHeight(std::max(height, 0));
  });
}

void docTabOrder::cmdUp_Click() {
  vb::TryCall([&] {
    int32_t at = lstTabIndex->ListIndex();
    if (at <= 0) return;
    lstTabIndex->AddItem(lstTabIndex->List(at), at - 1);
    lstTabIndex->RemoveItem(at + 1);
    lstTabIndex->SetListIndex(at - 1);
  });
}

void docTabOrder::cmdDown_Click() {
  vb::TryCall([&] {
    int32_t at = lstTabIndex->ListIndex();
    if (at < 0 || at == lstTabIndex->ListCount() - 1) return;
    lstTabIndex->AddItem(lstTabIndex->List(at), at + 2);
    lstTabIndex->RemoveItem(at);
    lstTabIndex->SetListIndex(at + 1);
  });
}

void docTabOrder::lstTabIndex_MouseMove(int16_t Button, int16_t, float, float) {
  if (Button == ui::vbLeftButton) lstTabIndex->Drag(ui::vbBeginDrag);
}

// The dragged entry goes to the row under the drop point; below the last entry it goes to the end.
void docTabOrder::lstTabIndex_DragDrop(ui::Control& Source, float, float Y) {
  if (Source.ValueText() != lstTabIndex->Text() || lstTabIndex->ListIndex() < 0) return;
  int32_t old = lstTabIndex->ListIndex();
  std::string text = lstTabIndex->Text();
  int32_t rowHeight = vb::CLng(TextHeight(text));
  if (rowHeight <= 0) return;
  int32_t target = vb::CLng(static_cast<double>(Y)) / rowHeight + lstTabIndex->TopIndex();
  target = std::min(target, lstTabIndex->ListCount());
  lstTabIndex->AddItem(text, target);
  lstTabIndex->RemoveItem(old <= target ? old : old + 1);
}

// Each listed control's TabIndex becomes its place in the list. A control that can't be set is
// reported with the choice to go on with the next one.
void docTabOrder::cmdApply_Click() {
  if (modTabOrder::IsIdeRunning(VBInstance)) return;
  ui::Screen::SetMousePointer(ui::vbHourglass);
  for (int32_t i = 0; i < lstTabIndex->ListCount(); ++i) {
    auto [ok, error] = vb::TryCall([&] {
      ObjRef(ListedControl(lstTabIndex->List(i))->Properties()->Item("TabIndex"))
          ->SetValue(static_cast<int16_t>(i));
    });
    if (!ok && ui::MsgBox(error.Description() + "\r\nResume?", ui::vbYesNo) == ui::vbNo) break;
  }
  ui::Screen::SetMousePointer(ui::vbDefault);
}
