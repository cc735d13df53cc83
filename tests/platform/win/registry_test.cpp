/*
 * Exercises the registry store through its three ways in: the Windows calls that work on key
 * handles, the store's own functions, and the Visual Basic settings calls built on the same keys.
 * The values live in memory and in a text file in the configuration folder. A reset drops what is
 * in memory, so a read after it shows what the file really holds. Damaged files and failed writes
 * are tried too, to show that memory and file stay in step and that nothing saved is lost.
 */
#include "platform/win/registry.h"

#include "platform/vb/error.h"
#include "platform/win/oserror.h"
#include "platform/win/settings.h"
#include "tests/support/support.h"

namespace win {
namespace {

using Registry = tests::Sandbox;
using namespace std::string_literals;

const char* const kVba = "Software\\Microsoft\\VBA\\Microsoft Visual Basic";

TEST_F(Registry, ValuesAreReadThroughOpenQueryAndClose) {
  registry::SetString(kVba, "FontFace", "Courier New");
  registry::SetDword(kVba, "TabWidth", 4);
  registry::SetString(kVba, "Expand", "%TEMP%", REG_EXPAND_SZ);
  registry::SetValue(kVba, "Bin", {REG_BINARY, "\xff\xff\x01"s});

  HKEY key = 0;
  ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "software\\MICROSOFT\\vba\\Microsoft Visual Basic", key),
            ERROR_SUCCESS);
  int32_t type = 0, size = 0;
  // A null buffer asks for the type and size alone, which is how a caller learns how much room to
  // make.
  ASSERT_EQ(RegQueryValueExA(key, "fontface", &type, nullptr, size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 12);  // with its NUL
  std::string data(size, '\0');
  // Four bytes are too few for the twelve of "Courier New" and its NUL; the call fails but puts
  // the needed 12 into small, so the caller can retry.
  int32_t small = 4;
  EXPECT_EQ(RegQueryValueExA(key, "FontFace", &type, &data, small), ERROR_MORE_DATA);
  EXPECT_EQ(small, 12);
  ASSERT_EQ(RegQueryValueExA(key, "FontFace", &type, &data, size), ERROR_SUCCESS);
  EXPECT_EQ(data, "Courier New\0"s);
  // The size is read as well as written by the call, so it must state the buffer's room again
  // before each query that takes data.
  size = 4;
  data.assign(4, '\0');
  ASSERT_EQ(RegQueryValueExA(key, "TabWidth", &type, &data, size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  // A number comes back as four bytes, lowest first.
  EXPECT_EQ(data, "\x04\0\0\0"s);
  ASSERT_EQ(RegQueryValueExA(key, "Expand", &type, nullptr, size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_EXPAND_SZ);
  EXPECT_EQ(RegQueryValueExA(key, "Missing", &type, nullptr, size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueExA(key, "FontFace", &type, nullptr, size), ERROR_INVALID_HANDLE);

  // Starts as a non-zero number to prove that a failed open sets the handle to 0, which later
  // calls refuse as invalid.
  HKEY missing = 99;
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Nobody", missing), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(missing, 0u);
  EXPECT_EQ(RegQueryValueExA(missing, "x", &type, nullptr, size), ERROR_INVALID_HANDLE);
  vb::InjectFault("win.RegOpenKeyA", ERROR_ACCESS_DENIED, "", 1);
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, kVba, key), ERROR_ACCESS_DENIED);
}

TEST_F(Registry, TheFileKeepsEveryValueAcrossARestart) {
  const std::string odd = "say \"hi\"\\ C:\\x";
  registry::SetString("Software\\A", "odd", odd);
  registry::SetString("Software\\A", "lines", "one\r\ntwo");
  registry::SetDword("Software\\A\\B", "", 0xFFFF);
  // Quotes and backslashes are escaped with a backslash. Text holding line breaks cannot stay on
  // one quoted line, so it is written as hex bytes with its closing NUL. The parent key Software
  // gets a header though it has no values, and the nameless value is written as "@".
  EXPECT_EQ(ReadRaw("config/registry.reg"),
            "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\A]\r\n\"odd\"=\"say \\\"hi\\\"\\\\ C:\\\\x\"\r\n"
            "\"lines\"=hex(1):6f,6e,65,0d,0a,74,77,6f,00\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\A\\B]\r\n@=dword:0000ffff\r\n\r\n");
  registry::Reset();
  EXPECT_EQ(registry::GetValue("software\\a", "ODD")->data, odd + '\0');
  EXPECT_EQ(registry::GetValue("Software\\A", "lines")->data, "one\r\ntwo\0"s);
  EXPECT_EQ(registry::GetValue("Software\\A\\B", "")->type, REG_DWORD);
}

// A damaged file is said once, naming its line; the registry then reads as empty (every value its
// default), and the file is kept aside, never lost, when a value is saved.
TEST_F(Registry, AMalformedFileIsReportedOnceReadAsEmptyAndKeptAsideWhenAValueIsSaved) {
  std::string deep = "[HKEY_CURRENT_USER";
  for (int i = 0; i < 20000; ++i) deep += "\\k";
  const struct {
    std::string text, message;
  } cases[] = {
      {"REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\X]\r\n\"a\"=bogus\r\n", "registry.reg is malformed at line 4"},
      // Nested without end, the store's writer and its keys' release would exhaust the stack.
      {"REGEDIT4\r\n" + deep + "]\r\n",
       "registry.reg is malformed at line 2: a key nested deeper than 512 levels"},
  };
  for (const auto& c : cases) {
    // Without the reset the store would go on answering from memory and never read this case's
    // file. The earlier case's set-aside file goes too, so the check further down cannot pass on a
    // leftover.
    registry::Reset();
    std::filesystem::remove(Linux("config/registry.reg.damaged"));
    WriteRaw("config/registry.reg", c.text);
    HKEY key = 0;
    // The first access carries the report of the damage. The later Load is silent, and the same
    // open then fails merely because an empty registry has no such key.
    EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "X", key), ERROR_BADDB);
    try {
      registry::Load();
    } catch (const vb::Error& e) {
      ADD_FAILURE() << "said again: " << e.Description();
    }
    EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "X", key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetSetting("Quillo", "Quillo", "ToolbarPos", "default"), "default");
    EXPECT_EQ(ReadRaw("config/registry.reg"), c.text) << "read, never written";

    SaveSetting("Quillo", "Quillo", "ToolbarPos", "1");
    EXPECT_EQ(ReadRaw("config/registry.reg.damaged"), c.text);
    // Reading again from disk proves that the save left a sound new file in place of the damaged
    // one.
    registry::Reset();
    EXPECT_EQ(GetSetting("Quillo", "Quillo", "ToolbarPos"), "1");
  }
  registry::Reset();
  WriteRaw("config/registry.reg", "REGEDIT4\r\n");
  // "Software" and 512 keys below it make 513 levels, one past the limit, so the value is refused
  // when it is set and not first when the file is read.
  std::string tooDeep = "Software";
  for (int i = 0; i < 512; ++i) tooDeep += "\\k";
  EXPECT_EQ(tests::ErrorOf([&] { registry::SetString(tooDeep, "v", "x"); }), vb::errInvalidCall);
}

