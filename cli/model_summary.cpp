/*
 * Turns the add-in's model, held in shared collections such as ProjectProcs and LibraryProcs, into
 * a few lines of counts. ModelSummary reads them and changes nothing: first the project, then the
 * references with what their libraries give, then the code library.
 */
#include "cli/model_summary.h"

#include <vector>

#include "addin/model/project_model.h"
#include "cli/counted.h"
#include "platform/vb/text.h"

namespace cli {

const char* const kNoModelYet =
    "no model yet: the add-in builds it on the IDE watcher's first tick after connecting (tick)";

namespace {

// A collection that is not there counts as 0, so a part the model lacks never stops the summary.
template <class Items>
long long CountOf(const std::shared_ptr<Items>& items) {
  return items ? items->Count() : 0;
}

}  // namespace

std::string ModelSummary() {
  // ProjectProcs stands for the whole model: while it is null the other collections are not looked
  // at.
  if (!ProjectProcs) return std::string(kNoModelYet) + "\n";
  long long constants = 0, members = 0;
  // Enum members sit among the constants and are told apart here: of 5 entries with 2 enum
  // members, 3 count as constants and 2 as members.
  if (ProjectConstants)
    for (const auto& c : *ProjectConstants) ++(c->EnumMember() ? members : constants);
  std::string text = "the project: " + Counted(ProjectProcs->Count(), "public procedure") + ", " +
                     Counted(CountOf(ProjectVariables), "public variable") + ", " +
                     Counted(constants, "constant") + ", " + Counted(CountOf(ProjectEnums), "enum") + " (" +
                     Counted(members, "member") + "), " + Counted(CountOf(ProjectTypes), "type") + ", " +
                     Counted(CountOf(StdModules), "standard module") + "\n";
  std::vector<std::string> names;
  if (ReferencesSeen)
    for (const auto& name : *ReferencesSeen) names.push_back(name);
  text += Counted(static_cast<long long>(names.size()), "reference");
  if (!names.empty()) text += " (" + vb::ToUtf8(vb::Join(names, ", ")) + ")";
  text += ": " + Counted(CountOf(LibraryProcs), "procedure") + ", " + Counted(CountOf(LibraryEnums), "enum") +
          ", " + Counted(CountOf(LibraryClasses), "class", "classes") + "\n";
  text += "the code library: " + Counted(CountOf(LibraryFolderProcs), "procedure") + "\n";
  return text;
}

}  // namespace cli
