// The Shortcuts and Search window's document: its controls as its designer holds them, its late-bound
// members, the tab strip's pages, the layout, and showing, hiding and the watch on the IDE.
#include "addin/toolwindows/docDirectAccess.h"

#include "addin/model/code_pane.h"
#include "addin/services/globals.h"
#include "addin/services/modCodeFolders.h"
#include "addin/services/object_ref.h"
#include "addin/services/tool_windows.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ide/window.h"
#include "platform/ui/dispatch.h"
#include "platform/vb/error.h"
#include "platform/win/files.h"
#include "platform/win/resources.h"

namespace {

constexpr const char* kShortcutFile = "DirectAccess.txt";
// ShortcutLevel compares this with the active window's caption, so it has to equal the caption the
// tool window was created with.
constexpr const char* kCaption = "Shortcuts and Search";
constexpr int32_t kTick = 100;
constexpr int32_t kLevelShown = 100;  // after a show: the next tick fills the list

// The design: the strip and the pages below its tabs; on the Search page the search box with its
// button, the results, and the info box beside the Show Info button.
constexpr int32_t kStripLeft = 60, kStripTop = 60, kStripWidth = 3480, kStripHeight = 4680;
// The page ends 60 inside the strip: 120 + 3360 = 3480 against the strip's right edge at 3540, and
// 420 + 4260 = 4680 against its bottom at 4740.
constexpr int32_t kPageLeft = 120, kPageTop = 420, kPageWidth = 3360, kPageHeight = 4260;
constexpr int32_t kButtonSize = 330, kBoxHeight = 315;
constexpr int32_t kResultsTop = 390, kInfoHeight = 450;

}  // namespace

// The member initializers have already made the controls, so their events can be connected here.
// Enter in a list runs the same handler as a double-click, and Enter in the search box the same as
// the button.
docDirectAccess::docDirectAccess() : ui::UserDocument("docDirectAccess") {
  ui::UserDocument::Initialize.Connect([this] { UserDocument_Initialize(); });
  Form::Resize.Connect([this] { UserDocument_Resize(); });
  ui::UserDocument::Show.Connect([this] { UserDocument_Show(); });
  ui::UserDocument::Hide.Connect([this] { UserDocument_Hide(); });
  Timer1->Tick.Connect([this] { Timer1_Timer(); });
  tabMode->Click.Connect([this] { tabMode_Click(); });
  lstDirectAccess->DblClick.Connect([this] { lstDirectAccess_DblClick(); });
  lstDirectAccess->KeyPress.Connect([this](int16_t& key) {
    if (key == ui::vbKeyReturn) lstDirectAccess_DblClick();
  });
  cmdSearch->Click.Connect([this] { cmdSearch_Click(); });
  cboSearchData->KeyPress.Connect([this](int16_t& key) {
    if (key == ui::vbKeyReturn) cmdSearch_Click();
  });
  lstSearchResult->Click.Connect([this] { lstSearchResult_Click(); });
  lstSearchResult->DblClick.Connect([this] { lstSearchResult_DblClick(); });
  lstSearchResult->KeyPress.Connect([this](int16_t& key) {
    if (key == ui::vbKeyReturn) lstSearchResult_DblClick();
  });
  cmdShowInfo->Click.Connect([this] { cmdShowInfo_Click(); });
}

void docDirectAccess::Register() {
  ide::RegisterDocumentClass("Quillo.docDirectAccess", [] { return std::make_shared<docDirectAccess>(); });
}

