#pragma once
// Reading VB statements the way the code window does: procedure headers and ends, continued lines,
// comments, and the member a declaration names.
#include <string>
#include <string_view>

#include "platform/ide/enums.h"

namespace ide {

// A physical line whose text ends in " _" continues on the next one.
bool IsContinued(std::string_view line);
// Blank, or nothing but a comment (' or Rem).
bool IsBlankOrComment(std::string_view line);

struct ProcHeader {
  bool found = false;
  std::string_view name;  // a range of the statement read
  vbext_ProcKind kind = vbext_pk_Proc;
};
// [Public|Private|Friend] [Static] Sub|Function|Property Get|Let|Set name ...; not Declare, not Event.
ProcHeader ParseProcHeader(std::string_view statement);
// End Sub|End Function|End Property, after an optional line number, followed by nothing, ':' or a comment.
bool IsProcEnd(std::string_view line);
// [Public|Private] Type name or Enum name: the first line of a block whose members are no headers.
enum class Block { None, Type, Enum };
Block BlockStart(std::string_view statement);
// The block's End Type or End Enum, followed by nothing, ':' or a comment (as End Sub is).
bool IsBlockEnd(std::string_view statement, Block block);

// The directive a statement that begins with "#" is: #If, #ElseIf, #Else, #End If, or any other.
enum class Directive { If, ElseIf, Else, EndIf, Other };
Directive DirectiveOf(std::string_view statement);

// The member a declaration statement declares (a procedure, a variable, an event, a constant), or "".
std::string DeclaredMember(std::string_view statement);

// True for characters that may appear in an identifier.
bool IsIdentChar(char c);

}  // namespace ide
