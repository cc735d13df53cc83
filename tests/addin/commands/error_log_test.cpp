// Tests addin/services/basErrHandler.cpp, addin/commands/frmTimer.cpp.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "addin/commands/frmTimer.h"
#include "addin/services/basErrHandler.h"
#include "addin/services/globals.h"
#include "platform/ide/fixture.h"
#include "platform/ide/vbe.h"
#include "platform/ide/windows.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/form.h"
#include "platform/ui/scripted_user.h"
#include "platform/ui/window.h"
#include "platform/vb/faults.h"
#include "platform/win/clipboard.h"

namespace {

namespace cb = win::clipboard;

// Keeps the message boxes it is asked, then answers as scripted.
class RecordingUser : public ui::ScriptedUser {
 public:
  // Records the question before passing it on, so that a box the script has no answer for is kept
  // as well.
  int32_t MsgBox(const ui::MessageBoxQuestion& question) override {
    asked.push_back(question.title + "|" + question.prompt + "|" + question.IconName());
    return ui::ScriptedUser::MsgBox(question);
  }
  std::vector<std::string> asked;
};

class ErrorLogTest : public ::testing::Test {
 protected:
  // Clean runs first because the add-in's state is global and may be left over from another test.
  // The timer form must exist and be loaded before the log can arm Timer3 on it.
  void SetUp() override {
    Clean();
    vbe_ =
        ide::MakeVBE({{ide::vbext_ct_StdModule, "basMain", "Sub Go()\r\nEnd Sub"}}, {.component = "basMain"});
    VBInstance = vbe_;
    code_ = vbe_->ActiveWindow();
    immediate_ = vbe_->Windows()->Immediate();
    // An Immediate window that cannot take the focus hands it straight back to the code window.
    immediate_->OnFocus([this] {
      if (!immediateTakesFocus) code_->SetFocus();
    });
    // The log travels through the clipboard, so this text is the marker that shows whether it was
    // put back.
    cb::SetText("user's text");
    TimerForm = std::make_shared<frmTimer>();
    frmTimer::Register();
    ui::Load(*TimerForm);
    // Setting an empty sink is a way to get hold of the current one, which TearDown restores. The
    // add-in's own sink is then installed in its place.
    previous_ = vb::SetErrorSink({});
    basErrHandler::InstallErrorSink();
  }
  void TearDown() override {
    vb::SetErrorSink(previous_);
    Clean();
  }
  static void Clean() {
    VBInstance.reset();
    ui::ResetUi();
    cb::Reset();
    vb::ClearFaults();
    ui::SetUser(nullptr);
    TimerForm.reset();
    ImmediateBuffer.clear();
    ImmediateWindowHwnd = 0;
    LastCommand.clear();
    TestingMode = false;
  }

  // Takes the line last so that it can be left out; ErrorReport itself wants it second, before the
  // source.
  static void Report(int32_t number, const std::string& source, const std::string& module = {},
                     const std::string& procedure = {}, int32_t line = 0) {
    basErrHandler::ErrorReport(vb::Error(number), line, source, module, procedure);
  }
  // What the Immediate window received since the last call.
  std::string Pasted() {
    // Relies on the window's text only growing: seen_ is the length at the last call, and the rest
    // is new. A call whose result is dropped therefore skips what has arrived so far.
    std::string text = immediate_->Text().substr(seen_);
    seen_ = immediate_->Text().size();
    return text;
  }
  // 0 means that no retry is pending.
  int32_t Timer3() const { return TimerForm->Timer3->Interval(); }

  static inline const std::string kHeader =
      "[please report to support@quillo.example.com]\r\nVersion: 4.1.39\r\n";

