// Line numbers added to and taken from every line of a module of 50k and 200k lines whose
// procedures hold a statement of each skip word, labels (one with a statement), continued statements
// (one going on in a line of digits), #If blocks and comments, after a Type whose member is named sUB;
// and the line reader alone over the same modules, which must grow with the lines and no faster.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "addin/fragments/modNumbering.h"
#include "addin/model/module_lines.h"
#include "addin/services/globals.h"
#include "cli/process_memory.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/fixture.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"

namespace {

// The heap as the quillo program has it: a command's module-sized blocks come from the heap.
[[maybe_unused]] const bool kHeapAsTheProgramHasIt = (cli::TuneHeap(), true);

// About `lines` lines: a few declarations, then procedures of 34 lines each.
std::string Module(int32_t lines) {
  std::string code =
      "Option Explicit\r\n\r\nPrivate mlngTotal As Long\r\nPrivate Enum eSize\r\n    esSmall = 1\r\nEnd "
      "Enum\r\nPrivate Type tKeys\r\n    sUB As Long\r\nEnd Type\r\n";
  int32_t written = 9;
  for (int32_t n = 1; written < lines; ++n) {
    const std::string i = std::to_string(n);
    const std::string proc =
        "\r\n' Proc" + i + " counts what it is given.\r\nPrivate Function Proc" + i +
        "(ByVal lngValue As Long, _\r\n    ByVal strText As String) As Long\r\n"
        "    Dim i As Long\r\n    Const cMax As Long = 10\r\n    Static lngCalls As Long\r\n"
        "    On Error GoTo HandleError\r\n    With Screen\r\n        .Tag = strText\r\n    End With\r\n"
        "    For i = 1 To cMax\r\n        If i > lngValue Then\r\n            Exit For\r\n"
        "        ElseIf i = 2 Then\r\n            GoSub Twice\r\n        Else\r\n"
        "            DoEvents\r\n        End If\r\n    Next i\r\n    While i > 0: i = i - 1\r\n    Wend\r\n"
        "    Debug.Print \"Proc" +
        i +
        "\", i, _\r\n        strText ' both\r\n"
        "    Proc" +
        i +
        " = i\r\n    Exit Function\r\nTwice:\r\n    i = i * 2\r\n    Return\r\n"
        "HandleError:\r\n    Resume Next\r\n#If DEBUG_MODE Then\r\n    i = Array(1, _\r\n2)(0)\r\n#End If\r\n"
        "Again: i = i + 1\r\nEnd Function\r\n";
    written += static_cast<int32_t>(std::count(proc.begin(), proc.end(), '\n'));
    code += proc;
  }
  return code;
}

int32_t Open(const std::string& code) {
  VBInstance = ide::MakeVBE({{ide::vbext_ct_StdModule, "modBig", code}}, {.component = "modBig"});
  auto module = VBInstance->ActiveVBProject()->VBComponents()->Item("modBig")->CodeModule();
  const int32_t count = module->CountOfLines();
  VBInstance->ActiveCodePane()->SetSelection(1, 1, count, 1);
  return count;
}

void Number(benchmark::State& state) {
  const std::string code = Module(static_cast<int32_t>(state.range(0)));
  int32_t lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    lines = Open(code);
    state.ResumeTiming();
    int32_t base = 0;
    modNumbering::ReplaceLines(base);
  }
  state.counters["lines"] = lines;
  VBInstance.reset();
}

void Unnumber(benchmark::State& state) {
  const std::string code = Module(static_cast<int32_t>(state.range(0)));
  int32_t lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    lines = Open(code);
    int32_t base = 0;
    modNumbering::ReplaceLines(base);
    state.ResumeTiming();
    modNumbering::UnReplaceLines();
  }
  state.counters["lines"] = lines;
  VBInstance.reset();
}

void Read(benchmark::State& state) {
  const std::string code = Module(static_cast<int32_t>(state.range(0)));
  int32_t lines = 0;
  for (auto _ : state) {
    const module_lines::Lines read(code);
    lines = read.Count();
    benchmark::DoNotOptimize(read.DeclarationSlot());
  }
  state.counters["lines"] = lines;
}

}  // namespace

BENCHMARK(Read)->Arg(50'000)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK(Number)->Arg(50'000)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK(Unnumber)->Arg(50'000)->Arg(200'000)->Unit(benchmark::kMillisecond);
