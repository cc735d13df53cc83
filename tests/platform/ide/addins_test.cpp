#include "platform/ide/addins.h"

#include <gtest/gtest.h>

#include "platform/vb/error.h"

namespace ide {
namespace {

// An add-in that writes down each connection event it hears.
class LoggingAddIn : public IDTExtensibility {
 public:
  LoggingAddIn(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  void OnConnection(const std::shared_ptr<VBE>&, vbext_ConnectMode mode, const std::shared_ptr<AddIn>& inst,
                    Custom&) override {
    log_.push_back(name_ + ".OnConnection " + std::to_string(mode) + " " + inst->ProgId());
    if (failConnection) vb::Raise(vb::errPathNotFound);
  }
  void OnDisconnection(vbext_DisconnectMode mode, Custom&) override {
    log_.push_back(name_ + ".OnDisconnection " + std::to_string(mode));
  }
  void OnAddInsUpdate(Custom&) override { log_.push_back(name_ + ".OnAddInsUpdate"); }
  void OnStartupComplete(Custom&) override { log_.push_back(name_ + ".OnStartupComplete"); }
  bool failConnection = false;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

struct Ide {
  std::vector<std::string> log;
  std::shared_ptr<Addins> addins = std::make_shared<Addins>(std::weak_ptr<VBE>());
  std::shared_ptr<AddIn> Register(const std::string& progId, bool failConnection = false) {
    return addins->Register(progId, "test", [this, progId, failConnection] {
      auto a = std::make_shared<LoggingAddIn>(progId.substr(0, progId.find('.')), log);
      a->failConnection = failConnection;
      return a;
    });
  }
};

TEST(Addins, EachConnectModeHearsItsEventsInTheIdesOrder) {
  struct Case {
    vbext_ConnectMode mode;
    bool connectWhileStarting;
    std::vector<std::string> expected;
  };
  for (const Case& c : std::vector<Case>{
           {vbext_cm_AfterStartup,
            false,
            {"Q.OnConnection 0 Q.Connect", "Q.OnAddInsUpdate", "Q.OnDisconnection 1"}},
           {vbext_cm_Startup,
            true,
            {"Q.OnConnection 1 Q.Connect", "Q.OnStartupComplete", "Q.OnDisconnection 1"}},
           {vbext_cm_External,
            false,
            {"Q.OnConnection 2 Q.Connect", "Q.OnAddInsUpdate", "Q.OnDisconnection 1"}},
           {vbext_cm_CommandLine,
            true,
            {"Q.OnConnection 3 Q.Connect", "Q.OnStartupComplete", "Q.OnDisconnection 1"}},
       }) {
    Ide ide;
    auto q = ide.Register("Q.Connect");
    if (!c.connectWhileStarting) ide.addins->StartupComplete();
    ide.addins->Connect(q, c.mode);
    ide.addins->Connect(q, c.mode);  // already connected: nothing more
    ide.addins->StartupComplete();
    EXPECT_TRUE(q->Connect());
    ASSERT_NE(q->Instance(), nullptr);
    ide.addins->Disconnect(q);
    EXPECT_FALSE(q->Connect());
    EXPECT_EQ(q->Instance(), nullptr);
    EXPECT_EQ(ide.log, c.expected) << c.mode;
  }
}

TEST(Addins, OtherAddinsHearOfChangesAndOfTheShutdown) {
  Ide ide;
  auto a = ide.Register("A.Connect");
  auto b = ide.Register("B.Connect");
  ide.addins->Connect(a, vbext_cm_Startup);
  ide.addins->StartupComplete();
  b->SetConnect(true);  // from outside the Add-In Manager
  ide.addins->Connect(b, vbext_cm_AfterStartup);
  a->SetConnect(false);
  ide.addins->Connect(a, vbext_cm_AfterStartup);
  ide.addins->Shutdown();
  EXPECT_EQ(ide.log, (std::vector<std::string>{
                         "A.OnConnection 1 A.Connect", "A.OnStartupComplete", "B.OnConnection 2 B.Connect",
                         "A.OnAddInsUpdate", "B.OnAddInsUpdate", "A.OnDisconnection 1", "B.OnAddInsUpdate",
                         "A.OnConnection 0 A.Connect", "B.OnAddInsUpdate", "A.OnAddInsUpdate",
                         "B.OnDisconnection 0", "A.OnDisconnection 0"}));
  EXPECT_FALSE(a->Connect());
  EXPECT_FALSE(b->Connect());
}

TEST(Addins, AFailedConnectionLeavesTheAddinUnloaded) {
  Ide ide;
  auto bad = ide.Register("Bad.Connect", true);
  auto [ok, error] = vb::TryCall([&] { ide.addins->Connect(bad, vbext_cm_AfterStartup); });
  EXPECT_FALSE(ok);
  EXPECT_EQ(error.Number(), vb::errPathNotFound);
  EXPECT_FALSE(bad->Connect());
  ide.addins->Shutdown();
  EXPECT_EQ(ide.log, (std::vector<std::string>{"Bad.OnConnection 0 Bad.Connect"}));
}

TEST(Addins, LookupByPositionAndProgId) {
  Ide ide;
  auto q = ide.Register("Q.Connect");
  EXPECT_EQ(ide.addins->Item("q.connect"), q);
  EXPECT_EQ(ide.addins->Item(1), q);
  EXPECT_EQ(q->Collection(), ide.addins);
  for (auto& probe : std::vector<std::function<void()>>{[&] { ide.addins->Item("TabOrder.Connect"); },
                                                        [&] { ide.addins->Item(2); }})
    EXPECT_EQ(vb::TryCall(probe).second.Number(), vb::errSubscript);
  EXPECT_EQ(vb::TryCall([&] { ide.Register("Q.CONNECT"); }).second.Number(), vb::errInvalidCall);
  EXPECT_EQ(vb::TryCall([&] { ide.addins->Connect(q, static_cast<vbext_ConnectMode>(4)); }).second.Number(),
            vb::errInvalidCall);
}

}  // namespace
}  // namespace ide
