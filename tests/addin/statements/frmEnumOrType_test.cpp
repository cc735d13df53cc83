// The Enum and Type dialog as a person uses it: the accessibility a module allows, and the member box
// with its type list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin/statements/frmEnumOrType.h"
#include "tests/addin/statements/statements_fixture.h"

namespace statements_test {
namespace {

struct Access {
  std::string module;
  bool publicOn = false, defaultOn = false, privateChosen = false;
  bool operator==(const Access&) const = default;
};

void PrintTo(const Access& a, std::ostream* os) {
  *os << a.module << " public=" << a.publicOn << " default=" << a.defaultOn << " private=" << a.privateChosen;
}

TEST_F(StatementsTest, ATypeOutsideAStandardModuleCanOnlyBePrivate) {
  auto customer = Component("clsCustomer")->CodeModule();
  const std::string before = customer->Lines(1, customer->CountOfLines());
  vbe->SelectComponent(Component("clsCustomer"));
  customer->CodePane()->Show();
  customer->CodePane()->SetSelection(9, 1, 9, 1);  // the blank line above the class's event
  std::vector<Access> seen;
  user->watch = [&](ui::Form& dialog) {
    auto& form = dynamic_cast<frmEnumOrType&>(dialog);
    seen.push_back({form.cboModule->Text(), form.optAccessibility(1).Enabled(),
                    form.optAccessibility(0).Enabled(), form.optAccessibility(2).Value()});
  };
  user->Set("cboModule", "modMain").Set("cboModule", "clsCustomer").Set("txtName", "Box").Click("cmdOk");
  Click({"&Quillo", "&Variable", "New &User-Defined Data Type..."});
  EXPECT_EQ(seen, (std::vector<Access>{{"clsCustomer", false, false, true},
                                       {"modMain", true, true, true},
                                       {"clsCustomer", false, false, true},
                                       {"clsCustomer", false, false, true}}));
  EXPECT_EQ(customer->Lines(1, customer->CountOfLines()),
            vb::Replace(before, "Private mdtmCreated As Date\r\n\r\n",
                        "Private mdtmCreated As Date\r\n\r\nPrivate Type Box\r\n    \r\nEnd Type\r\n\r\n"));
  // An enum may be public in a class.
  seen.clear();
  user->Click("cmdCancel");
  Click({"&Quillo", "&Constant", "New &Enum..."});
  EXPECT_EQ(seen, (std::vector<Access>{{"clsCustomer", true, true, false}}));
}

TEST_F(StatementsTest, AsAndABlankInTheMembersPopTheTypeListAndEnterStartsANewMember) {
  Reset({7, 1, 7, 1});
  std::vector<bool> listShown;
  user->watch = [&](ui::Form& dialog) {
    listShown.push_back(dynamic_cast<frmEnumOrType&>(dialog).lstVars->Visible());
  };
  // A blank elsewhere pops nothing; " as" in any case does. Enter takes the type from the list, and in
  // the box starts a new line; Esc closes the list and leaves the box as typed.
  user->Set("txtName", "Pair")
      .Set("txtItems", "First")
      .Keys(" as")
      .Keys(" ")
      .Set("lstVars", "Long")
      .Keys("~");
  user->Keys("~Second As").Keys(" ").Keys("{ESC}").Keys("Date").Click("cmdOk");
  Click({"&Quillo", "&Variable", "New &User-Defined Data Type..."});
  EXPECT_EQ(listShown,
            (std::vector<bool>{false, false, false, false, true, true, false, false, true, false, false}));
  // One blank line apart from the End Enum above and the Type below.
  EXPECT_EQ(Text(),
            Expected({{7, 1, {"", "Type Pair", "    First as Long", "    Second As Date", "End Type", ""}}}));
  EXPECT_EQ(user->Pending(), 0u);
}

}  // namespace
}  // namespace statements_test
