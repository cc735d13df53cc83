#include "platform/ide/windows.h"

#include <gtest/gtest.h>

#include "platform/ide/bars_view.h"
#include "platform/ide/fixture.h"
#include "platform/ide/ide.h"
#include "platform/ui/action.h"
#include "platform/ui/describe.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/listbox.h"
#include "platform/ui/scripted_user.h"
#include "platform/ui/textbox.h"
#include "platform/vb/error.h"
#include "platform/win/clipboard.h"

namespace ide {
namespace {

class WindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clean();
    vbe = MakeVBE({{vbext_ct_StdModule, "basMain", "Option Explicit\r\nSub Go()\r\nEnd Sub"},
                   {vbext_ct_VBForm, "frmMain", ""}},
                  {.component = "basMain", .startLine = 2});
  }
  void TearDown() override { Clean(); }
  static void Clean() {
    ui::ResetUi();
    win::clipboard::Reset();
    ResetDocumentClasses();
  }
  std::shared_ptr<VBE> vbe;
};

// A document that notes when its window shows and hides it.
class Doc : public ToolDocument {
 public:
  void DocumentShow() override { log.push_back("Show"); }
  void DocumentHide() override { log.push_back("Hide"); }
  std::vector<std::string> log;
};

TEST_F(WindowsTest, TheIdesWindowsInOrderWithTheActiveCodeWindow) {
  auto list = vbe->Windows()->List();
  ASSERT_GE(list.size(), 3u);
  EXPECT_EQ(list.front(), vbe->MainWindow());
  EXPECT_EQ(vbe->MainWindow()->Type(), vbext_wt_MainWindow);
  EXPECT_EQ(vbe->Windows()->Item(1), vbe->MainWindow());
  // The IDE's own windows come first, the open code window after them.
  EXPECT_EQ(list.back()->Type(), vbext_wt_CodeWindow);
  EXPECT_EQ(vbe->ActiveWindow(), list.back());
  EXPECT_EQ(vbe->ActiveWindow(), vbe->ActiveCodePane()->Window());
  EXPECT_EQ(ui::GetFocus(), vbe->ActiveWindow()->HWnd());
  EXPECT_EQ(ui::GetParent(vbe->ActiveWindow()->HWnd()), vbe->MainWindow()->HWnd());
  EXPECT_EQ(vbe->Windows()->Item("immediate")->Type(), vbext_wt_Immediate);
  EXPECT_FALSE(vbe->Windows()->Immediate()->Visible());
  EXPECT_EQ(vb::TryCall([&] { vbe->Windows()->Item(vbe->Windows()->Count() + 1); }).second.Number(),
            vb::errSubscript);

  // Opening the form's designer lists it and makes it the active window.
  auto designer = vbe->VBProjects()->Item(1)->VBComponents()->Item("frmMain")->DesignerWindow();
  EXPECT_EQ(vbe->Windows()->Count(), static_cast<int32_t>(list.size()));  // not open yet
  designer->SetFocus();
  EXPECT_EQ(vbe->ActiveWindow()->Type(), vbext_wt_Designer);
  EXPECT_EQ(vbe->Windows()->List().back(), designer);
  designer->Close();
  EXPECT_EQ(vbe->ActiveWindow(), nullptr);
  EXPECT_EQ(vbe->Windows()->Count(), static_cast<int32_t>(list.size()));
}

TEST_F(WindowsTest, TheImmediateWindowTakesAPasteAndTheFocusGoesBack) {
  int32_t codeWindow = ui::GetFocus();
  auto immediate = vbe->Windows()->Immediate();
  // The log writer's round: focus the Immediate window, paste, give the focus back.
  immediate->SetFocus();
  EXPECT_TRUE(immediate->Visible());
  EXPECT_EQ(vbe->ActiveWindow()->Type(), vbext_wt_Immediate);
  EXPECT_EQ(ui::GetFocus(), immediate->HWnd());
  win::clipboard::SetText("Quillo. Error - 5: Invalid procedure call or argument\r\n");
  ui::SendKeys("^v", true);
  ui::SendKeys("^c", true);  // only a paste adds text
  ui::SetFocus(codeWindow);
  EXPECT_EQ(vbe->ActiveWindow()->Type(), vbext_wt_CodeWindow);
  win::clipboard::SetText("second\r\n");
  ui::SendKeys("^v", true);  // into the code window, not the Immediate window
  EXPECT_EQ(immediate->Text(), "Quillo. Error - 5: Invalid procedure call or argument\r\n");
  std::string view = Describe(*vbe->Windows());
  EXPECT_NE(
      view.find(
          "[immediate] \"Immediate\" visible\n    | Quillo. Error - 5: Invalid procedure call or argument\n"),
      std::string::npos)
      << view;
  EXPECT_NE(view.find("[code] \"Project1 - basMain (Code)\" visible active focus\n"), std::string::npos)
      << view;
}