void docDirectAccess::Design() {
  tabMode->Move(kStripLeft, kStripTop, kStripWidth, kStripHeight);
  tabMode->Tabs().Add(0, {}, "&Shortcuts");
  tabMode->Tabs().Add(0, {}, " Sea&rch ");
  // The pages show no caption of their own: the tabs name them.
  for (int16_t i = 0; i <= 1; ++i) {
    fraMode(i).Move(kPageLeft, kPageTop, kPageWidth, kPageHeight);
    fraMode(i).SetCaption("");
  }
  lstDirectAccess->Move(0, 0, kPageWidth, kPageHeight);
  cboSearchData->Move(0, 0, kPageWidth - kButtonSize - 2 * kStripLeft, kBoxHeight);
  cmdSearch->Move(kPageWidth - kButtonSize, 0, kButtonSize, kBoxHeight);
  cmdSearch->SetStyle(ui::vbButtonGraphical);
  cmdSearch->SetPicture(win::LoadResPicture("shortcuts_Search", win::vbResBitmap));
  cmdSearch->SetCaption({});
  cmdSearch->SetToolTipText("Start search");
  // Sorting makes a row's number useless for finding its result; the item data carries kind and
  // position instead, 2000003 being the project procedure at position 3.
  lstSearchResult->SetSorted(true);
  // The results take what the info row and two gaps of 60 leave: 4260 - 390 - 450 - 120 = 3300.
  // The info row then starts at 390 + 3300 + 60 = 3750.
  const int32_t resultsHeight = kPageHeight - kResultsTop - kInfoHeight - 2 * kStripLeft;
  lstSearchResult->Move(0, kResultsTop, kPageWidth, resultsHeight);
  const int32_t infoTop = kResultsTop + resultsHeight + kStripLeft;
  cmdShowInfo->Move(kPageWidth - kButtonSize, infoTop, kButtonSize, kInfoHeight);
  cmdShowInfo->SetCaption("&?");
  cmdShowInfo->SetStyle(ui::vbButtonGraphical);
  cmdShowInfo->SetToolTipText("Show Info");
  cmdShowInfo->SetEnabled(false);
  txtInfo->SetMultiLine(true);
  txtInfo->Move(0, infoTop, kPageWidth - kButtonSize - 2 * kStripLeft, kInfoHeight);
  // An interval of 0 keeps the timer off until UserDocument_Show has read the shortcuts.
  Timer1->SetInterval(0);
}

vb::Variant docDirectAccess::CallByName(std::string_view member, ui::Args& args) {
  using D = docDirectAccess;
  // Built at the first call and shared by all documents, since it holds member pointers and gets
  // the object with each call. A further late-bound member needs its own Add here.
  static const auto table = [] {
    ui::DispatchTable<D> t;
    t.Add("InfoGet", &D::InfoGet);
    return t;
  }();
  return table.Call(*this, member, args);
}

// No click has happened yet, so the tab handler is called directly to make the visible page agree
// with the selected tab.
void docDirectAccess::UserDocument_Initialize() {
  UserDocument_Resize();
  tabMode_Click();
}

void docDirectAccess::tabMode_Click() {
  vb::Handler h("docDirectAccess.tabMode_Click");
  h.Trap([&] {
    const auto selected = tabMode->SelectedItem();
    // Tabs count from 1 and frames from 0: tab 2 shows fraMode(1). With no tab selected both pages
    // are hidden. A third tab would need a third frame.
    for (int32_t i = 1; i <= tabMode->Tabs().Count(); ++i)
      fraMode(static_cast<int16_t>(i - 1)).SetVisible(selected && selected->Index() == i);
  });
}

// Every size that cannot be set (a window too small) is passed over; the other steps still run.
void docDirectAccess::UserDocument_Resize() {
  // The steps run from the outside in, each reading sizes set before it. A window of 3600 by 4800
  // gives the design again: strip 3480 by 4680, pages 3360 by 4260. An error ends only its own
  // step, and later steps then work with the old sizes.
  const auto W = static_cast<int32_t>(ScaleWidth());
  const auto H = static_cast<int32_t>(ScaleHeight());
  const int32_t m = tabMode->Left();
  ui::Frame& page0 = fraMode(0);
  ui::Frame& page1 = fraMode(1);
  auto step = [](auto&& f) { vb::TryCall(f); };
  step([&] {
    tabMode->SetWidth(W - 2 * tabMode->Left());
    tabMode->SetHeight(H - 2 * tabMode->Top());
  });
  step([&] {
    page0.SetWidth(W - 2 * page0.Left());
    page0.SetHeight(H - page0.Top() - page0.Left());
    page1.SetWidth(page0.Width());
    page1.SetHeight(page0.Height());
  });
  step([&] {
    lstDirectAccess->SetWidth(page0.Width());
    lstDirectAccess->SetHeight(page0.Height());
  });
  step([&] {
    lstSearchResult->SetWidth(page1.Width());
    lstSearchResult->SetHeight(page1.Height() - lstSearchResult->Top() - cmdShowInfo->Height() - 2 * m);
  });
  step([&] {
    cmdSearch->SetLeft(page1.Width() - cmdSearch->Width());
    cboSearchData->SetWidth(lstSearchResult->Width() - cmdSearch->Width() - 2 * m);
  });
  step([&] {
    cmdShowInfo->SetLeft(lstSearchResult->Width() - cmdShowInfo->Width());
    cmdShowInfo->SetTop(lstSearchResult->Top() + lstSearchResult->Height() + m);
  });
  step([&] {
    txtInfo->SetTop(cmdShowInfo->Top());
    txtInfo->SetWidth(lstSearchResult->Width() - cmdShowInfo->Width() - 2 * m);
  });
}

