#pragma once
// One line of the shortcut file: the text listed, what running it does and with what, and the lowest
// context level at which it is listed (worked out again at each refill).
#include <cstdint>
#include <string>

class clsDirectAccess {
 public:
  std::string Name;
  std::string Procedure;
  std::string Argument;
  int32_t Visibility = 0;
};
