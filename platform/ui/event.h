#pragma once
// A VB event: any number of sinks (the form's own handlers, WithEvents objects) run in the order they
// were connected. A sink may disconnect itself or others while the event is being raised.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ui {

namespace detail {
struct SlotBase {
  bool connected = true;
};
}  // namespace detail

// Ends a sink's connection when it goes out of scope (a WithEvents reference set to Nothing). It
// outlives the event safely: an event that is gone has nothing left to disconnect.
class Connection {
 public:
  Connection() = default;
  explicit Connection(std::weak_ptr<detail::SlotBase> slot) : slot_(std::move(slot)) {}
  Connection(Connection&&) noexcept = default;
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      slot_ = std::move(other.slot_);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (auto slot = slot_.lock()) slot->connected = false;
    slot_.reset();
  }
  bool Connected() const {
    auto slot = slot_.lock();
    return slot && slot->connected;
  }

 private:
  std::weak_ptr<detail::SlotBase> slot_;
};

template <class... Args>
class Event {
  struct Slot : detail::SlotBase {
    std::function<void(Args...)> handler;
  };

 public:
  // A sink for the life of the object raising the event (a form's handlers for its own controls).
  template <class F>
  void Connect(F&& handler) {
    Add(std::forward<F>(handler));
  }
  // A sink that ends with the returned connection.
  template <class F>
  [[nodiscard]] Connection Sink(F&& handler) {
    return Connection(Add(std::forward<F>(handler)));
  }

  bool HasSinks() const {
    for (const auto& s : slots_)
      if (s->connected) return true;
    return false;
  }

  void Raise(Args... args) {
    // Sinks added while raising wait for the next event; removed ones are skipped.
    auto slots = slots_;
    for (const auto& slot : slots)
      if (slot->connected) slot->handler(args...);
    if (slots.size() != slots_.size() || Dead()) Compact();
  }

 private:
  template <class F>
  std::shared_ptr<Slot> Add(F&& handler) {
    Compact();
    auto slot = std::make_shared<Slot>();
    slot->handler = std::function<void(Args...)>(std::forward<F>(handler));
    slots_.push_back(slot);
    return slot;
  }
  bool Dead() const {
    for (const auto& s : slots_)
      if (!s->connected) return true;
    return false;
  }
  void Compact() {
    std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !s->connected; });
  }

  std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace ui
