#pragma once
// Finding the IDE's Immediate window, whose handle the error log compares with the focus.
#include <cstdint>

namespace basGlobal {

// The Immediate window's handle, or 0 when there is none or it did not become the active window. The
// window is shown (and stays shown) and focused to learn its handle; the focus then goes back to the
// window that had it. Failures are passed over.
int32_t ImmediateWindowHwndGet();

}  // namespace basGlobal
