#include "addin/codegen/header_arguments.h"

#include <algorithm>
#include <cstdint>

#include "addin/model/module_lines.h"
#include "addin/model/source_lines.h"
#include "platform/vb/code_statements.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

HeaderArgumentList HeaderArgumentsFind(std::string_view header) {
  HeaderArgumentList list;
  list.open = header.find('(');
  if (list.open == HeaderArgumentList::npos) return list;
  int32_t depth = 1;
  bool literal = false;
  for (size_t i = list.open + 1; i < header.size(); ++i) {
    const char c = header[i];
    if (c == '"') literal = !literal;
    if (literal) {
      list.hasArguments = true;
      continue;
    }
    if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      list.close = i;
      return list;
    } else if (c == ',' && depth == 1) {
      list.commas.push_back(i);
    }
    if (c != ' ' && c != '_' && c != '\r' && c != '\n') list.hasArguments = true;
  }
  return list;
}

namespace {

constexpr const char* kSource = "HeaderWithArgument";

// One header statement, its physical lines joined by CR LF, with the argument added.
std::string StatementWithArgument(std::string_view statement, const std::string& name,
                                  std::string_view argument, int32_t before, bool eachOnANewLine) {
  // Only the header's own statement is read: not its comment, nor a statement after a colon.
  const std::string_view own = basGlobal::FirstStatement(statement);
  const std::string_view code =
      own.empty() ? std::string_view()
                  : statement.substr(0, static_cast<size_t>(own.data() + own.size() - statement.data()));
  const HeaderArgumentList list = HeaderArgumentsFind(code);
  if (list.open == HeaderArgumentList::npos || list.close == HeaderArgumentList::npos)
    vb::Raise(vb::errInvalidCall, kSource, "The header of " + name + " has no argument list");
  const size_t lineBreak = code.find("\r\n");
  const bool continued = lineBreak != std::string_view::npos;
  // A new continuation line is indented as the header's first continuation line is.
  std::string_view indent;
  if (continued) {
    const std::string_view second = code.substr(lineBreak + 2);
    indent = second.substr(0, std::min(second.find_first_not_of(" \t"), second.size()));
  }
  size_t at = 0;
  std::string inserted;
  if (before <= 0) {
    if (!list.hasArguments) {
      at = list.open + 1;
      inserted = argument;
    } else {
      at = list.close;
      inserted =
          (continued && eachOnANewLine ? ", _\r\n" + std::string(indent) : ", ") + std::string(argument);
    }
  } else {
    if (!list.hasArguments || static_cast<size_t>(before) > list.commas.size() + 1)
      vb::Raise(vb::errSubscript, kSource,
                "The header of " + name + " has no argument " + std::to_string(before));
    at = before == 1 ? list.open + 1 : list.commas[static_cast<size_t>(before) - 2] + 1;
    while (at < code.size() && (code[at] == ' ' || code[at] == '\t')) ++at;
    if (code.substr(at).starts_with("_\r\n")) {
      // The argument it goes before starts a continuation line: so does the new one.
      ++at;
      inserted = "\r\n" + std::string(indent) + std::string(argument) + ", _";
    } else {
      inserted = std::string(argument) + ", ";
    }
  }
  std::string result;
  result.reserve(statement.size() + inserted.size());
  result.append(statement.substr(0, at)).append(inserted).append(statement.substr(at));
  return result;
}

}  // namespace

std::string HeaderWithArgument(std::string_view header, std::string_view argument, int32_t before,
                               bool eachOnANewLine) {
  const module_lines::Lines lines{std::string(header)};
  std::string result;
  result.reserve(header.size() + 2 * (argument.size() + 8));
  bool found = false;
  for (int32_t n = lines.FirstLine(); n <= lines.LastLine(); n = lines.Last(n) + 1) {
    if (n > lines.FirstLine()) result += "\r\n";
    // The statement's lines stand one after the other in the reading's text.
    const std::string_view last = lines.Text(lines.Last(n));
    const char* const begin = lines.Text(n).data();
    const std::string_view statement(begin, static_cast<size_t>(last.data() + last.size() - begin));
    if (lines.KindOf(n) != module_lines::Kind::ProcHeader) {
      result += statement;
      continue;
    }
    found = true;
    result += StatementWithArgument(statement, std::string(vb::HeaderOf(lines.Statement(n)).name), argument,
                                    before, eachOnANewLine);
  }
  if (!found) vb::Raise(vb::errInvalidCall, kSource, "The text holds no procedure header");
  return result;
}

std::string ArgumentOrderRefusal(const std::vector<ArgumentShape>& arguments) {
  const ArgumentShape* optional = nullptr;
  const ArgumentShape* paramArray = nullptr;
  for (const auto& argument : arguments) {
    if (paramArray)
      return argument.name + " follows the ParamArray argument " + paramArray->name +
             ": VB takes no argument after a ParamArray.";
    if (argument.paramArray && optional)
      return argument.name + " is a ParamArray argument and " + optional->name +
             " is Optional: VB refuses the two in one procedure.";
    if (argument.optional && !optional) optional = &argument;
    if (argument.paramArray) paramArray = &argument;
    if (!argument.optional && !argument.paramArray && optional)
      return argument.name + " follows the Optional argument " + optional->name +
             ": VB refuses it unless it is Optional too.";
  }
  return {};
}

std::vector<basGlobal::NameSource> ArgumentNameSources(basGlobal::NameSource arguments,
                                                       const std::string& procedure, bool givesValue) {
  std::vector<basGlobal::NameSource> sources = {std::move(arguments)};
  if (givesValue && !procedure.empty())
    sources.push_back([procedure](std::string_view name) { return vb::TextEquals(name, procedure); });
  return sources;
}
