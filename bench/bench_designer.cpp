// The form-designer tools on a large form: one control with its attached label created, placed and
// the form grown, as the Control Builder's OK does, on a form that already holds hundreds of controls;
// the tab-order window's top-to-bottom list and its Apply.
#include <benchmark/benchmark.h>

#include <string>

#include "addin/designer/clsLathwell.h"
#include "addin/designer/docTabOrder.h"
#include "addin/services/globals.h"
#include "addin/services/tool_windows.h"
#include "platform/ide/fixture.h"
#include "platform/ide/ide.h"
#include "platform/ui/form.h"
#include "platform/win/resources.h"

namespace {

// A form of `count` text boxes, ten to a row, every tenth row inside a frame.
std::string LargeForm(int32_t count) {
  std::string block =
      "Begin VB.Form frmLarge \n"
      "   Caption         =   \"Large\"\n"
      "   ClientHeight    =   3195\n"
      "   ClientLeft      =   60\n"
      "   ClientTop       =   345\n"
      "   ClientWidth     =   4680\n"
      "   ScaleHeight     =   3195\n"
      "   ScaleWidth      =   4680\n";
  auto box = [](int32_t n, int32_t depth) {
    std::string indent(static_cast<size_t>(depth) * 3, ' ');
    return indent + "Begin VB.TextBox txtField" + std::to_string(n) + " \n" + indent +
           "   Height          =   372\n" + indent +
           "   Left            =   " + std::to_string(120 + (n % 10) * 1100) + "\n" + indent +
           "   TabIndex        =   " + std::to_string(n) + "\n" + indent +
           "   Top             =   " + std::to_string(120 + (n / 10) * 500) + "\n" + indent +
           "   Width           =   972\n" + indent + "End\n";
  };
  for (int32_t n = 0; n < count; ++n) {
    if (n % 100 == 0) {
      block += "   Begin VB.Frame fraGroup" + std::to_string(n) +
               " \n      Height          =   1860\n      Left"
               "            =   12000\n      Top             =   " +
               std::to_string(120 + n * 50) + "\n      Width           =   1860\n";
      block += box(n, 2);
      block += "   End\n";
    } else {
      block += box(n, 1);
    }
  }
  return block + "End\n";
}

void ControlWithLabelOnALargeForm(benchmark::State& state) {
  auto vbe = ide::MakeVBE({{ide::vbext_ct_VBForm, "frmLarge", "Option Explicit",
                            LargeForm(static_cast<int32_t>(state.range(0)))}});
  VBInstance = vbe;
  clsLathwell engine;
  auto designer = vbe->ActiveVBProject()->VBComponents()->Item("frmLarge")->Designer();
  for (auto _ : state) {
    int32_t error = 0, position = alpLeft;
    engine.Create("frmLarge", "frmLarge", error);
    auto made = engine.CreateControl("City", ctTextBox, 1200, 120, 972, 372, "", "", "&City", position, "txt",
                                     2, error);
    state.PauseTiming();
    designer->ContainedVBControls()->Remove(designer->VBControls()->Item("lblCity"));
    designer->ContainedVBControls()->Remove(made.control);
    state.ResumeTiming();
  }
  VBInstance = nullptr;
}
BENCHMARK(ControlWithLabelOnALargeForm)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// A form of `count` controls in scattered collection order, the last hundred an option-button array,
// rows of ten sharing their Top.
std::string TabOrderForm(int32_t count) {
  std::string block = "Begin VB.Form frmLarge \n";
  for (int32_t n = 0; n < count; ++n) {
    int32_t place = (n * 37) % count;
    bool element = n >= count - 100;
    block += std::string("   Begin VB.") +
             (element ? "OptionButton optChoice" : "TextBox txtField" + std::to_string(n)) + " \n";
    if (element) block += "      Index           =   " + std::to_string(n - (count - 100)) + "\n";
    block += "      Left            =   " + std::to_string(120 + (place % 10) * 1100) + "\n";
    block += "      TabIndex        =   " + std::to_string(n) + "\n";
    block += "      Top             =   " + std::to_string(120 + (place / 10) * 400) + "\n   End\n";
  }
  return block + "End\n";
}

// The tab-order document listing the generated form, as the window's first refresh leaves it.
struct TabOrderOnLargeForm {
  std::shared_ptr<ide::VBE> vbe;
  std::shared_ptr<docTabOrder> doc = std::make_shared<docTabOrder>();
  explicit TabOrderOnLargeForm(int32_t count) {
    win::SetResourceFolder(std::string(QUILLO_SOURCE) + "/addin/resources");
    vbe = ide::MakeVBE({{ide::vbext_ct_VBForm, "frmLarge", "", TabOrderForm(count)}});
    VBInstance = TabOrderVBInstance = vbe;
    vbe->SelectComponent(vbe->ActiveVBProject()->VBComponents()->Item("frmLarge"));
    ui::Load(*doc);
    doc->RefreshList(docTabOrder::kByTabIndex);
  }
  ~TabOrderOnLargeForm() {
    ui::Unload(*doc);
    VBInstance = TabOrderVBInstance = nullptr;
  }
};

void TabOrderTopToBottom(benchmark::State& state) {
  TabOrderOnLargeForm on(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) on.doc->RefreshList(docTabOrder::kTopToBottom);
}
BENCHMARK(TabOrderTopToBottom)->Arg(10)->Arg(500)->Unit(benchmark::kMillisecond);

void TabOrderApply(benchmark::State& state) {
  TabOrderOnLargeForm on(static_cast<int32_t>(state.range(0)));
  on.doc->RefreshList(docTabOrder::kTopToBottom);
  for (auto _ : state) on.doc->cmdApply_Click();
}
BENCHMARK(TabOrderApply)->Arg(10)->Arg(500)->Unit(benchmark::kMillisecond);

// Each Apply writes an order the form does not have yet: top to bottom, then left to right, in turn.
void TabOrderApplyNewOrder(benchmark::State& state) {
  TabOrderOnLargeForm on(static_cast<int32_t>(state.range(0)));
  bool topToBottom = true;
  for (auto _ : state) {
    state.PauseTiming();
    on.doc->RefreshList(topToBottom ? docTabOrder::kTopToBottom : docTabOrder::kLeftToRight);
    topToBottom = !topToBottom;
    state.ResumeTiming();
    on.doc->cmdApply_Click();
  }
}
BENCHMARK(TabOrderApplyNewOrder)->Arg(10)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