TEST_F(Registry, SettingsFollowTheRunTimesRules) {
  SaveSetting("Quillo", "Quillo", "ToolbarPos", "1");
  SaveSetting("Quillo", "Quillo", "ToolbarIndex", "3");
  SaveSetting("quillo", "QUILLO", "toolbarpos", "2");  // the same value, without case
  EXPECT_EQ(GetSetting("QUILLO", "quillo", "TOOLBARPOS", "x"), "2");
  EXPECT_EQ(GetSetting("Quillo", "Quillo", "ToolbarLeft", "100"), "100");
  EXPECT_EQ(GetSetting("Nobody", "Quillo", "ToolbarPos"), "");
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  // The save spelled in other letter case changed the value in place: the name keeps its first
  // spelling and its position ahead of ToolbarIndex.
  EXPECT_EQ(GetAllSettings("Quillo", "Quillo"), (Pairs{{"ToolbarPos", "2"}, {"ToolbarIndex", "3"}}));
  // A section that does not exist gives no list at all, which a caller can tell from an empty one.
  EXPECT_EQ(GetAllSettings("Quillo", "Other"), std::nullopt);
  EXPECT_EQ(registry::GetValue("Software\\VB and VBA Program Settings\\Quillo\\Quillo", "ToolbarPos")->type,
            REG_SZ);

  // ErrorOf gives 0 when nothing is raised. Each delete is run twice, because deleting what is
  // already gone is an error; without a key name the whole section goes.
  EXPECT_EQ(tests::ErrorOf([] { DeleteSetting("Quillo", "Quillo", "ToolbarIndex"); }), 0);
  EXPECT_EQ(tests::ErrorOf([] { DeleteSetting("Quillo", "Quillo", "ToolbarIndex"); }), vb::errInvalidCall);
  EXPECT_EQ(tests::ErrorOf([] { DeleteSetting("Quillo", "Quillo"); }), 0);
  EXPECT_EQ(tests::ErrorOf([] { DeleteSetting("Quillo", "Quillo"); }), vb::errInvalidCall);
  EXPECT_EQ(tests::ErrorOf([] { SaveSetting("Quillo", "", "k", "v"); }), vb::errInvalidCall);

  // Saved before the fault is set, so that both memory and file hold "5" when the write of "6"
  // fails.
  SaveSetting("Quillo", "Quillo", "ToolbarTop", "5");
  vb::InjectFault("win.WriteFile", vb::errDiskFull, "registry.reg", 1);
  EXPECT_EQ(tests::ErrorOf([] { SaveSetting("Quillo", "Quillo", "ToolbarTop", "6"); }), vb::errDiskFull);
  EXPECT_EQ(GetSetting("Quillo", "Quillo", "ToolbarTop"), "5");  // memory follows the file back
  // Saving what it holds writes nothing, so the same failure cannot hit it.
  vb::InjectFault("win.WriteFile", vb::errDiskFull, "registry.reg");
  EXPECT_EQ(tests::ErrorOf([] { SaveSetting("Quillo", "Quillo", "ToolbarTop", "5"); }), 0);
  // The save above never reached the fault, so it is still set and has to be cleared.
  vb::ClearFaults();
}

}  // namespace
}  // namespace win