// The file is read at every show; without it the window cannot stay open.
void docDirectAccess::UserDocument_Show() {
  vb::Handler h("docDirectAccess.UserDocument_Show");
  h.Trap([&] {
    // ShortcutLevel gives only 0 to 2, so this value differs from each of them and forces a fill
    // even when the context is the same as before the hide.
    mlngLevel = kLevelShown;
    const std::string path = modCodeFolders::BuildPath({modCodeFolders::AppFolder(), kShortcutFile});
    if (!win::PathFileExistsA(path)) {
      ObjRef(DirectAccessWindow)->SetVisible(false);
      return;
    }
    if (!ShortcutsRead(path)) return;  // an empty file starts no timer
    Timer1->SetInterval(kTick);
    // Set last, so a missing or empty file leaves the flag as it was.
    mblnShown = true;
  });
}

// Hidden for lack of a project, the window keeps its timer so that it can come back.
void docDirectAccess::UserDocument_Hide() {
  // The flag tells the two kinds of hiding apart: Timer1_Timer clears it before hiding the window
  // itself, while a hide from elsewhere finds it set and stops the timer.
  if (mblnShown) Timer1->SetInterval(0);
}

void docDirectAccess::Timer1_Timer() {
  vb::Handler h("docDirectAccess.Timer1_Timer");
  h.Trap([&] {
    if (!VBInstance) {
      Timer1->SetInterval(0);
      return;
    }
    auto& window = *ObjRef(DirectAccessWindow);
    if (VBInstance->VBProjects()->Count() == 0) {
      // Cleared before SetVisible, because UserDocument_Hide would otherwise stop the timer and no
      // tick could bring the window back once a project is opened.
      mblnShown = false;
      if (window.Visible()) window.SetVisible(false);
      return;
    }
    // Only a window that a tick has hidden is shown again; one closed while a project was open has
    // the flag still set.
    if (!mblnShown && !window.Visible()) window.SetVisible(true);
    mblnShown = true;
    const int32_t level = ShortcutLevel();
    if (level != mlngLevel) {
      // Stored before the fill, so a fill that fails is not repeated at every tick but waits for
      // the next change of level.
      mlngLevel = level;
      vb::TryCall([&] { ListFill(level); });
    }
  });
}

int32_t docDirectAccess::ShortcutLevel() {
  auto& vbe = *ObjRef(VBInstance);
  if (vbe.CodePanes()->Count() == 0) return 0;
  const auto pane = vbe.ActiveCodePane();
  if (!pane) return 0;
  const auto paneWindow = pane->Window();
  if (!paneWindow || !paneWindow->Visible()) return 0;
  const auto active = vbe.ActiveWindow();
  // This window counts as well as a code window; otherwise clicking into the shortcut list would
  // drop the level to 0 and take away the very commands about to be chosen.
  if (!basGlobal::IsCodeWindowActive() && !(active && active->Caption() == kCaption)) return 0;
  std::string name;
  int32_t line = 0;
  // Only the result matters here; name and line are just places for the call to write to.
  return basGlobal::CurrentProcGet(true, name, line) ? 2 : 1;
}
