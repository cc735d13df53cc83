// The Class Builder at size: a class of 300 properties and 100 methods refilled into its lists and
// created through OK, and a table of 500 columns copied from the host database with its methods.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "addin/builders/frmClass.h"
#include "addin/codegen/globals.h"
#include "addin/codegen/name_checks.h"
#include "addin/codegen/prefix_table.h"
#include "addin/services/frmTip.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "bench/bench_support.h"
#include "platform/com/database_host.h"
#include "platform/com/sqlite_script.h"
#include "platform/ide/fixture.h"
#include "platform/ide/ide.h"
#include "platform/ui/action.h"
#include "platform/ui/scripted_user.h"
#include "platform/win/paths.h"

namespace {

void Prepare() {
  // The static initializer runs once per process, so both benchmarks share these settings and
  // later calls cost nothing.
  static const bool done = [] {
    bench::PrivateRegistry(4);
    modIniVarsQuillo::SetDefaultValues();
    PrefixTable = {PrefixRow{}, PrefixRow{"", "String", "str"}, PrefixRow{"", "Long", "lng"},
                   PrefixRow{"", "Boolean", "bln"}, PrefixRow{"", "Recordset", "rs"}};
    basGlobal::PrefixesCollectionsCreate();
    basGlobal::KeywordsInit();
    TipShownFlags.emplace();
    TipShownFlags->fill(true);
    return true;
  }();
  (void)done;
}

// A new project, and the Class Builder shown over it with a class name typed.
std::shared_ptr<frmClass> Opened(const std::string& className) {
  // Each call replaces the IDE, so the class created by the previous iteration is gone and its
  // name is free again.
  VBInstance =
      ide::MakeVBE({{ide::vbext_ct_StdModule, "basMain", "Option Explicit"}}, {.component = "basMain"});
  auto form = std::make_shared<frmClass>();
  // Modeless, so that Show returns and the benchmark can work the form itself.
  form->Show(ui::vbModeless);
  form->txtClassName->SetText(className);
  return form;
}

void Act(ui::Form& form, ui::DialogAction::Kind kind, const std::string& control,
         const std::string& value = {}) {
  ui::DialogAction action;
  action.kind = kind;
  action.control = control;
  action.value = value;
  ui::Perform(form, action);
}
void Press(ui::Form& form, const std::string& button) {
  Act(form, ui::DialogAction::Click, button);
}

// Only the two list refills and the press of cmdCreate are timed; filling the class and tearing
// down happen while the clock is paused.
void ClassOfThreeHundredProperties(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    state.PauseTiming();
    auto form = Opened("clsBig");
    for (int32_t i = 0; i < 300; ++i) {
      auto property = std::make_shared<clsProperty>();
      property->Name = "Value" + std::to_string(i);
      property->datatype = i % 2 ? "Long" : "String";
      property->AccessibleType = "Public";
      // Added straight to the class, behind the form's back, which is why PropertiesList and
      // MethodsList must run before the lists show anything.
      form->Class->Properties()->Add(property);
    }
    for (int32_t i = 0; i < 100; ++i) {
      auto method = std::make_shared<clsProcedure>();
      method->Name = "Work" + std::to_string(i);
      method->AccessibleType = "Public";
      method->ProcType = "Sub";
      form->Class->Methods()->Add(method);
    }
    state.ResumeTiming();
    form->PropertiesList();
    form->MethodsList();
    Press(*form, "cmdCreate");
    state.PauseTiming();
    // A form still loaded after cmdCreate means the class was not accepted.
    if (form->Loaded()) {
      state.SkipWithError("not created");
      break;
    }
    form.reset();
    VBInstance.reset();
    state.ResumeTiming();
  }
}
// The fixed count also limits the untimed setup, which would otherwise be repeated until enough
// timed work had added up.
BENCHMARK(ClassOfThreeHundredProperties)->Unit(benchmark::kMillisecond)->Iterations(20);

void TableOfFiveHundredColumnsImported(benchmark::State& state) {
  Prepare();
  // ID and "Column 1" to "Column 499" make 500 columns, the odd ones TEXT and the even ones
  // DATETIME. The names contain a blank and so need their quotes.
  std::string sql = "CREATE TABLE Wide(ID INTEGER PRIMARY KEY";
  for (int32_t i = 1; i < 500; ++i)
    sql += ", \"Column " + std::to_string(i) + "\" " + (i % 2 ? "TEXT" : "DATETIME");
  sql += ");";
  const std::string path = win::WindowsPath(bench::PrivateFolder() + "/wide.db");
  com::CreateDatabase(path, sql);
  HostApplication = std::make_shared<com::DatabaseHost>(path, com::acMDB);
  auto user = std::make_shared<ui::ScriptedUser>();
  auto previous = ui::SetUser(user);
  for (auto _ : state) {
    state.PauseTiming();
    auto form = Opened("clsWide");
    Act(*form, ui::DialogAction::Set, "TabMain", "Properties");
    // Scripted before cmdFromTable is pressed, because the answer is needed while that press is
    // still running; each iteration queues its own.
    user->Click("cmdOK");
    state.ResumeTiming();
    Press(*form, "cmdFromTable");
    Press(*form, "cmdCreate");
    state.PauseTiming();
    // The expected 502 is two more than the table's 500 columns. The form is unloaded by now, but
    // the shared pointer keeps its Class readable.
    if (form->Loaded() || form->Class->Properties()->Count() != 502) {
      state.SkipWithError("not imported");
      break;
    }
    form.reset();
    VBInstance.reset();
    state.ResumeTiming();
  }
  // Reached after a break too, so the previous user is put back and the host database released
  // even when an import failed.
  ui::SetUser(previous);
  HostApplication.reset();
}
BENCHMARK(TableOfFiveHundredColumnsImported)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
