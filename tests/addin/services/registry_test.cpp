// Tests addin/services/basRegistry.cpp.
#include "addin/services/basRegistry.h"

#include <string>

#include "tests/support/support.h"

namespace {

using namespace std::string_literals;

class Registry : public tests::Sandbox {};

TEST_F(Registry, ValuesAsTheAddInReadsThem) {
  const std::string key = "Software\\Microsoft\\VBA\\Microsoft Visual Basic";
  namespace reg = win::registry;
  reg::SetDword(key, "TabWidth", 4);
  // Numbers are read as signed 16-bit values: 65535 is 0xFFFF and gives -1, while 0x12345 keeps
  // 0x2345, which is 9029.
  reg::SetDword(key, "Big", 65535);
  reg::SetDword(key, "Wide", 0x12345);  // only the low 16 bits count
  reg::SetString(key, "FontFace", "Courier New");
  reg::SetString(key, "Empty", "");
  // Text ends at the first zero character, so only "a" is left of this value.
  reg::SetValue(key, "Odd", {win::REG_SZ, "a\0b\0"s});
  reg::SetString(key, "Expand", "%TEMP%", win::REG_EXPAND_SZ);
  reg::SetValue(key, "Multi", {win::REG_MULTI_SZ, "a\0b\0\0"s});
  // The first two bytes count, low byte first: 0x0A and 0x01 make 0x010A, which is 266, and 0xFF
  // is ignored. A single byte stands for itself.
  reg::SetValue(key, "Bytes", {win::REG_BINARY, "\x0a\x01\xff"s});
  reg::SetValue(key, "OneByte", {win::REG_BINARY, "\x07"s});
  reg::SetValue(key, "NoBytes", {win::REG_BINARY, ""});
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"TabWidth", "4"}, {"Big", "-1"},    {"Wide", "9029"}, {"FontFace", "Courier New"},
      {"Empty", ""},     {"Odd", "a"},     {"Expand", ""},   {"Multi", ""},
      {"Bytes", "266"},  {"OneByte", "7"}, {"NoBytes", ""},  {"Missing", ""},
  };
  // Expandable and multiple strings give "", just as a missing value or key does, so a caller
  // cannot tell these cases apart.
  for (const auto& c : cases)
    EXPECT_EQ(basRegistry::RegGetKeyValue(win::HKEY_CURRENT_USER, key, c.name), c.text) << c.name;
  EXPECT_EQ(basRegistry::RegGetKeyValue(win::HKEY_CURRENT_USER, "Software\\Nowhere", "TabWidth"), "");
  EXPECT_EQ(basRegistry::RegQueryValue(0, "TabWidth"), "");
}

}  // namespace
