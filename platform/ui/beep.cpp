#include "platform/ui/beep.h"

namespace ui {

namespace {
struct Speaker {
  int32_t count = 0;
  std::function<void()> listener;
};
Speaker& TheSpeaker() {
  static Speaker speaker;
  return speaker;
}
}  // namespace

void Beep() {
  auto& speaker = TheSpeaker();
  ++speaker.count;
  if (speaker.listener) speaker.listener();
}

int32_t BeepCount() {
  return TheSpeaker().count;
}

void SetBeepListener(std::function<void()> listener) {
  TheSpeaker().listener = std::move(listener);
}

void ResetBeeps() {
  TheSpeaker().count = 0;
}

}  // namespace ui