TEST_F(WindowsTest, AClosedDialogGivesTheFocusBackToTheWindowThatHadIt) {
  auto code = vbe->ActiveWindow();
  auto user = std::make_shared<ui::ScriptedUser>();
  ui::SetUser(user);
  auto dialog = std::make_shared<ui::Form>("frmDialog");
  user->Close();
  dialog->Show(ui::vbModal);
  ui::SetUser(nullptr);
  EXPECT_EQ(vbe->ActiveWindow(), code);
  EXPECT_EQ(ui::GetFocus(), code->HWnd());
  // With no window of its own left, the main window keeps the focus itself.
  code->Close();
  dialog->Show(ui::vbModeless);
  dialog->Hide();
  EXPECT_EQ(ui::GetFocus(), vbe->MainWindow()->HWnd());
}

TEST_F(WindowsTest, ToolWindowsHostTheDocumentOfTheirProgId) {
  auto addIn = vbe->Addins()->Register("Q.Connect", "", [] { return nullptr; });
  RegisterDocumentClass("Q.docExplorer", [] { return std::make_shared<Doc>(); });
  std::shared_ptr<ToolDocument> doc;
  auto window = vbe->Windows()->CreateToolWindow(addIn, "q.DOCEXPLORER", "Code Explorer", "ExplorerQ", doc);
  ASSERT_NE(doc, nullptr);
  auto& log = static_cast<Doc&>(*doc).log;
  EXPECT_EQ(window->Type(), vbext_wt_ToolWindow);
  EXPECT_FALSE(window->Visible());
  EXPECT_EQ(vbe->Windows()->List().back(), window);
  EXPECT_EQ(std::static_pointer_cast<ToolWindow>(window)->Document(), doc);
  window->SetVisible(true);
  window->SetVisible(true);
  window->SetVisible(false);
  EXPECT_EQ(log, (std::vector<std::string>{"Show", "Hide"}));
  EXPECT_NE(Describe(*vbe->Windows())
                .find("[tool] \"Code Explorer\" progid=\"q.DOCEXPLORER\" key=\"ExplorerQ\" hidden"),
            std::string::npos);

  int32_t count = vbe->Windows()->Count();
  std::shared_ptr<ToolDocument> none;
  auto [ok, error] =
      vb::TryCall([&] { vbe->Windows()->CreateToolWindow(addIn, "Q.docMissing", "X", "X", none); });
  EXPECT_FALSE(ok);
  EXPECT_EQ(error.Number(), vb::errCantCreateObject);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(vbe->Windows()->Count(), count);
  EXPECT_EQ(vb::TryCall([&] {
              vbe->Windows()->CreateToolWindow(nullptr, "Q.docExplorer", "X", "X", none);
            }).second.Number(),
            vb::errObjectRequired);
}

// An add-in's document: a user document with two controls, noting its events.
class docList : public ui::UserDocument, public ToolDocument {
 public:
  std::vector<std::string> log;
  std::shared_ptr<ui::ListBox> lstItems = Add<ui::ListBox>("lstItems");
  std::shared_ptr<ui::TextBox> txtFind = Add<ui::TextBox>("txtFind");
  docList() : ui::UserDocument("docList") {
    for (auto [event, name] : {std::pair{&Initialize, "Initialize"},
                               {&Show, "Show"},
                               {&Hide, "Hide"},
                               {&Terminate, "Terminate"},
                               {&Resize, "Resize"}})
      event->Connect([this, name] { log.push_back(name); });
    Resize.Connect([this] { lstItems->SetWidth(static_cast<int32_t>(ScaleWidth()) - 60); });
    Initialize.Connect([this] { lstItems->AddItem("One"); });
  }
};

