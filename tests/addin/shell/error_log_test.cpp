#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "addin/shell/basErrHandler.h"
#include "addin/shell/frmTimer.h"
#include "addin/shell/globals.h"
#include "addin/shell/ide_windows.h"
#include "platform/ide/window.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/form.h"
#include "platform/ui/scripted_user.h"
#include "platform/ui/window.h"
#include "platform/vb/faults.h"
#include "platform/win/clipboard.h"

namespace {

namespace cb = win::clipboard;

// Stands in for the IDE's Immediate window on the desktop: Ctrl+V pastes the clipboard's text.
class ImmediateStandIn : public ui::Window {
 public:
  ImmediateStandIn() : ui::Window("ImmediateStandIn") {}
  void KeyInput(const ui::KeyStroke& key) override {
    // Reads the clipboard at the moment of the keystroke, so a delivery that gave the user's text
    // back too early would paste that text here.
    if (key.KeyCode == ui::vbKeyV && (key.Shift & ui::vbCtrlMask)) text += cb::GetText(win::vbCFText);
  }
  std::string text;
};

// Keeps the message boxes it is asked, then answers as scripted.
class RecordingUser : public ui::ScriptedUser {
 public:
  int32_t MsgBox(const ui::MessageBoxQuestion& question) override {
    // Recorded before the scripted answer is looked up, so a question without an answer is still
    // kept.
    asked.push_back(question.title + "|" + question.prompt + "|" + question.IconName());
    return ui::ScriptedUser::MsgBox(question);
  }
  std::vector<std::string> asked;
};

class ErrorLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clean();
    codePane_.CreateWindow();
    immediatePane_.CreateWindow();
    immediate_->SetVisible(false);
    // With immediateTakesFocus off, the callback returns before changing anything: desktop focus
    // and active_ stay where they were, which is how the tests play a window that refuses focus.
    immediate_->OnFocus([this] {
      if (!immediateTakesFocus) return;
      ui::Desktop::Focus(&immediatePane_);
      active_ = immediate_;
    });
    code_->OnFocus([this] {
      ui::Desktop::Focus(&codePane_);
      active_ = code_;
    });
    // Both callbacks capture the fixture, so Clean has to detach them before the fixture goes
    // away.
    ide_windows::Attach({[this] {
                           return std::vector<std::shared_ptr<ide::Window>>{code_, immediate_};
                         },
                         [this] { return active_; }});
    ui::Desktop::Focus(&codePane_);
    // A known text, so the tests can tell whether a delivery put the user's clipboard back.
    cb::SetText("user's text");
    TimerForm = std::make_shared<frmTimer>();
    ui::Load(*TimerForm);
    // Setting an empty sink is a way to get hold of the current one for TearDown; the add-in's own
    // sink replaces the empty one on the next line.
    previous_ = vb::SetErrorSink({});
    basErrHandler::InstallErrorSink();
  }
  void TearDown() override {
    vb::SetErrorSink(previous_);
    immediatePane_.DestroyWindow();
    codePane_.DestroyWindow();
    Clean();
  }
  static void Clean() {
    ui::ResetUi();
    cb::Reset();
    vb::ClearFaults();
    ide_windows::Detach();
    ui::SetUser(nullptr);
    TimerForm.reset();
    ImmediateBuffer.clear();
    // Zero means not found yet. A handle left from an earlier test would belong to a destroyed
    // pane and change whether a failed delivery arms the timer.
    ImmediateWindowHwnd = 0;
    LastCommand.clear();
    TestingMode = false;
  }

  static void Report(int32_t number, const std::string& source, const std::string& module = {},
                     const std::string& procedure = {}, int32_t line = 0) {
    // ErrorReport takes the line before the source, whereas this helper puts it last so that most
    // calls can omit it.
    basErrHandler::ErrorReport(vb::Error(number), line, source, module, procedure);
  }
  // What the Immediate window received since the last call.
  std::string Pasted() { return std::exchange(immediatePane_.text, {}); }
  // Interval in milliseconds; 0 means the timer is off.
  int32_t Timer3() const { return TimerForm->Timer3->Interval(); }

  // Expected once per batch and not once per entry: entries that wait together share one header.
  static inline const std::string kHeader =
      "[please report to support@quillo.example.com]\r\nVersion: 4.1.39\r\n";

  bool immediateTakesFocus = true;
  ui::Window codePane_{"CodePaneStandIn"};
  ImmediateStandIn immediatePane_;
  std::shared_ptr<ide::Window> code_ =
      std::make_shared<ide::Window>(ide::vbext_wt_CodeWindow, "Module1 (Code)");
  std::shared_ptr<ide::Window> immediate_ =
      std::make_shared<ide::Window>(ide::vbext_wt_Immediate, "Immediate");
  // Empty until one of the focus callbacks runs, so the first report of a test meets an IDE
  // without an active window although the desktop focus is on the code pane.
  std::shared_ptr<ide::Window> active_;
  vb::ErrorSink previous_;
};