  // Read by the focus callback each time the window gets the focus, so a test can switch it
  // between two deliveries.
  bool immediateTakesFocus = true;
  std::shared_ptr<ide::VBE> vbe_;
  std::shared_ptr<ide::Window> code_;
  std::shared_ptr<ide::ImmediateWindow> immediate_;
  size_t seen_ = 0;
  vb::ErrorSink previous_;
};

TEST_F(ErrorLogTest, EachBatchOpensWithTheHeaderAndTheUserKeepsFocusAndClipboard) {
  Report(5, "basGlobal.AddInInitialize");
  EXPECT_EQ(Pasted(), kHeader +
                          "Quillo. Error - 5: Invalid procedure call or argument\r\n"
                          "basGlobal.AddInInitialize\r\n");
  EXPECT_TRUE(immediate_->Visible());  // shown by the first delivery, and it stays shown
  // The first delivery finds the window's handle and keeps it in the global. The retry tests below
  // depend on whether that has happened.
  EXPECT_EQ(ImmediateWindowHwnd, immediate_->HWnd());
  EXPECT_EQ(ui::GetFocus(), code_->HWnd());
  EXPECT_EQ(cb::GetText(), "user's text");
  EXPECT_EQ(ImmediateBuffer, "");

  // The last command goes between "Quillo." and " Error"; when it is empty, as above, the entry
  // reads "Quillo. Error". The header comes again because the first batch has already been
  // delivered.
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
  // One answer for two reports: the first box is closed with OK, while the second finds the script
  // empty.
  user->Answer(ui::vbOK);
  ui::SetUser(user);
  TestingMode = true;
  Report(76, "Connect.AddinInstance_OnConnection");
  // The box splits what the log writes on one line: the part before " - " is its title, and the
  // rest, with the source, its prompt.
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
  // A successful report has to come first, because Timer3 is armed only when the handle is already
  // known. The next line drops its text from what is compared later.
  Report(5, "first");  // the handle is found on the way
  Pasted();
  immediateTakesFocus = false;
  Report(6, "second");
  Report(7, "third");
  EXPECT_EQ(Pasted(), "");
  EXPECT_EQ(Timer3(), 1000);
  // A refused delivery still gives focus and clipboard back, so the user notices nothing of it.
  EXPECT_EQ(ui::GetFocus(), code_->HWnd());
  EXPECT_EQ(cb::GetText(), "user's text");

  ui::EventLoop::Advance(1000);  // still refused: the timer stays armed
  EXPECT_EQ(Timer3(), 1000);
  immediateTakesFocus = true;
  ui::EventLoop::Advance(1000);
  // Both entries arrive in one paste, in the order they were reported and under a single header,
  // because they waited in the same buffer.
  EXPECT_EQ(
      Pasted(),
      kHeader + "Quillo. Error - 6: Overflow\r\nsecond\r\nQuillo. Error - 7: Out of memory\r\nthird\r\n");
  EXPECT_EQ(Timer3(), 0);
  EXPECT_EQ(cb::GetText(), "user's text");

  Report(9, "after");
  EXPECT_EQ(Pasted(), kHeader + "Quillo. Error - 9: Subscript out of range\r\nafter\r\n");
}

TEST_F(ErrorLogTest, AStaleHandleKeepsTheRetryGoing) {
  // The window would take the focus here; the handle alone is wrong. As it is not 0 it is not
  // looked up again, so each try fails.
  ImmediateWindowHwnd = immediate_->HWnd() + 1000;  // no longer the Immediate window's
  Report(5, "one");
  EXPECT_EQ(Timer3(), 1000);
  // Five periods of 1000 ms, and the timer is still armed after them.
  ui::EventLoop::Advance(5000);
  EXPECT_EQ(Timer3(), 1000);
  EXPECT_EQ(Pasted(), "");
  EXPECT_EQ(ui::GetFocus(), code_->HWnd());
}

TEST_F(ErrorLogTest, WithoutAHandleNothingIsArmedAndTheNextReportTakesThePendingText) {
  // The window refuses the focus from the start, so the handle stays 0. The text then waits in the
  // buffer, header included, with no timer to send it.
  immediateTakesFocus = false;
  Report(5, "one");
  EXPECT_EQ(ImmediateWindowHwnd, 0);
  EXPECT_EQ(Timer3(), 0);
  EXPECT_EQ(ImmediateBuffer, kHeader + "Quillo. Error - 5: Invalid procedure call or argument\r\none\r\n");
  immediateTakesFocus = true;
  Report(6, "two");
  EXPECT_EQ(Pasted(), kHeader +
                          "Quillo. Error - 5: Invalid procedure call or argument\r\none\r\n"
                          "Quillo. Error - 6: Overflow\r\ntwo\r\n");
}

TEST_F(ErrorLogTest, AClipboardThatDoesNotTakeTheLogKeepsItPending) {
  // The fault strikes once: the flush further down gets through without ClearFaults.
  vb::InjectFault("win.Clipboard.SetText", 521, "vbCFText", 1);
  EXPECT_FALSE(basErrHandler::ImmediatePrint("entry", false));
  EXPECT_EQ(Pasted(), "");
  EXPECT_EQ(ImmediateBuffer, kHeader + "entry\r\n");
  EXPECT_EQ(Timer3(), 0);  // a failure arms no retry
  EXPECT_EQ(ui::GetFocus(), code_->HWnd());

  // A flush delivers what is pending; one that finds nothing still pastes and succeeds.
  EXPECT_TRUE(basErrHandler::ImmediatePrint("ignored", true));
  EXPECT_EQ(Pasted(), kHeader + "entry\r\n");
  EXPECT_TRUE(basErrHandler::ImmediatePrint("", true));
  EXPECT_EQ(Pasted(), "");
  EXPECT_EQ(cb::GetText(), "user's text");
}

TEST_F(ErrorLogTest, TrappedErrorsEverywhereEndUpInTheLog) {
  // The handler's name becomes the source line of the entry. Trap catches the raised error and
  // hands it to the sink that SetUp installed.
  vb::Handler h("basGlobal.ProjectInitialize");
  h.Trap([] { vb::Raise(vb::errFileNotFound); });
  EXPECT_EQ(Pasted(), kHeader + "Quillo. Error - 53: File not found\r\nbasGlobal.ProjectInitialize\r\n");
}

}  // namespace
