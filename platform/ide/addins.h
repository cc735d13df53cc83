#pragma once
// VBE.Addins, the add-in instance each add-in is handed, and the IDE's side of the connection: it
// creates the add-in's connection object and delivers the four connection events in the IDE's
// order, synchronously, as the IDE does on its own thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/dispatch.h"
#include "platform/vb/variant.h"

namespace ide {

class VBE;
class AddIn;
class Addins;

enum vbext_ConnectMode : int32_t {
  vbext_cm_AfterStartup = 0,  // from the Add-In Manager, after the IDE had started
  vbext_cm_Startup = 1,       // while the IDE starts
  vbext_cm_External = 2,      // by a program outside the IDE's own add-in handling
  vbext_cm_CommandLine = 3,   // named on the IDE's command line
};

enum vbext_DisconnectMode : int32_t { vbext_dm_HostShutdown = 0, vbext_dm_UserClosed = 1 };

using Custom = std::vector<vb::Variant>;

// The add-in's connection object (its class Connect): the add-in designer's AddInInstance events.
class IDTExtensibility {
 public:
  virtual ~IDTExtensibility() = default;
  virtual void OnConnection(const std::shared_ptr<VBE>& application, vbext_ConnectMode connectMode,
                            const std::shared_ptr<AddIn>& addInInst, Custom& custom) = 0;
  virtual void OnDisconnection(vbext_DisconnectMode removeMode, Custom& custom) = 0;
  virtual void OnAddInsUpdate(Custom& custom) = 0;
  virtual void OnStartupComplete(Custom& custom) = 0;
};

using AddInFactory = std::function<std::shared_ptr<IDTExtensibility>()>;

class AddIn : public std::enable_shared_from_this<AddIn> {
 public:
  AddIn(std::weak_ptr<Addins> collection, std::string progId, std::string description, AddInFactory factory);

  const std::string& ProgId() const noexcept { return progId_; }
  const std::string& Description() const noexcept { return description_; }
  void SetDescription(std::string text) { description_ = std::move(text); }
  bool Connect() const noexcept { return instance_ != nullptr; }
  // True connects the add-in as from outside (connect mode 2); False disconnects it (user closed).
  void SetConnect(bool connect);
  // What the add-in offers other add-ins; Nothing until it sets it.
  std::shared_ptr<ui::Dispatchable> Object() const { return object_; }
  void SetObject(std::shared_ptr<ui::Dispatchable> object) { object_ = std::move(object); }
  std::shared_ptr<Addins> Collection() const { return collection_.lock(); }

  // The connection object while connected.
  std::shared_ptr<IDTExtensibility> Instance() const { return instance_; }

 private:
  friend class Addins;
  std::weak_ptr<Addins> collection_;
  std::string progId_, description_;
  AddInFactory factory_;
  std::shared_ptr<IDTExtensibility> instance_;
  vbext_ConnectMode mode_ = vbext_cm_AfterStartup;
  std::shared_ptr<ui::Dispatchable> object_;
};

class Addins : public std::enable_shared_from_this<Addins> {
 public:
  explicit Addins(std::weak_ptr<ide::VBE> vbe) : vbe_(std::move(vbe)) {}

  int32_t Count() const noexcept { return static_cast<int32_t>(items_.size()); }
  // By position from 1 or by ProgID without regard to case; 9 when there is none.
  std::shared_ptr<AddIn> Item(int32_t index) const;
  std::shared_ptr<AddIn> Item(std::string_view progId) const;
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  // Re-reads the registered add-ins; the emulated list changes only through Register.
  void Update() {}

  // The IDE's side: an add-in registered with the IDE, and the class the IDE creates to connect it.
  std::shared_ptr<AddIn> Register(std::string progId, std::string description, AddInFactory factory);

  // The connection driver. Connect creates the connection object and raises OnConnection; then an
  // add-in connected after start-up (mode 0) or from outside (2) makes every connected add-in hear
  // OnAddInsUpdate, while one connected as the IDE starts (1, 3) hears OnStartupComplete when the
  // start-up completes. An add-in already connected is left alone. When OnConnection fails the
  // add-in stays disconnected and the error goes to the caller.
  void Connect(const std::shared_ptr<AddIn>& addIn, vbext_ConnectMode mode);
  // The IDE has finished starting: OnStartupComplete for the add-ins connected while it started.
  void StartupComplete();
  bool Started() const noexcept { return started_; }
  // OnDisconnection, then the connection object is released; a user's unloading tells the other
  // connected add-ins (OnAddInsUpdate).
  void Disconnect(const std::shared_ptr<AddIn>& addIn, vbext_DisconnectMode mode = vbext_dm_UserClosed);
  // The IDE closes: every connected add-in hears OnDisconnection with HostShutdown, in the order
  // they were connected.
  void Shutdown();

 private:
  void UpdateAll();

  std::weak_ptr<ide::VBE> vbe_;
  std::vector<std::shared_ptr<AddIn>> items_;
  std::vector<std::weak_ptr<AddIn>> connected_;  // in connection order
  bool started_ = false;
};

}  // namespace ide