TEST_F(WindowsTest, ToolWindowsLayOutTheirUserDocument) {
  auto addIn = vbe->Addins()->Register("Q.Connect", "", [] { return nullptr; });
  RegisterDocumentClass("Q.docList", [] { return std::make_shared<docList>(); });
  std::shared_ptr<ToolDocument> doc;
  auto window = vbe->Windows()->CreateToolWindow(addIn, "Q.docList", "List", "ListQ", doc);
  auto& form = static_cast<docList&>(*doc);
  EXPECT_EQ(ui::GetParent(form.hWnd()), window->HWnd());
  window->SetWidth(4590);
  window->SetVisible(true);
  window->SetWidth(3090);
  // The inside of a docked window: a 3-pixel border and a 17-pixel caption.
  EXPECT_EQ(form.ScaleWidth(), 3000);
  EXPECT_EQ(form.ScaleHeight(), window->Height() - 345);
  EXPECT_EQ(form.lstItems->Width(), 2940);

  // Focus inside the document makes the tool window the IDE's active window; Tab walks its controls.
  window->SetFocus();
  EXPECT_EQ(ui::Desktop::Focused(), form.lstItems.get());
  EXPECT_EQ(vbe->ActiveWindow(), window);
  ui::SendKeys("{TAB}");
  EXPECT_EQ(ui::Desktop::Focused(), form.txtFind.get());
  ui::Perform(form, {ui::DialogAction::Set, "lstItems", "One"});
  EXPECT_EQ(form.lstItems->Text(), "One");
  EXPECT_NE(ui::Describe(form).find("ListBox lstItems = \"One\""), std::string::npos);

  vbe->Windows()->CloseToolWindows(*addIn);
  EXPECT_FALSE(form.Loaded());
  EXPECT_EQ(ui::Desktop::Focused(), nullptr);
  EXPECT_EQ(form.log,
            (std::vector<std::string>{"Initialize", "Resize", "Show", "Resize", "Hide", "Terminate"}));
}

TEST_F(WindowsTest, AltAndALetterOpenTheMenuBarsMenuOfThatKey) {
  int32_t main = vbe->MainWindow()->HWnd();
  // As a tool window forwards Alt+F: a system key posted to the main window, seen as events run.
  ASSERT_TRUE(ui::PostMessageA(main, ui::WM_SYSKEYDOWN, 'F', 0x20000000));
  EXPECT_EQ(vbe->CommandBars()->ShownPopup(), nullptr);
  ui::DoEvents();
  ASSERT_NE(vbe->CommandBars()->ShownPopup(), nullptr);
  EXPECT_EQ(vbe->CommandBars()->ShownPopup()->Name(), "File");
  ui::SendMessageA(main, ui::WM_SYSKEYDOWN, 'Q', 0x20000000);  // no menu of that key: nothing opens
  EXPECT_EQ(vbe->CommandBars()->ShownPopup()->Name(), "File");
}

TEST_F(WindowsTest, TheIdesCommandsRunFromTheirControls) {
  auto bars = vbe->CommandBars();
  auto project = vbe->ActiveVBProject();
  int32_t count = project->VBComponents()->Count();
  bars->FindControl({.id = 3039})->Execute();  // Add Module
  ASSERT_EQ(project->VBComponents()->Count(), count + 1);
  auto added = project->VBComponents()->Item(count + 1);
  EXPECT_EQ(added->Type(), vbext_ct_StdModule);
  EXPECT_EQ(vbe->SelectedVBComponent(), added);
  EXPECT_EQ(vbe->ActiveWindow()->Type(), vbext_wt_CodeWindow);
  bars->FindControl({.id = 3038})->Execute();  // Add Form opens its designer
  EXPECT_EQ(vbe->SelectedVBComponent()->Type(), vbext_ct_VBForm);
  EXPECT_EQ(vbe->ActiveWindow()->Type(), vbext_wt_Designer);
  // The Project window's captions follow the selection.
  vbe->SelectComponent(project->VBComponents()->Item("basMain"));
  auto projectWindow = bars->Item("Project Window")->Controls();
  EXPECT_EQ(projectWindow->Item("Save basMain")->Caption(), "&Save basMain");
  EXPECT_EQ(projectWindow->Item("Save basMain As...")->Id(), 3092);
  EXPECT_EQ(bars->FindControl({.id = 2578})->Caption(), "Project1 Propert&ies...");
  Click(*bars, {"View", "Immediate Window"});
  EXPECT_EQ(vbe->ActiveWindow(), vbe->Windows()->Immediate());
  Click(*bars, {"&View", "&Code"});
  EXPECT_EQ(vbe->ActiveCodePane()->CodeModule()->Parent()->Name(), "basMain");
  EXPECT_EQ(vbe->ActiveWindow()->Type(), vbext_wt_CodeWindow);
}

