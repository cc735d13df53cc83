#pragma once
// Synthetic VB6 projects for benchmarks: modules, classes and forms with realistic declarations,
// comments and procedures, of any size. The same ProjectSpec always gives the same project.
#include <cstdint>
#include <string>
#include <vector>

namespace projectgen {

struct ProjectSpec {
  int32_t lines = 10'000;  // code lines over all components, roughly
  int32_t modules = 10;    // components; about one in five is a class and one in ten a form
  uint32_t seed = 1;
  // Lines and forms as wide as those of real projects: about 50 bytes a line, forms of 40 controls.
  bool wide = false;
  // Forms as real projects hold them (with `wide`): one component in three, frames inside frames,
  // labels, text boxes, lists, grids and menus, fonts and column headers, the ActiveX libraries they
  // come from, and an event procedure for many of their controls.
  bool realForms = false;
};

struct GeneratedFile {
  std::string name;   // file name: "mod0001.bas"
  std::string bytes;  // as the IDE writes it, CR LF lines
};

struct GeneratedProject {
  std::string name;                  // "Synthetic"
  std::vector<GeneratedFile> files;  // the .vbp first
};

GeneratedProject Generate(const ProjectSpec& spec);

// A project shaped as a real one of about `megabytes` on disk: 27 components a megabyte, a third of
// them real forms, wide code.
ProjectSpec RealProject(double megabytes, uint32_t seed = 11);

// About `lines` lines of module code (no header, no attributes), CR LF separated.
std::string ModuleCode(int32_t lines, uint32_t seed, bool wide = false);

// The header line (from 1) of the first Sub or Public Function from the middle of the code on.
int32_t MiddleProcedureLine(const std::string& code);

// Writes the files into a folder of the Linux file system, which must exist.
void WriteProject(const GeneratedProject& project, const std::string& linuxFolder);

// A new empty folder of its own under the temporary folder; the caller removes it.
std::string NewTemporaryFolder();

}  // namespace projectgen
