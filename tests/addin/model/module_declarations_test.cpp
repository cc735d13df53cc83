// What a module declares at module level, read once: kind, name, scope, type, block, WithEvents.
#include "addin/model/module_declarations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin/services/globals.h"
#include "platform/ide/code_module.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/fixture.h"
#include "platform/ide/ide.h"
#include "platform/ide/project.h"

namespace {

// One class module holds each shape of module-level declaration, and the list read from it is
// compared whole, so a missing, extra or reordered entry fails. The procedure at the end is there
// to show that its locals stay out.
TEST(ModuleDeclarations, EveryDeclarationWithItsScopeTypeAndBlock) {
  VBInstance = ide::MakeVBE({{ide::vbext_ct_ClassModule, "clsOrder",
                              "Option Explicit\r\n"
                              "Public Event Changed(ByVal Old As Long)\r\n"
                              "Private WithEvents mCustomer As clsCustomer, mlngCount As Long\r\n"
                              "Public Total As Currency: Dim mblnDirty\r\n"
                              "Const MAX_LINES = 10, MIN_LINES As Long = 1\r\n"
                              "Private Enum Phase\r\n"
                              "    phNew = 1\r\n"
                              "#If DEBUG Then\r\n"
                              "    phTest\r\n"
                              "#End If\r\n"
                              "End Enum\r\n"
                              "Enum Shade\r\n"
                              "    shLight\r\n"
                              "End Enum\r\n"
                              "Private Type Line\r\n"
                              "    Code As String * 8\r\n"
                              "End Type\r\n"
                              "Private Declare Function GetTickCount Lib \"kernel32\" () As Long\r\n"
                              "\r\n"
                              "Public Sub Go()\r\n"
                              "    Dim x As Long\r\n"
                              "End Sub"}});
  const auto module = VBInstance->ActiveVBProject()->VBComponents()->Item("clsOrder")->CodeModule();
  std::vector<std::string> read;
  // An entry prints as kind, name, scope in brackets and type, so two blanks after the bracket
  // mean an empty type. Kind is printed as its number: reordering the enum changes the expected
  // texts.
  for (const basGlobal::ModuleDeclaration& item : basGlobal::ModuleDeclarations(module))
    read.push_back(std::to_string(static_cast<int>(item.kind)) + " " + item.name + " [" + item.scope + "] " +
                   item.type + (item.block.empty() ? "" : " in " + item.block) +
                   (item.withEvents ? " WithEvents" : "") + (item.IsPrivate() ? " private" : " public"));
  // A scope word holds for the whole comma list, so mlngCount is Private too, while WithEvents
  // stays with mCustomer alone. Without a scope word a Const is private and an Enum public.
  // Members take the scope of their block, and phTest is listed although it stands inside an #If.
  EXPECT_EQ(read, (std::vector<std::string>{
                      "7 Changed [Public]  public",
                      "0 mCustomer [Private] clsCustomer WithEvents private",
                      "0 mlngCount [Private] Long private",
                      "0 Total [Public] Currency public",
                      "0 mblnDirty [Dim] Variant private",
                      "1 MAX_LINES [] Variant private",
                      "1 MIN_LINES [] Long private",
                      "2 Phase [Private]  private",
                      "3 phNew [Private]  in Phase private",
                      "3 phTest [Private]  in Phase private",
                      "2 Shade []  public",
                      "3 shLight []  in Shade public",
                      "4 Line [Private]  private",
                      "5 Code [Private]  in Line private",
                      "6 GetTickCount [Private]  private",
                  }));
  const basGlobal::ModuleDeclarations declared(module);
  using Kind = basGlobal::ModuleDeclaration::Kind;
  // Find needs the kind as well as the name, and ignores case.
  EXPECT_NE(declared.Find(Kind::Event, "changed"), nullptr);
  EXPECT_EQ(declared.Find(Kind::Variable, "x"), nullptr);  // a procedure's local
  // A null module gives an empty list instead of an error.
  const basGlobal::ModuleDeclarations none(nullptr);
  EXPECT_EQ(none.begin(), none.end());
  // VBInstance is global and this test has no fixture to clear it, so the emulated IDE is released
  // here for the tests that follow.
  VBInstance.reset();
}

}  // namespace
