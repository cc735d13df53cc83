/*
 * Checks objects made by ProgID: the lookup itself, shortcut files made through WScript.Shell, and
 * the default charset a browser document reports. The tests get their objects from CreateObject,
 * drive them, and compare failures by error number through tests::ErrorOf or vb::TryCall.
 * Registrations are shared by the whole process, so the fixture resets them after each test.
 */
#include "platform/com/create_object.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/com/internet_explorer.h"
#include "platform/com/wsh_shell.h"
#include "tests/support/support.h"

namespace com {
namespace {

class ComObjects : public tests::Sandbox {
 protected:
  // Registrations go first, while the sandbox still stands. The base call has to stay, since this
  // override replaces the sandbox's own cleanup.
  void TearDown() override {
    ResetObjects();
    tests::Sandbox::TearDown();
  }
};

TEST_F(ComObjects, MadeByProgIdWithoutCase) {
  EXPECT_EQ(CreateObject("wscript.SHELL")->TypeName(), "IWshShell3");
  EXPECT_EQ(CreateObject("InternetExplorer.Application")->TypeName(), "IWebBrowser2");
  EXPECT_EQ(tests::ErrorOf([] { CreateObject("No.Such"); }), vb::errCantCreateObject);
  // The ProgID is known here but its class is not a WshShell, so the error is a type mismatch, not
  // a failure to create.
  EXPECT_EQ(tests::ErrorOf([] { CreateObject<WshShell>("InternetExplorer.Application"); }),
            vb::errTypeMismatch);

  // The last argument limits the fault to one use: the first creation fails and the next succeeds.
  vb::InjectFault("com.CreateObject", vb::errCantCreateObject, "WScript.Shell", 1);
  EXPECT_EQ(tests::ErrorOf([] { CreateObject("WScript.Shell"); }), vb::errCantCreateObject);
  EXPECT_NE(CreateObject("WScript.Shell"), nullptr);

  // A class registered later (a catalog, a test's double) is made the same way, and can replace one.
  struct Double : Object {
    std::string TypeName() const override { return "Double"; }
  };
  RegisterProgId("WScript.Shell", [] { return std::make_shared<Double>(); });
  EXPECT_EQ(CreateObject("WScript.Shell")->TypeName(), "Double");
  // Drops the replacement and brings the built-in class back.
  ResetObjects();
  EXPECT_EQ(CreateObject("WScript.Shell")->TypeName(), "IWshShell3");
}

TEST_F(ComObjects, ShortcutWritesNothingBeforeSave) {
  auto shell = CreateObject<WshShell>("WScript.Shell");
  std::string path = Root("Favourites\\Loop.bas.lnk");
  WriteRaw("Favourites/keep.txt", "x");
  auto link = shell->CreateShortcut(path);
  EXPECT_EQ(link->FullName(), path);
  EXPECT_EQ(link->TargetPath(), "");
  EXPECT_EQ(link->IconLocation(), ",0");
  link->SetTargetPath("C:\\Quillo\\Data\\Fragments\\Loops\\Loop.bas");
  link->SetArguments("/a");
  link->SetWorkingDirectory("C:\\Quillo");
  link->SetDescription("A loop");
  link->SetIconLocation("C:\\Quillo\\q.ico,4");
  link->SetHotkey("ctrl+alt+L");
  link->SetWindowStyle(7);
  EXPECT_FALSE(std::filesystem::exists(Linux("Favourites/Loop.bas.lnk")));
  link->Save();
  ASSERT_TRUE(std::filesystem::exists(Linux("Favourites/Loop.bas.lnk")));

  // Reads through a new shell and a new link, so the values must come from the file and not from
  // the object that was saved.
  auto back = CreateObject<WshShell>("WScript.Shell")->CreateShortcut(path);
  EXPECT_EQ(back->TargetPath(), "C:\\Quillo\\Data\\Fragments\\Loops\\Loop.bas");
  EXPECT_EQ(back->Arguments(), "/a");
  EXPECT_EQ(back->WorkingDirectory(), "C:\\Quillo");
  EXPECT_EQ(back->Description(), "A loop");
  EXPECT_EQ(back->IconLocation(), "C:\\Quillo\\q.ico,4");
  // The hotkey comes back in a fixed form: ctrl+alt+L was set, and both the case and the order of
  // the modifiers have changed.
  EXPECT_EQ(back->Hotkey(), "Alt+Ctrl+L");
  EXPECT_EQ(back->WindowStyle(), 7);

  // A save failing halfway leaves the old link whole.
  back->SetTargetPath("C:\\Elsewhere.bas");
  // Given no count, this fault stays until ClearFaults. The new target lives on in `back` alone;
  // the link read afterwards still has the old one.
  vb::InjectFault("win.WriteFile", vb::errDiskFull);
  EXPECT_EQ(tests::ErrorOf([&] { back->Save(); }), vb::errDiskFull);
  vb::ClearFaults();
  EXPECT_EQ(shell->CreateShortcut(path)->TargetPath(), "C:\\Quillo\\Data\\Fragments\\Loops\\Loop.bas");
}

TEST_F(ComObjects, ShortcutRefusals) {
  auto shell = CreateObject<WshShell>("WScript.Shell");
  WriteRaw("bad.lnk", "garbage");
  auto bad = vb::TryCall([&] { shell->CreateShortcut(Root("bad.lnk")); }).second;
  // A damaged link is refused when it is opened, not at a later read or save.
  EXPECT_EQ(bad.Number(), 321);
  EXPECT_NE(bad.Description().find(Root("bad.lnk")), std::string::npos);
  EXPECT_EQ(tests::ErrorOf([&] { shell->CreateShortcut(Root("Loop.bas")); }), vb::errInvalidCall);
  // A folder where the link should be is refused; no file, or no folder for it, is a new link.
  std::filesystem::create_directories(Linux("folder.lnk"));
  EXPECT_EQ(tests::ErrorOf([&] { shell->CreateShortcut(Root("folder.lnk")); }), vb::errPathFileAccess);
  EXPECT_EQ(shell->CreateShortcut(Root("no\\such\\folder\\old.lnk"))->TargetPath(), "");
  auto link = shell->CreateShortcut(Root("new.lnk"));
  EXPECT_EQ(link->TargetPath(), "");
  // Refused in turn: a modifier with no key, a key that is not accepted, and a modifier that is
  // not accepted. F12 below needs no modifier.
  for (const char* key : {"Ctrl+", "Ctrl+Home", "Win+K"})
    EXPECT_EQ(tests::ErrorOf([&] { link->SetHotkey(key); }), vb::errInvalidCall) << key;
  EXPECT_EQ(tests::ErrorOf([&] { link->SetIconLocation("a.ico,x"); }), vb::errInvalidCall);
  link->SetHotkey("F12");
  EXPECT_EQ(link->Hotkey(), "F12");
}

TEST_F(ComObjects, BrowserDefaultCharset) {
  // Makes a new browser on each call. It has no document until it navigates, and raises 462 once
  // it has quit.
  auto charset = [] {
    auto ie = CreateObject<InternetExplorer>("InternetExplorer.Application");
    EXPECT_EQ(ie->Document(), nullptr);
    ie->Navigate("about:blank");
    std::string value = ie->Document()->DefaultCharset();
    ie->Quit();
    EXPECT_EQ(tests::ErrorOf([&] { ie->Document(); }), 462);
    return value;
  };
  EXPECT_EQ(charset(), "windows-1252");
  SetBrowserDefaultCharset("utf-8");
  EXPECT_EQ(charset(), "utf-8");
  // The fault names just the start of the ProgID and still applies, so the lambda ends at its
  // first line.
  vb::InjectFault("com.CreateObject", vb::errCantCreateObject, "InternetExplorer");
  EXPECT_EQ(tests::ErrorOf(charset), vb::errCantCreateObject);
}

}  // namespace
}  // namespace com
