// The Code Explorer's HTML export: the code of the selected module or item made a coloured page in
// the temporary folder, which the shell then opens.
#include <optional>
#include <string>

#include "addin/model/Ky_ProcDef.h"
#include "addin/services/clsFile.h"
#include "addin/services/file_utilities.h"
#include "addin/services/modCodeFolders.h"
#include "addin/services/object_ref.h"
#include "addin/toolwindows/docCodeExplorer.h"
#include "addin/toolwindows/mVB2HTML.h"
#include "platform/com/internet_explorer.h"
#include "platform/ide/code_module.h"
#include "platform/ide/component.h"
#include "platform/ide/project.h"
#include "platform/ui/screen.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/shell.h"
#include "platform/win/wholefile.h"

namespace {

// Built-in page, used when no template file gives any text. ViewHTML fills the bracketed marks; a
// template file may also use [modulename] and [procedurename], which this one leaves out.
constexpr const char* kTemplate =
    "<html><head><META HTTP-EQUIV='Content-Type' CONTENT='text/html; charset=[charset]'><style>body "
    "{font-family:'Courier "
    "New';font-size:'10pt';}</style><title>[title]</title></head><body>[code]</body></html>";
constexpr const char* kTemplateFile = "vb2htmltemplate.htm";
constexpr const char* kPageFile = "vb2html.htm";
constexpr const char* kWindows1252 = "windows-1252";
constexpr int32_t SW_SHOWNORMAL = 1;

// The page is written in the encoding it declares, so only the code's own and UTF-8 are declared.
bool IsUtf8(const std::string& charset) {
  return vb::TextEquals(charset, "utf-8");
}

}  // namespace

// Takes the code by the node's tag: one procedure or the declarations for an item, the whole
// module for a module. Projects and folders, like no selection at all, end without a page.
void docCodeExplorer::Convert2HTML() {
  vb::Handler h("docCodeExplorer.Convert2HTML");
  h.Trap([&] {
    auto node = tvProject->SelectedItem();
    if (!node) return;
    std::string itemText, code;
    ide::ComponentRef component;
    if (node->Tag() == "CodeItem") {
      itemText = node->Text();
      // An item's own key names the item, so the component is looked up by the key of its parent,
      // the module node.
      component = VBComponentGet(ObjRef(node->Parent())->Key());
      code = ProcedureCode(node);
    } else if (node->Tag() == "CodeModule") {
      component = VBComponentGet(node->Key());
      const auto& module = *ObjRef(ObjRef(component)->CodeModule());
      code = module.Lines(1, module.CountOfLines());
    } else {
      return;
    }
    ViewHTML(mVB2HTML::VB2HTML(code), ObjRef(component)->Name(), itemText);
  });
}

// Returns the code behind an item node, or an empty string when the key has fewer than three
// parts. The third part of the key tells what to fetch: the declarations, a property procedure of
// one kind, or a plain procedure.
std::string docCodeExplorer::ProcedureCode(const NodeRef& node) {
  std::string code;
  ui::Screen::SetMousePointer(ui::vbHourglass);
  vb::Handler h("docCodeExplorer.ProcedureCode");
  h.Trap([&] {
    auto component = ObjRef(VBComponentGet(ObjRef(node->Parent())->Key()));
    const std::string& text = node->Text();
    // The text up to the first blank: "Total (Property Get)" gives "Total", and a text without a
    // blank is taken whole.
    const std::string name = text.substr(0, text.find(' '));
    const auto parts = vb::Split(node->Key(), "..");
    if (parts.size() < 3) return;
    // "Total (Property Get)" splits into "Total", "(Property" and "Get)", so the last two are
    // joined again below to tell the kind.
    const auto words = vb::Split(parts[2], " ");
    auto module = ObjRef(component->CodeModule());
    if (!words.empty() && words.front() == "(Declaration)") {
      code = module->Lines(1, module->CountOfDeclarationLines());
      return;
    }
    // Get, Let and Set of one property share a name, so the kind is needed to find the right one;
    // a Sub or Function has no suffix and keeps this default.
    int32_t kind = ide::vbext_pk_Proc;
    if (words.size() >= 3) {
      const std::string suffix = words[1] + " " + words[2];
      if (suffix == "(Property Get)")
        kind = ide::vbext_pk_Get;
      else if (suffix == "(Property Let)")
        kind = ide::vbext_pk_Let;
      else if (suffix == "(Property Set)")
        kind = ide::vbext_pk_Set;
    }
    Ky_ProcDef procedure;
    procedure.init(ObjRef(component->Project())->Name(), module, name, kind);
    code = procedure.ProcCode();
  });
  // Stands after the trapped block, whose early returns leave just the lambda, so the hourglass
  // goes on those paths too.
  ui::Screen::SetMousePointer(ui::vbDefault);
  return code;
}

// Fills the template, writes the page and has the shell open it. The html is inserted as it
// stands, while the names are escaped here.
void docCodeExplorer::ViewHTML(const std::string& html, const std::string& moduleName,
                               const std::string& procedureName) {
  vb::Handler h("docCodeExplorer.ViewHTML");
  h.Trap([&] {
    std::string page;
    const std::string templatePath =
        modCodeFolders::AddBackslash(modCodeFolders::AppFolder()) + kTemplateFile;
    if (basGlobal::FileExists(templatePath)) {
      clsFile file;
      file.SetSilent(true);  // an unreadable template is as good as none
      file.SetFullName(templatePath);
      page = file.Contents();
    }
    // Covers a missing template, an unreadable one and an empty one alike.
    if (page.empty()) page = kTemplate;
    std::string charset = DefaultCharsetGet();
    // An empty charset, left when the browser could not be asked, also ends up as windows-1252.
    if (!IsUtf8(charset)) charset = kWindows1252;
    page = vb::Replace(page, "[modulename]", mVB2HTML::HtmlText(moduleName));
    page = vb::Replace(page, "[procedurename]", mVB2HTML::HtmlText(procedureName));
    // An empty procedure name means a whole module is shown, and the module's name becomes the
    // title.
    page =
        vb::Replace(page, "[title]", mVB2HTML::HtmlText(procedureName.empty() ? moduleName : procedureName));
    page = vb::Replace(page, "[charset]", charset);
    // Comes last, so marks such as [title] occurring in the exported code are not replaced.
    page = vb::Replace(page, "[code]", html);
    // Converted once everything is in place, so template, names and code all end up in the
    // declared encoding.
    if (IsUtf8(charset)) page = vb::ToUtf8(page);
    // A fixed name in a shared folder: a link planted there is replaced, never written through.
    const std::string path = basGlobal::TempPathGet() + kPageFile;
    win::ReplaceWholeFile(path, page);
    win::ShellExecuteA(0, "open", path, std::nullopt, std::nullopt, SW_SHOWNORMAL);
  });
}

// Asks Internet Explorer for its default charset, for which a document must be loaded first, hence
// the blank page. Any failure is swallowed and leaves the string empty if the charset was not yet
// read.
std::string docCodeExplorer::DefaultCharsetGet() {
  std::string charset;
  vb::TryCall([&] {
    auto browser = com::CreateObject<com::InternetExplorer>("InternetExplorer.Application");
    browser->Navigate("about:blank");
    charset = ObjRef(browser->Document())->DefaultCharset();
    browser->Quit();
  });
  return charset;
}