TEST_F(ErrorLogTest, EachBatchOpensWithTheHeaderAndTheUserKeepsFocusAndClipboard) {
  Report(5, "basGlobal.AddInInitialize");
  EXPECT_EQ(Pasted(), kHeader +
                          "Quillo. Error - 5: Invalid procedure call or argument\r\n"
                          "basGlobal.AddInInitialize\r\n");
  EXPECT_TRUE(immediate_->Visible());  // shown by the first delivery, and it stays shown
  EXPECT_EQ(ImmediateWindowHwnd, immediatePane_.hWnd());
  EXPECT_EQ(ui::GetFocus(), codePane_.hWnd());
  EXPECT_EQ(cb::GetText(), "user's text");
  EXPECT_EQ(ImmediateBuffer, "");

  // The last command goes between "Quillo." and " Error"; when it is empty, as in the report
  // above, the heading reads "Quillo. Error".
  LastCommand = "Variable.x";
  Report(91, "basQuillo.QuilloHandle");
  EXPECT_EQ(Pasted(), kHeader +
                          "Quillo.Variable.x Error - 91: Object variable or With block variable not set\r\n"
                          "basQuillo.QuilloHandle\r\n");
  EXPECT_EQ(Timer3(), 0);
}

TEST_F(ErrorLogTest, ModuleProcedureLineAndSource) {
  struct Case {
    int32_t number, line;
    std::string source, module, procedure, entry;
  } cases[] = {
      {53, 12, "", "clsScanTLI", ".TLI_Get", "53: File not found\r\nin clsScanTLI.TLI_Get line 12"},
      {53, 12, "", "", "", "53: File not found\r\nin  line 12"},
      {9, 0, "detail", "clsScanTLI", ".TLI_Get",
       "9: Subscript out of range\r\nin clsScanTLI.TLI_Get\r\ndetail"},
      {vb::vbObjectError + 17300, 0, "", "", "", "-2147204204: Application-defined or object-defined error"},
      {6, -3, "", "", "", "6: Overflow"},
  };
  for (const auto& c : cases) {
    Report(c.number, c.source, c.module, c.procedure, c.line);
    EXPECT_EQ(Pasted(), kHeader + "Quillo. Error - " + c.entry + "\r\n") << c.entry;
  }
}

TEST_F(ErrorLogTest, TestingModeShowsTheBoxBeforeLogging) {
  auto user = std::make_shared<RecordingUser>();
  // One answer for two reports: the first box uses it up, and the second finds none.
  user->Answer(ui::vbOK);
  ui::SetUser(user);
  TestingMode = true;
  Report(76, "Connect.AddinInstance_OnConnection");
  EXPECT_EQ(user->asked, std::vector<std::string>{"Quillo. Error|76: Path not found\r\n"
                                                  "Connect.AddinInstance_OnConnection|Exclamation"});
  EXPECT_EQ(Pasted(),
            kHeader + "Quillo. Error - 76: Path not found\r\nConnect.AddinInstance_OnConnection\r\n");

  // A box the script does not answer costs no log entry.
  Report(5, "frmVar.init");
  EXPECT_TRUE(user->Failure().has_value());
  EXPECT_EQ(Pasted(), kHeader + "Quillo. Error - 5: Invalid procedure call or argument\r\nfrmVar.init\r\n");
}