// A small add-in: a temporary bar with a bound button, and a tool window.
class TestAddIn : public IDTExtensibility {
 public:
  explicit TestAddIn(std::vector<std::string>& log) : log_(log) {}
  void OnConnection(const std::shared_ptr<VBE>& vbe, vbext_ConnectMode mode,
                    const std::shared_ptr<AddIn>& inst, Custom&) override {
    log_.push_back("OnConnection " + std::to_string(mode));
    vbe_ = vbe;
    auto bar = vbe->CommandBars()->Add("Test", msoBarTop, false, true);
    bar->SetVisible(true);
    auto button = bar->Controls()->Add(msoControlButton);
    button->SetCaption("&Go");
    mnuhGo = vbe->Events()->CommandBarEvents(button);
    sink_ = mnuhGo->Click.Sink([this](auto, bool&, bool&) { log_.push_back("mnuhGo_Click"); });
    std::shared_ptr<ToolDocument> doc;
    window_ = vbe->Windows()->CreateToolWindow(inst, "Test.docPane", "Pane", "PaneTest", doc);
  }
  void OnDisconnection(vbext_DisconnectMode mode, Custom&) override {
    log_.push_back("OnDisconnection " + std::to_string(mode));
    if (mode == vbext_dm_UserClosed) vbe_->CommandBars()->Item("Test")->Delete();
    vbe_.reset();
  }
  void OnAddInsUpdate(Custom&) override { log_.push_back("OnAddInsUpdate"); }
  void OnStartupComplete(Custom&) override {
    log_.push_back("OnStartupComplete");
    window_->SetVisible(true);
  }
  std::shared_ptr<CommandBarEvents> mnuhGo;

 private:
  std::vector<std::string>& log_;
  std::shared_ptr<VBE> vbe_;
  std::shared_ptr<Window> window_;
  ui::Connection sink_;
};

TEST_F(WindowsTest, AnAddinConnectsAndDisconnectsInEachMode) {
  RegisterDocumentClass("Test.docPane", [] { return std::make_shared<Doc>(); });
  for (auto mode : {vbext_cm_AfterStartup, vbext_cm_Startup, vbext_cm_External, vbext_cm_CommandLine}) {
    auto ide = MakeVBE({{vbext_ct_StdModule, "basMain", ""}});
    std::vector<std::string> log;
    auto addIn =
        ide->Addins()->Register("Test.Connect", "Test", [&] { return std::make_shared<TestAddIn>(log); });
    bool starting = mode == vbext_cm_Startup || mode == vbext_cm_CommandLine;
    if (!starting) ide->Addins()->StartupComplete();
    ide->Addins()->Connect(addIn, mode);
    ide->Addins()->StartupComplete();
    Click(*ide->CommandBars(), {"Test", "Go"});
    EXPECT_EQ(ide->Windows()->Item("Pane")->Visible(), starting);
    ide->Addins()->Disconnect(addIn);
    EXPECT_EQ(ide->CommandBars()->Find("Test"), nullptr);
    EXPECT_EQ(vb::TryCall([&] { ide->Windows()->Item("Pane"); }).second.Number(), vb::errInvalidCall);
    std::string second = starting ? "OnStartupComplete" : "OnAddInsUpdate";
    EXPECT_EQ(log, (std::vector<std::string>{"OnConnection " + std::to_string(mode), second, "mnuhGo_Click",
                                             "OnDisconnection 1"}))
        << mode;
  }
}

TEST_F(WindowsTest, ClosingTheIdeDisconnectsAndDropsWhatWasTemporary) {
  RegisterDocumentClass("Test.docPane", [] { return std::make_shared<Doc>(); });
  std::vector<std::string> log;
  auto addIn =
      vbe->Addins()->Register("Test.Connect", "Test", [&] { return std::make_shared<TestAddIn>(log); });
  vbe->Addins()->Connect(addIn, vbext_cm_Startup);
  vbe->Addins()->StartupComplete();
  vbe->Quit();
  EXPECT_EQ(log.back(), "OnDisconnection 0");
  EXPECT_FALSE(addIn->Connect());
  EXPECT_EQ(vbe->CommandBars()->Find("Test"), nullptr);  // left behind by the add-in, gone with the IDE
  EXPECT_EQ(vb::TryCall([&] { vbe->Events()->CommandBarEvents(nullptr); }).second.Number(),
            vb::errObjectRequired);
}

}  // namespace
}  // namespace ide
