#pragma once
// The designer's tests: an IDE built from inline components as the add-in sees it, a person at the
// keyboard, the add-in's resources, and the designer's globals reset after each test.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "addin/designer/modTabOrder.h"
#include "addin/services/globals.h"
#include "platform/ide/fixture.h"
#include "platform/ide/ide.h"
#include "platform/ui/form.h"
#include "platform/ui/user.h"
#include "tests/support/support.h"
#include "tests/support/watching_user.h"

namespace tests {

class DesignerTest : public Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    ui::ResetUi();
    UseAddinResources();
    user = std::make_shared<WatchingUser>();
    ui::SetUser(user);
  }
  void TearDown() override {
    basGlobal::DesignerStateReset();
    ui::ResetUi();
    ui::SetUser(nullptr);
    Sandbox::TearDown();
  }

  // The IDE of these components, its first project active.
  void MakeIde(const std::vector<ide::FixtureModule>& components) {
    vbe = ide::MakeVBE(components);
    VBInstance = vbe;
  }

  std::shared_ptr<WatchingUser> user;
  std::shared_ptr<ide::VBE> vbe;
};

}  // namespace tests
