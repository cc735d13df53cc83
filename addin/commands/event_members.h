#pragma once
// Connect's WithEvents members: each keeps its event source and the sinks that run Connect's
// handlers, and lets go of both when it is set to Nothing (Release) or destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ide/command_bar_control.h"
#include "platform/ide/events.h"
#include "platform/ui/event.h"

// A command's member: the control's CommandBarEvents, whose Click runs the command's handler.
struct CommandBarEventsMember {
  std::shared_ptr<ide::CommandBarEvents> source;
  ui::Connection sink;

  void Release() {
    sink = ui::Connection();
    source.reset();
  }
};

// A member sinking one of the IDE's event objects (projects, components, controls).
template <class Source>
class IdeEventsMember {
 public:
  IdeEventsMember() = default;
  IdeEventsMember(const IdeEventsMember&) = delete;
  IdeEventsMember& operator=(const IdeEventsMember&) = delete;
  ~IdeEventsMember() { Release(); }

  void Set(std::shared_ptr<Source> value) {
    Release();
    source_ = std::move(value);
  }
  const std::shared_ptr<Source>& source() const noexcept { return source_; }

  template <class... Args, class F>
  void Sink(ide::EventSlot<Args...> Source::*slot, F&& handler) {
    auto& event = (*source_).*slot;
    int32_t cookie = event.Connect(std::forward<F>(handler));
    disconnect_.push_back([weak = std::weak_ptr<Source>(source_), slot, cookie] {
      if (auto s = weak.lock()) ((*s).*slot).Disconnect(cookie);
    });
  }

  void Release() {
    for (auto& undo : disconnect_) undo();
    disconnect_.clear();
    source_.reset();
  }

 private:
  std::shared_ptr<Source> source_;
  std::vector<std::function<void()>> disconnect_;
};

using VBProjectsEventsMember = IdeEventsMember<ide::VBProjectsEvents>;
using VBComponentsEventsMember = IdeEventsMember<ide::VBComponentsEvents>;
using VBControlsEventsMember = IdeEventsMember<ide::VBControlsEvents>;
