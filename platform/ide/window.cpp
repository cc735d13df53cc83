#include "platform/ide/window.h"

namespace ide {

void Window::SetFocus() {
  visible_ = true;
  if (onFocus_) onFocus_();
}

}  // namespace ide
