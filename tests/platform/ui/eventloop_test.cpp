/*
 * Runs timers and posted messages over a virtual clock that starts at 0 after a reset, so due
 * times are exact numbers. Advance moves the clock and fires what falls due on the way; DoEvents
 * delivers what is waiting without moving it. A form with two timers logs each tick with its time,
 * and loading or unloading that form starts or ends its timers.
 */
#include "platform/ui/eventloop.h"

#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "platform/ui/scripted_user.h"
#include "platform/ui/timer.h"
#include "platform/vb/error.h"

namespace ui {
namespace {

// After loading, Timer1 ticks every 500 and Timer2 is idle, since an interval of 0 means no ticks.
// Each entry carries the time, so one comparison checks order and due times together.
class frmTimers : public Form {
 public:
  std::vector<std::string> log;
  std::shared_ptr<Timer> Timer1 = Add<Timer>("Timer1");
  std::shared_ptr<Timer> Timer2 = Add<Timer>("Timer2");
  frmTimers() : Form("frmTimers") {
    Timer1->Tick.Connect([this] { log.push_back("T1@" + std::to_string(EventLoop::Now())); });
    Timer2->Tick.Connect([this] { log.push_back("T2@" + std::to_string(EventLoop::Now())); });
  }

 protected:
  void Design() override {
    Timer1->SetInterval(500);
    Timer2->SetInterval(0);
  }
};

class EventLoopTest : public ::testing::Test {
 protected:
  // Clock and user are shared by the whole process, so they are reset before a test and again
  // after it.
  void SetUp() override { ResetUi(); }
  void TearDown() override { ResetUi(); }
};

TEST_F(EventLoopTest, TimersFireInOrderOfDueTimeOverVirtualTime) {
  auto form = std::make_shared<frmTimers>();
  Load(*form);
  EventLoop::Advance(400);
  form->Timer2->SetInterval(300);  // armed at 400: due 700, 1000
  EventLoop::Advance(600);         // to 1000: T1 at 500 and 1000 (armed first), T2 at 700 and 1000
  EXPECT_EQ(form->log, (std::vector<std::string>{"T1@500", "T2@700", "T1@1000", "T2@1000"}));
  form->log.clear();
  form->Timer1->SetInterval(0);  // stops
  form->Timer2->SetEnabled(false);
  EventLoop::Advance(5000);
  EXPECT_TRUE(form->log.empty());
  // The clock stands at 400 + 600 + 5000 = 6000, so an interval of 300 is due at 6300: nothing
  // after 299, one tick after 1 more.
  form->Timer2->SetEnabled(true);  // counts again from now
  EventLoop::Advance(299);
  EXPECT_TRUE(form->log.empty());
  EventLoop::Advance(1);
  EXPECT_EQ(form->log, (std::vector<std::string>{"T2@6300"}));
  Unload(*form);
  EventLoop::Advance(10000);
  EXPECT_EQ(form->log.size(), 1u);
}

TEST_F(EventLoopTest, TickNeverReentersAndMayStopItself) {
  auto form = std::make_shared<frmTimers>();
  auto user = std::make_shared<ScriptedUser>();
  SetUser(user);
  auto dialog = std::make_shared<frmTimers>();
  int ticks = 0;
  // The tick opens a modal dialog in which time passes; only then does it stop its timer.
  form->Timer2->Tick.Connect([&] {
    ++ticks;
    dialog->Show(vbModal);
    form->Timer2->SetInterval(0);
  });
  // While the dialog waits, the interval of 50 runs out again several times, yet no second tick
  // starts inside the first.
  user->Wait(200).Close();
  Load(*form);
  form->Timer2->SetInterval(50);
  EventLoop::Advance(1000);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(form->log, (std::vector<std::string>{"T2@50", "T1@500", "T1@1000"}));
  // The 200 spent in the dialog count towards the 1000 asked for, so the clock does not end at
  // 1200.
  EXPECT_EQ(EventLoop::Now(), 1000);
}

TEST_F(EventLoopTest, AnInterruptStopsTheClockBetweenTwoTimersOnce) {
  auto form = std::make_shared<frmTimers>();
  Load(*form);
  // The first tick is where the person's Ctrl-C lands: the next one never fires.
  form->Timer1->Tick.Connect([] {
    if (EventLoop::Now() == 500) EventLoop::Interrupt();
  });
  try {
    EventLoop::Advance(3000);
    ADD_FAILURE() << "the clock ran on";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), vb::errUserInterrupt);
  }
  EXPECT_EQ(form->log, (std::vector<std::string>{"T1@500"}));
  // Spent: the clock runs on.
  EventLoop::Advance(500);
  // The interrupted Advance left the clock at 500, so 500 more reach the tick at 1000.
  EXPECT_EQ(form->log, (std::vector<std::string>{"T1@500", "T1@1000"}));
  EXPECT_FALSE(EventLoop::TakeInterrupt());
}

TEST_F(EventLoopTest, DoEventsDeliversPostedMessagesAndDueTimersWithoutMovingTime) {
  auto form = std::make_shared<frmTimers>();
  Load(*form);
  form->Show();
  // Posting only queues the close; the form stays loaded until DoEvents delivers it.
  EXPECT_TRUE(PostMessageA(form->hWnd(), WM_CLOSE, 0, 0));
  EXPECT_TRUE(form->Loaded());
  EXPECT_EQ(DoEvents(), 0);  // the close arrives: no form left visible
  EXPECT_FALSE(form->Loaded());
  EXPECT_FALSE(PostMessageA(12345, WM_CLOSE, 0, 0));
  EXPECT_EQ(EventLoop::Now(), 0);
}

}  // namespace
}  // namespace ui
