// Writes a generated project of real shape into a folder, for measuring quillo's whole run beside
// other tools on the same files: write_project FOLDER MEGABYTES [SEED]. Prints the .vbp's path, and
// writes FOLDER/files, the list of its component files, one a line.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/projectgen.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: write_project FOLDER MEGABYTES [SEED]\n");
    return 2;
  }
  const std::string folder = std::filesystem::absolute(argv[1]).string();
  std::filesystem::create_directories(folder);
  const double megabytes = std::atof(argv[2]);
  const uint32_t seed = argc > 3 ? static_cast<uint32_t>(std::atoi(argv[3])) : 11;
  const auto project = projectgen::Generate(projectgen::RealProject(megabytes, seed));
  projectgen::WriteProject(project, folder);
  std::ofstream list(folder + "/files");
  size_t bytes = 0;
  for (size_t i = 1; i < project.files.size(); ++i) {
    list << folder << '/' << project.files[i].name << '\n';
    bytes += project.files[i].bytes.size();
  }
  std::printf("%s/%s (%zu components, %.1f MB)\n", folder.c_str(), project.files.front().name.c_str(),
              project.files.size() - 1, static_cast<double>(bytes) / 1e6);
  return 0;
}