TEST_F(ErrorLogTest, AFailedDeliveryIsRetriedByTimer3UntilItSucceeds) {
  Report(5, "first");  // the handle is found on the way
  // Discards the first entry. What matters is the handle this delivery stored, because without one
  // a refused delivery arms no timer.
  Pasted();
  immediateTakesFocus = false;
  Report(6, "second");
  Report(7, "third");
  EXPECT_EQ(Pasted(), "");
  EXPECT_EQ(Timer3(), 1000);
  EXPECT_EQ(ui::GetFocus(), codePane_.hWnd());
  EXPECT_EQ(cb::GetText(), "user's text");

  ui::EventLoop::Advance(1000);  // still refused: the timer stays armed
  EXPECT_EQ(Timer3(), 1000);
  immediateTakesFocus = true;
  ui::EventLoop::Advance(1000);
  // Both waiting entries arrive in one paste, in the order reported and under a single header.
  EXPECT_EQ(
      Pasted(),
      kHeader + "Quillo. Error - 6: Overflow\r\nsecond\r\nQuillo. Error - 7: Out of memory\r\nthird\r\n");
  EXPECT_EQ(Timer3(), 0);
  EXPECT_EQ(cb::GetText(), "user's text");

  Report(9, "after");
  EXPECT_EQ(Pasted(), kHeader + "Quillo. Error - 9: Subscript out of range\r\nafter\r\n");
}

TEST_F(ErrorLogTest, AStaleHandleKeepsTheRetryGoing) {
  // The pane still accepts focus here, but its handle doesn't match the stored one, so nothing may
  // be pasted into it.
  ImmediateWindowHwnd = immediatePane_.hWnd() + 1000;  // no longer the Immediate window's
  Report(5, "one");
  EXPECT_EQ(Timer3(), 1000);
  // Five intervals pass and the timer is still armed: the number of failed tries so far doesn't
  // end the retrying.
  ui::EventLoop::Advance(5000);
  EXPECT_EQ(Timer3(), 1000);
  EXPECT_EQ(Pasted(), "");
  EXPECT_EQ(ui::GetFocus(), codePane_.hWnd());
}

TEST_F(ErrorLogTest, WithoutAHandleNothingIsArmedAndTheNextReportTakesThePendingText) {
  immediateTakesFocus = false;
  Report(5, "one");
  // The handle is learned only when the window takes focus, so a refusal on the first report
  // leaves it 0 and the timer off.
  EXPECT_EQ(ImmediateWindowHwnd, 0);
  EXPECT_EQ(Timer3(), 0);
  EXPECT_EQ(ImmediateBuffer, kHeader + "Quillo. Error - 5: Invalid procedure call or argument\r\none\r\n");
  immediateTakesFocus = true;
  Report(6, "two");
  // The buffer already began with the header, so the second entry is appended without another.
  EXPECT_EQ(Pasted(), kHeader +
                          "Quillo. Error - 5: Invalid procedure call or argument\r\none\r\n"
                          "Quillo. Error - 6: Overflow\r\ntwo\r\n");
}

TEST_F(ErrorLogTest, AClipboardThatDoesNotTakeTheLogKeepsItPending) {
  // The fault hits a single call, so the flush further down gets through.
  vb::InjectFault("win.Clipboard.SetText", 521, "vbCFText", 1);
  EXPECT_FALSE(basErrHandler::ImmediatePrint("entry", false));
  EXPECT_EQ(Pasted(), "");
  EXPECT_EQ(ImmediateBuffer, kHeader + "entry\r\n");
  EXPECT_EQ(Timer3(), 0);  // a failure arms no retry
  EXPECT_EQ(ui::GetFocus(), codePane_.hWnd());

  // A flush delivers what is pending; one that finds nothing still pastes and succeeds.
  EXPECT_TRUE(basErrHandler::ImmediatePrint("ignored", true));
  // With the flush argument true the passed text is dropped: "ignored" doesn't appear, only the
  // entry that was waiting.
  EXPECT_EQ(Pasted(), kHeader + "entry\r\n");
  EXPECT_TRUE(basErrHandler::ImmediatePrint("", true));
  EXPECT_EQ(Pasted(), "");
  EXPECT_EQ(cb::GetText(), "user's text");
}

TEST_F(ErrorLogTest, TrappedErrorsEverywhereEndUpInTheLog) {
  vb::Handler h("basGlobal.ProjectInitialize");
  // No call to ErrorReport here: the trapped error reaches the log through the sink installed in
  // SetUp, with the handler's name as its source.
  h.Trap([] { vb::Raise(vb::errFileNotFound); });
  EXPECT_EQ(Pasted(), kHeader + "Quillo. Error - 53: File not found\r\nbasGlobal.ProjectInitialize\r\n");
}

}  // namespace
