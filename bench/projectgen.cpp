/*
 * Generates a synthetic Visual Basic 6 project from a seed, as input for benchmarks, and can write
 * it to a folder. Generate shares the line count out over the modules, gets each module's code
 * from Writer, puts a form, class or module header before it and lists the file in the .vbp text.
 * For real forms, FormWriter builds the designer block first, noting the events of the controls it
 * places, and then writes handlers for some of them ahead of the module's code. Random generators
 * are seeded per module, so an added draw shifts what follows in that module only.
 */
#include "bench/projectgen.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace projectgen {

namespace {

// Makes the code of one module. Line() both appends and counts, and Code() stops by that count, so
// a text passed to Line() must be one physical line without its line break.
class Writer {
 public:
  Writer(uint32_t seed, bool wide) : rng_(seed), seed_(seed), wide_(wide) {}

  // Both ends are included: Pick(0, 2) == 0 holds about one time in three.
  int32_t Pick(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng_); }
  void Line(std::string text) {
    out_ += text;
    out_ += "\r\n";
    ++lines_;
  }
  int32_t Lines() const { return lines_; }
  // Moves the text out, so it is the last call on a writer.
  std::string Take() { return std::move(out_); }

  // n counts declarations, not lines: after three opening lines each one takes one to four. For i
  // = 3 and seed 7 the shared counter is g7_3Count in a wide project and g3Count in a narrow one.
  void Declarations(int32_t n) {
    // Public names unique to the module in a wide project, as in a project that compiles.
    const std::string own = wide_ ? std::to_string(seed_) + "_" : std::string();
    Line("Option Explicit");
    Line("");
    Line("' Declarations of this module: constants, state and the API it calls.");
    for (int32_t i = 0; i < n; ++i) {
      switch (Pick(0, 5)) {
        case 0:
          Line("Private Const mcMax" + std::to_string(i) + " As Long = " + std::to_string(Pick(1, 9999)));
          break;
        case 1: Line("Private mstrName" + std::to_string(i) + " As String"); break;
        case 2: Line("Public g" + own + std::to_string(i) + "Count As Long ' shared with the forms"); break;
        case 3:
          Line("Private Declare Function GetTickCount" + std::to_string(i) +
               " Lib \"kernel32\" Alias \"GetTickCount\" () As Long");
          break;
        case 4:
          Line("Private Type tRecord" + std::to_string(i));
          Line("    Key As String");
          Line("    Value As Variant");
          Line("End Type");
          break;
        default:
          Line("Public Enum eKind" + own + std::to_string(i));
          Line("    ek" + own + std::to_string(i) + "None = 0");
          Line("    ek" + own + std::to_string(i) + "Some = 1");
          Line("End Enum");
          break;
      }
    }
  }

  void Procedure(int32_t index, int32_t bodyLines) {
    // Real projects name their procedures apart; the narrow project repeats names between modules.
    std::string name =
        wide_ ? "Proc" + std::to_string(seed_) + "_" + std::to_string(index) : "Proc" + std::to_string(index);
    Line("");
    if (Pick(0, 2) == 0) Line("' " + name + ": does its part of the work and reports errors.");
    int32_t kind = Pick(0, 5);
    // Holds the closing line that fits the header chosen below; the Exit statement near the end of
    // the procedure is derived from it too.
    std::string end = "End Sub";
    if (kind == 0) {
      // The header is continued on a second line, so a reader has to join the two to see the whole
      // parameter list.
      Line("Public Function " + name + "(ByVal lngValue As Long, _");
      Line("                Optional ByVal strText As String = \"\") As Long");
      end = "End Function";
    } else if (kind == 1) {
      Line("Public Property Get " + name + "() As String");
      end = "End Property";
    } else if (kind == 2) {
      Line("Private Function " + name + "(rcolItems As Collection) As Boolean");
      end = "End Function";
    } else {
      Line("Private Sub " + name + "(ByRef strValue As String)");
    }
    Line("    On Error GoTo ErrHandler");
    Line("    Dim i As Long, strTemp As String");
    int32_t written = 0;
    // bodyLines is a lower bound, since a statement block is written whole. A narrow body that
    // stands one line short can still get the five-line If block and end four lines over.
    while (written < bodyLines) {
      // A wide project draws from cases 3 to 9, where 7, 8 and 9 all reach the With block, so that
      // block comes up about three times in seven. A narrow one draws evenly from cases 0 to 4.
      switch (wide_ ? Pick(3, 9) : Pick(0, 4)) {
        case 0:
          Line("    For i = 1 To " + std::to_string(Pick(2, 100)));
          Line("        strTemp = strTemp & CStr(i) ' build it up");
          Line("    Next i");
          written += 3;
          break;
        case 1:
          Line("    If Len(strTemp) > " + std::to_string(Pick(0, 80)) + " Then");
          Line("        strTemp = Left$(strTemp, 10)");
          Line("    Else");
          // The words End Sub stand inside a string literal here and do not close the procedure.
          Line("        strTemp = strTemp & \"End Sub\"");
          Line("    End If");
          written += 5;
          break;
        case 2:
          Line("    Select Case i");
          Line("        Case 1: strTemp = \"one\"");
          Line("        Case Else: strTemp = \"many\"");
          Line("    End Select");
          written += 4;
          break;
        case 3:
          Line("    Debug.Print \"" + name + "\", i, _");
          Line("        strTemp");
          // written counts physical lines, so one statement continued over two lines adds 2.
          written += 2;
          break;
        case 4:
          Line("    ' a comment that explains the next step");
          Line("    strTemp = Trim$(strTemp)");
          written += 2;
          break;
        case 5:
          Line("    If Not rsData.EOF Then strTemp = rsData.Fields(\"Name\").Value & vbNullString");
          Line("    Set objItem = colItems.Item(CStr(lngKey" + std::to_string(Pick(0, 9)) +
               ")) ' may be Nothing");
          written += 2;
          break;
        case 6:
          Line("    Call LogMessage(\"" + name +
               ": record \" & CStr(i) & \" of \" & CStr(lngCount), vbInformation)");
          written += 1;
          break;
        default:
          Line("    With objItem");
          Line("        .Caption = strTemp & \" (\" & Format$(Now, \"yyyy-mm-dd hh:nn\") & \")\"");
          Line("        .Enabled = (Len(strTemp) > 0) And Not mblnBusy");
          Line("    End With");
          written += 4;
          break;
      }
    }
    // Cutting off the first four characters turns "End Sub" into "Sub", giving "Exit Sub". The
    // line keeps the normal path from running into the error handler.
    Line("    Exit " + end.substr(4));
    Line("ErrHandler:");
    Line("    Err.Raise Err.Number");
    Line(end);
  }

  // For 1,000 lines this asks for 20 declarations, which take 23 to 83 lines with the opening
  // ones, and then adds procedures until the count is reached. The last procedure is finished, so
  // the module can run past the limit. A very small limit may be used up by the declarations,
  // leaving no procedure.
  void Code(int32_t lines) {
    Declarations(std::max(2, lines / 50));
    int32_t index = 0;
    while (lines_ < lines) Procedure(++index, Pick(4, 40));
  }

 private:
  std::mt19937 rng_;
  // Used after construction only to make names unique to the module; the draws come from rng_.
  uint32_t seed_;
  bool wide_;
  std::string out_;
  int32_t lines_ = 0;
};

// A form as the IDE writes it: the designer block with controls of many kinds nested in frames and
// pictures, fonts and column headers in BeginProperty blocks, menus last; then the event procedures
// of its controls, which come before the rest of its code.
class FormWriter {
 public:
  // Generate passes the same seed to Writer and FormWriter; the arithmetic gives the form a
  // different random sequence from its code. Seed 1 becomes 7932.
  FormWriter(std::string name, uint32_t seed) : name_(std::move(name)), rng_(seed * 7919u + 13u) {}

  int32_t Pick(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng_); }

  // Meant to be called once per object: block_ is cleared here, but the handlers and the name and
  // tab counters carry on from whatever was written before.
  std::string Write(const std::string& code) {
    std::string out = "VERSION 5.00\r\n";
    out += "Object = \"{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0\"; \"MSCOMCTL.OCX\"\r\n";
    if (Pick(0, 1)) out += "Object = \"{5E9E78A0-531B-11CF-91F6-C2863C385E30}#1.0#0\"; \"MSFLXGRD.OCX\"\r\n";
    out += "Object = \"{F9043C88-F6F2-101A-A3C9-08002B2F49FB}#1.2#0\"; \"COMDLG32.OCX\"\r\n";
    block_.clear();
    Begin(0, "VB.Form", name_);
    // Width comes out between 4,500 and 10,500 and height between 3,000 and 7,500. Both are kept
    // because the Scale properties below repeat the Client ones.
    const int32_t width = Pick(60, 140) * 75, height = Pick(40, 100) * 75;
    Prop(1, "BorderStyle", Pick(0, 1) ? "3  'Fixed Dialog" : "2  'Sizable");
    Prop(1, "Caption", Quoted(Words(2, 4)));
    Prop(1, "ClientHeight", std::to_string(height));
    Prop(1, "ClientLeft", "45");
    Prop(1, "ClientTop", "330");
    Prop(1, "ClientWidth", std::to_string(width));
    if (Pick(0, 2)) Font(1);
    Prop(1, "KeyPreview", "-1  'True");
    Prop(1, "LinkTopic", "\"Form1\"");
    Prop(1, "MaxButton", "0   'False");
    Prop(1, "MinButton", "0   'False");
    Prop(1, "ScaleHeight", std::to_string(height));
    Prop(1, "ScaleWidth", std::to_string(width));
    Prop(1, "ShowInTaskbar", "0   'False");
    Prop(1, "StartUpPosition", "1  'CenterOwner");
    // Four to nine groups directly on the form: about four in ten are frames, three in ten button
    // rows, and the rest lists, grids and pictures in equal shares.
    for (int32_t groups = Pick(4, 9), g = 0; g < groups; ++g) {
      switch (Pick(0, 9)) {
        case 0:
        case 1:
        case 2:
        case 3: Frame(1, 0); break;
        case 4: ListView(1); break;
        case 5: Grid(1); break;
        case 6: Picture(1); break;
        default: Buttons(1); break;
      }
    }
    // Every form gets one timer and one dialog control. They are given no entry in handlers_, so
    // no event code is written for them.
    Simple(1, "VB.Timer", "tmr", {{"Enabled", "0   'False"}, {"Interval", "500"}});
    Simple(1, "MSComDlg.CommonDialog", "dlg",
           {{"_ExtentX", "847"}, {"_ExtentY", "847"}, {"_Version", "393216"}});
    Menus();
    block_ += "End\r\n";
    out += block_;
    out += "Attribute VB_Name = \"" + name_ +
           "\"\r\nAttribute VB_GlobalNameSpace = False\r\nAttribute VB_Creatable = False\r\n"
           "Attribute VB_PredeclaredId = True\r\nAttribute VB_Exposed = False\r\n";
    // The events first, then the module's own code (its Option Explicit moved to the top).
    out += "Option Explicit\r\n";
    // Has to come after the controls and menus, which fill handlers_ as they are written.
    Events(out);
    // Skips the first line of code, which Writer makes Option Explicit, as that line is already in
    // the output. Other code passed in would lose its first line as well, and code without a line
    // break adds nothing.
    size_t afterOption = code.find("\r\n");
    out.append(code, afterOption == std::string::npos ? code.size() : afterOption + 2, std::string::npos);
    return out;
  }

 private:
  // An event procedure to be written later: args is the text between its parentheses, empty for an
  // event without parameters.
  struct Handler {
    std::string control, event, args;
  };

  static std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
  std::string Words(int32_t lo, int32_t hi) {
    static const char* const kWords[] = {"Customer", "order",   "details", "account", "invoice", "date",
                                         "amount",   "address", "search",  "report",  "status",  "notes",
                                         "supplier", "stock",   "price",   "total",   "options", "history"};
    std::string text;
    for (int32_t n = Pick(lo, hi), i = 0; i < n; ++i) {
      if (i) text += ' ';
      // The upper limit is the last index of the 18 words above, so the two have to change
      // together.
      text += kWords[Pick(0, 17)];
    }
    return text;
  }
  std::string Name(const std::string& prefix) {
    static const char* const kNames[] = {"Name",  "Code",  "Date", "Amount", "City", "Phone",
                                         "Mail",  "Notes", "Kind", "Total",  "From", "To",
                                         "Price", "Stock", "Find", "Status"};
    // One counter serves all prefixes, so a name cannot occur twice in a form even when the same
    // word is drawn: txtCity12, then lblCity13. The limit 15 is the last index of kNames.
    return prefix + kNames[Pick(0, 15)] + std::to_string(++controls_);
  }
  static std::string Indent(int32_t depth) { return std::string(static_cast<size_t>(depth) * 3, ' '); }
  void Begin(int32_t depth, const std::string& cls, const std::string& name) {
    block_ += Indent(depth) + "Begin " + cls + " " + name + " \r\n";
  }
  void End(int32_t depth) { block_ += Indent(depth) + "End\r\n"; }
  void Prop(int32_t depth, const std::string& name, const std::string& value) {
    block_ += Indent(depth) + name;
    // Pads the name to 16 columns, so Caption gets nine spaces before the equals sign. The test
    // keeps the unsigned subtraction from wrapping for a longer name such as AllowUserResizing,
    // which gets no padding.
    if (name.size() < 16) block_.append(16 - name.size(), ' ');
    block_ += "=   " + value + "\r\n";
  }
  void Font(int32_t depth) {
    block_ += Indent(depth) + "BeginProperty Font \r\n";
    Prop(depth + 1, "Name", Pick(0, 1) ? "\"Tahoma\"" : "\"MS Sans Serif\"");
    Prop(depth + 1, "Size", "8.25");
    Prop(depth + 1, "Charset", "0");
    // Zero is one of four draws, so about a quarter of the fonts are bold.
    Prop(depth + 1, "Weight", Pick(0, 3) ? "400" : "700");
    Prop(depth + 1, "Underline", "0   'False");
    Prop(depth + 1, "Italic", "0   'False");
    Prop(depth + 1, "Strikethrough", "0   'False");
    block_ += Indent(depth) + "EndProperty\r\n";
  }
  // Writes the five properties in name order. Callers with a property that sorts between them,
  // such as MaxLength or Style, write the place out themselves.
  void Place(int32_t depth, int32_t height, int32_t width) {
    Prop(depth, "Height", std::to_string(height));
    Prop(depth, "Left", std::to_string(Pick(1, 60) * 60));
    // Tab positions run through the whole form in the order the controls are written, across
    // frames and pictures.
    Prop(depth, "TabIndex", std::to_string(tab_++));
    Prop(depth, "Top", std::to_string(Pick(1, 80) * 60));
    Prop(depth, "Width", std::to_string(width));
  }
  // For controls that have a position but no size and no TabIndex.
  void Simple(int32_t depth, const std::string& cls, const std::string& prefix,
              std::vector<std::pair<std::string, std::string>> props) {
    Begin(depth, cls, Name(prefix));
    for (const auto& [name, value] : props) Prop(depth + 1, name, value);
    Prop(depth + 1, "Left", std::to_string(Pick(1, 60) * 60));
    Prop(depth + 1, "Top", std::to_string(Pick(1, 80) * 60));
    End(depth);
  }
  // A label and the field it names: a text box, a combo box or a check box.
  void Field(int32_t depth) {
    std::string label = Name("lbl");
    Begin(depth, "VB.Label", label);
    Prop(depth + 1, "AutoSize", "-1  'True");
    Prop(depth + 1, "Caption", Quoted("&" + Words(1, 2) + ":"));
    Place(depth + 1, 195, Pick(8, 20) * 60);
    End(depth);
    // About three fields in five are text boxes; combo boxes and check boxes get one in five each.
    switch (Pick(0, 4)) {
      case 0: {
        std::string name = Name("cbo");
        Begin(depth, "VB.ComboBox", name);
        Prop(depth + 1, "Height", "315");
        // A reference into the form's .frx file, by offset. Generate makes no such file, so
        // ItemData and List are there as text to be parsed only.
        Prop(depth + 1, "ItemData", Quoted(name_ + ".frx") + ":" + std::to_string(Pick(0, 4000)));
        Prop(depth + 1, "Left", std::to_string(Pick(20, 60) * 60));
        Prop(depth + 1, "List", Quoted(name_ + ".frx") + ":" + std::to_string(Pick(0, 4000)));
        Prop(depth + 1, "Style", "2  'Dropdown List");
        Prop(depth + 1, "TabIndex", std::to_string(tab_++));
        Prop(depth + 1, "Top", std::to_string(Pick(1, 80) * 60));
        Prop(depth + 1, "Width", std::to_string(Pick(20, 60) * 60));
        End(depth);
        handlers_.push_back({name, "Click", ""});
        break;
      }
      case 1: {
        std::string name = Name("chk");
        Begin(depth, "VB.CheckBox", name);
        Prop(depth + 1, "Caption", Quoted(Words(1, 3)));
        Place(depth + 1, 255, Pick(20, 50) * 60);
        Prop(depth + 1, "Value", "1  'Checked");
        End(depth);
        handlers_.push_back({name, "Click", ""});
        break;
      }
      default: {
        std::string name = Name("txt");
        Begin(depth, "VB.TextBox", name);
        if (Pick(0, 3) == 0) Prop(depth + 1, "Alignment", "1  'Right Justify");
        // Takes the lbl prefix off the label's name: lblCity12 gives the field City12. The text
        // box itself has a name of its own with another word and number.
        Prop(depth + 1, "DataField", Quoted(label.substr(3)));
        Prop(depth + 1, "Height", "285");
        Prop(depth + 1, "Left", std::to_string(Pick(20, 60) * 60));
        Prop(depth + 1, "MaxLength", std::to_string(Pick(1, 25) * 10));
        Prop(depth + 1, "TabIndex", std::to_string(tab_++));
        Prop(depth + 1, "Text", "\"\"");
        Prop(depth + 1, "Top", std::to_string(Pick(1, 80) * 60));
        Prop(depth + 1, "Width", std::to_string(Pick(20, 80) * 60));
        End(depth);
        handlers_.push_back({name, Pick(0, 1) ? "Change" : "KeyPress", ""});
        // KeyPress has a parameter and Change has none, so args is filled in once the event has
        // been drawn.
        if (handlers_.back().event == "KeyPress") handlers_.back().args = "KeyAscii As Integer";
        break;
      }
    }
  }
  // depth sets the indentation and nesting counts the frames around this one. The child controls
  // are written between the frame's own properties and its End, which is what makes them its
  // children.
  void Frame(int32_t depth, int32_t nesting) {
    std::string name = Name("fra");
    Begin(depth, "VB.Frame", name);
    Prop(depth + 1, "Caption", Quoted(Words(1, 3)));
    if (Pick(0, 3) == 0) Font(depth + 1);
    Place(depth + 1, Pick(20, 60) * 60, Pick(40, 120) * 60);
    for (int32_t n = Pick(2, 7), i = 0; i < n; ++i) {
      int32_t kind = Pick(0, 9);
      // Frames go three deep at most, with nesting 0, 1 and 2. At the limit a draw of 0 falls
      // through to a field, so the recursion ends.
      if (kind == 0 && nesting < 2)
        Frame(depth + 1, nesting + 1);
      else if (kind == 1)
        Options(depth + 1);
      else
        Field(depth + 1);
    }
    End(depth);
  }
  // A control array of option buttons.
  void Options(int32_t depth) {
    // The name is drawn once and shared by two to four buttons, which only Index tells apart. They
    // therefore have one Click handler between them, and it takes the Index.
    std::string name = Name("opt");
    for (int32_t n = Pick(2, 4), i = 0; i < n; ++i) {
      Begin(depth, "VB.OptionButton", name);
      Prop(depth + 1, "Caption", Quoted(Words(1, 2)));
      Prop(depth + 1, "Height", "255");
      Prop(depth + 1, "Index", std::to_string(i));
      // The buttons stand side by side at 120, 1620, 3120 and 4620; a width of 1335 leaves a gap
      // of 165.
      Prop(depth + 1, "Left", std::to_string(120 + i * 1500));
      Prop(depth + 1, "TabIndex", std::to_string(tab_++));
      Prop(depth + 1, "Top", std::to_string(Pick(1, 80) * 60));
      if (i == 0) Prop(depth + 1, "Value", "-1  'True");
      Prop(depth + 1, "Width", "1335");
      End(depth);
    }
    handlers_.push_back({name, "Click", "Index As Integer"});
  }
  void Buttons(int32_t depth) {
    // There are at least two buttons, so Cancel on the first and Default on the last do not fall
    // on the same one.
    for (int32_t n = Pick(2, 4), i = 0; i < n; ++i) {
      std::string name = Name("cmd");
      Begin(depth, "VB.CommandButton", name);
      if (i == 0) Prop(depth + 1, "Cancel", "-1  'True");
      Prop(depth + 1, "Caption", Quoted("&" + Words(1, 2)));
      if (i == n - 1) Prop(depth + 1, "Default", "-1  'True");
      Place(depth + 1, 375, 1215);
      End(depth);
      handlers_.push_back({name, "Click", ""});
    }
  }
  // An ActiveX control's Begin line, place and extents; returns its name.
  std::string ActiveX(int32_t depth, const std::string& cls, const std::string& prefix) {
    // The block is left open so that the caller can add the properties of its own kind; the caller
    // must then call End with the same depth.
    std::string name = Name(prefix);
    Begin(depth, cls, name);
    Place(depth + 1, Pick(30, 80) * 60, Pick(60, 140) * 60);
    Prop(depth + 1, "_ExtentX", std::to_string(Pick(5000, 20000)));
    Prop(depth + 1, "_ExtentY", std::to_string(Pick(2000, 9000)));
    return name;
  }
  void ListView(int32_t depth) {
    std::string name = ActiveX(depth, "MSComctlLib.ListView", "lvw");
    Prop(depth + 1, "View", "3");
    Prop(depth + 1, "LabelEdit", "1");
    Prop(depth + 1, "LabelWrap", "-1  'True");
    Prop(depth + 1, "HideSelection", "0   'False");
    Prop(depth + 1, "FullRowSelect", "-1  'True");
    Prop(depth + 1, "_Version", "393217");
    Prop(depth + 1, "ForeColor", "-2147483640");
    Prop(depth + 1, "BackColor", "-2147483643");
    Prop(depth + 1, "BorderStyle", "1");
    Prop(depth + 1, "Appearance", "1");
    Font(depth + 1);
    const int32_t columns = Pick(2, 6);
    // Must equal the number of ColumnHeader blocks that the loop below writes.
    Prop(depth + 1, "NumItems", std::to_string(columns));
    for (int32_t c = 1; c <= columns; ++c) {
      block_ += Indent(depth + 1) + "BeginProperty ColumnHeader(" + std::to_string(c) +
                ") {BDD1F052-858B-11D1-B16A-00C0F0283628} \r\n";
      // Headers count from 1 and subitems follow the item's own text, so column 3 shows subitem 2
      // and the first column has no such property.
      if (c > 1) Prop(depth + 2, "SubItemIndex", std::to_string(c - 1));
      Prop(depth + 2, "Text", Quoted(Words(1, 2)));
      Prop(depth + 2, "Object.Width", std::to_string(Pick(10, 50) * 60));
      block_ += Indent(depth + 1) + "EndProperty\r\n";
    }
    End(depth);
    // A list has two entries in handlers_, and each is kept or dropped by itself in Events.
    handlers_.push_back({name, "ItemClick", "ByVal Item As MSComctlLib.ListItem"});
    handlers_.push_back({name, "ColumnClick", "ByVal ColumnHeader As MSComctlLib.ColumnHeader"});
  }
  void Grid(int32_t depth) {
    std::string name = ActiveX(depth, "MSFlexGridLib.MSFlexGrid", "grd");
    Prop(depth + 1, "_Version", "393216");
    Prop(depth + 1, "Rows", std::to_string(Pick(2, 50)));
    Prop(depth + 1, "Cols", std::to_string(Pick(2, 12)));
    Prop(depth + 1, "FixedCols", "0");
    Prop(depth + 1, "AllowUserResizing", "1");
    End(depth);
    handlers_.push_back({name, "DblClick", ""});
  }
  void Picture(int32_t depth) {
    std::string name = Name("pic");
    Begin(depth, "VB.PictureBox", name);
    Prop(depth + 1, "BorderStyle", "0  'None");
    Prop(depth + 1, "Height", std::to_string(Pick(10, 40) * 60));
    Prop(depth + 1, "Left", "0");
    Prop(depth + 1, "ScaleHeight", "615");
    Prop(depth + 1, "ScaleWidth", "9135");
    Prop(depth + 1, "TabIndex", std::to_string(tab_++));
    Prop(depth + 1, "TabStop", "0   'False");
    Prop(depth + 1, "Top", "0");
    Prop(depth + 1, "Width", "9135");
    // One to four fields inside the picture, indented one level below it and closed by its End.
    for (int32_t n = Pick(1, 4), i = 0; i < n; ++i) Field(depth + 1);
    End(depth);
  }
  void Menus() {
    // A form may have no menus at all. Otherwise each top menu holds two to six items, and the
    // items alone get Click handlers.
    for (int32_t menus = Pick(0, 3), m = 0; m < menus; ++m) {
      std::string menu = Name("mnu");
      Begin(1, "VB.Menu", menu);
      Prop(2, "Caption", Quoted("&" + Words(1, 1)));
      for (int32_t items = Pick(2, 6), i = 0; i < items; ++i) {
        // The item's name contains its menu's, as in mnuFind7_Code8. Its handler is then
        // mnuFind7_Code8_Click, where the event follows the last underscore and not the first.
        std::string item = Name(menu + "_");
        Begin(2, "VB.Menu", item);
        Prop(3, "Caption", Quoted(Words(1, 3) + "..."));
        // About one item in four has a shortcut, from ^A to ^Z. The letters are drawn
        // independently, so two items may share one.
        if (Pick(0, 3) == 0) Prop(3, "Shortcut", "^" + std::string(1, static_cast<char>('A' + Pick(0, 25))));
        End(2);
        handlers_.push_back({item, "Click", ""});
      }
      End(1);
    }
  }
  // Form_Load and Form_Unload are written for every form; the control events follow in the order
  // in which the controls were placed.
  void Events(std::string& out) {
    auto line = [&](const std::string& text) { out += text + "\r\n"; };
    line("");
    line("Private Sub Form_Load()");
    line("    On Error GoTo ErrHandler");
    line("    Me.Caption = LoadResString(" + std::to_string(Pick(100, 999)) + ")");
    line("    Call FillLists");
    line("    Exit Sub");
    line("ErrHandler:");
    line("    MsgBox Err.Description, vbExclamation, Me.Caption");
    line("End Sub");
    line("");
    line("Private Sub Form_Unload(Cancel As Integer)");
    line("    If mblnDirty Then Cancel = (MsgBox(\"Discard the changes?\", vbYesNo) = vbNo)");
    line("End Sub");
    for (const auto& h : handlers_) {
      if (Pick(0, 2) == 0) continue;  // not every control has code behind it
      line("");
      line("Private Sub " + h.control + "_" + h.event + "(" + h.args + ")");
      // One to eight statements, each a single line, between the header and End Sub.
      for (int32_t n = Pick(1, 8), i = 0; i < n; ++i) {
        switch (Pick(0, 3)) {
          case 0: line("    If Len(Trim$(" + h.control + ".Tag)) = 0 Then Exit Sub"); break;
          case 1: line("    mblnDirty = True ' the record has changed"); break;
          case 2:
            line("    Call UpdateStatus(\"" + h.control + "\", " + std::to_string(Pick(0, 99)) + ")");
            break;
          default:
            line("    Set mobjCurrent = mcolItems.Item(CStr(" + std::to_string(Pick(1, 500)) + "))");
            break;
        }
      }
      line("End Sub");
    }
  }

  std::string name_;
  std::mt19937 rng_;
  std::string block_;
  int32_t controls_ = 0;
  int32_t tab_ = 0;
  std::vector<Handler> handlers_;
};

// Code lines of a real project per megabyte on disk, its forms' designer blocks counted in.
constexpr double kLinesPerMegabyte = 18'000;

// Pads to four digits, so 7 gives 0007 and file names sort in module order up to 9999. The buffer
// has room for any int32_t, sign included.
std::string Number(int32_t n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", n);
  return buf;
}

}  // namespace

// lines is a target that the last procedure may exceed, and a wide project puts seed into the
// public names, so its modules need different seeds.
std::string ModuleCode(int32_t lines, uint32_t seed, bool wide) {
  Writer w(seed, wide);
  w.Code(lines);
  return w.Take();
}

// The project file comes first in the result, followed by the modules in number order.
GeneratedProject Generate(const ProjectSpec& spec) {
  GeneratedProject project;
  project.name = "Synthetic";
  std::string vbp = "Type=Exe\r\n";
  vbp +=
      "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#..\\..\\Windows\\System32\\stdole2.tlb#OLE "
      "Automation\r\n";
  std::vector<GeneratedFile> files;
  // Both limits guard small input: no modules would divide by zero, and fewer lines than modules
  // would give 0 per module. The headers and designer blocks added below come on top of this
  // count.
  int32_t per = std::max(1, spec.lines / std::max(1, spec.modules));
  for (int32_t i = 1; i <= spec.modules; ++i) {
    std::string code = ModuleCode(per, spec.seed + static_cast<uint32_t>(i), spec.wide);
    GeneratedFile f;
    // The order of these tests decides the kind. With real forms, module 15 is a form and module
    // 10 a class; without them, 10 is a form and 15 a class. Of 30 modules that gives 10 forms and
    // 4 classes, or 3 forms and 3 classes.
    if (spec.realForms && i % 3 == 0) {
      std::string name = "frm" + Number(i);
      f.name = name + ".frm";
      f.bytes = FormWriter(name, spec.seed + static_cast<uint32_t>(i)).Write(code);
      vbp += "Form=" + f.name + "\r\n";
    } else if (!spec.realForms && i % 10 == 0) {
      std::string name = "frm" + Number(i);
      f.name = name + ".frm";
      f.bytes =
          "VERSION 5.00\r\nBegin VB.Form " + name + " \r\n   Caption         =   \"" + name +
          "\"\r\n   ClientHeight    =   3195\r\n   ClientLeft      =   60\r\n   ClientTop       =   345\r\n"
          "   ClientWidth     =   4680\r\n   ScaleHeight     =   3195\r\n   ScaleWidth      =   4680\r\n";
      for (int32_t c = 0; c < (spec.wide ? 40 : 8); ++c) {
        // The same name for each button, so Index makes them a control array of 8 or, in a wide
        // project, 40.
        std::string ctl = "cmdAction";
        f.bytes += "   Begin VB.CommandButton " + ctl + " \r\n      Caption         =   \"Action " +
                   std::to_string(c) +
                   "\"\r\n      Height          =   375\r\n      Index           =   " + std::to_string(c) +
                   "\r\n      Left            =   120\r\n      TabIndex        =   " + std::to_string(c) +
                   "\r\n      Top             =   " + std::to_string(120 + c * 480) +
                   "\r\n      Width           =   1215\r\n";
        if (spec.wide)
          f.bytes +=
              "      BeginProperty Font \r\n         Name            =   \"MS Sans Serif\"\r\n"
              "         Size            =   8.25\r\n         Charset         =   0\r\n"
              "         Weight          =   400\r\n      EndProperty\r\n";
        f.bytes += "   End\r\n";
      }
      f.bytes += "End\r\nAttribute VB_Name = \"" + name +
                 "\"\r\nAttribute VB_GlobalNameSpace = False\r\nAttribute VB_Creatable = False\r\n"
                 "Attribute VB_PredeclaredId = True\r\nAttribute VB_Exposed = False\r\n" +
                 code;
      vbp += "Form=" + f.name + "\r\n";
    } else if (i % 5 == 0) {
      std::string name = "cls" + Number(i);
      f.name = name + ".cls";
      f.bytes = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"" +
                name +
                "\"\r\nAttribute VB_GlobalNameSpace = False\r\nAttribute VB_Creatable = True\r\n"
                "Attribute VB_PredeclaredId = False\r\nAttribute VB_Exposed = False\r\n" +
                code;
      vbp += "Class=" + name + "; " + f.name + "\r\n";
    } else {
      std::string name = "mod" + Number(i);
      f.name = name + ".bas";
      f.bytes = "Attribute VB_Name = \"" + name + "\"\r\n" + code;
      vbp += "Module=" + name + "; " + f.name + "\r\n";
    }
    // The .vbp line for the file has been added by now, so its name can be moved away.
    files.push_back(std::move(f));
  }
  vbp += "Startup=\"Sub Main\"\r\nName=\"" + project.name + "\"\r\n";
  // The .vbp text is complete only after the loop, which is why the modules were gathered in a
  // separate list.
  project.files.push_back({project.name + ".vbp", vbp});
  for (auto& f : files) project.files.push_back(std::move(f));
  return project;
}

// Two megabytes give 36,000 lines in 54 modules, about 666 lines each. Below 1/27 of a megabyte
// the module count would round down to 0, so it is held at 1.
ProjectSpec RealProject(double megabytes, uint32_t seed) {
  return {.lines = static_cast<int32_t>(megabytes * kLinesPerMegabyte),
          .modules = std::max(1, static_cast<int32_t>(megabytes * 27)),
          .seed = seed,
          .wide = true,
          .realForms = true};
}

// The folder exists on return and belongs to the caller, who has to remove it.
std::string NewTemporaryFolder() {
  std::string folder = (std::filesystem::temp_directory_path() / "quillo-bench-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so folder holds the real name afterwards and
  // must be writable storage.
  if (!mkdtemp(folder.data())) std::abort();
  return folder;
}

// The folder has to exist already, and a file of the same name in it is replaced.
void WriteProject(const GeneratedProject& project, const std::string& linuxFolder) {
  for (const auto& f : project.files) {
    // Binary mode keeps the CRLF line ends as they were generated.
    std::ofstream out(linuxFolder + "/" + f.name, std::ios::binary);
    out.write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
  }
}

// Returns a line number counted from 1. The search starts at the middle and goes forward only; if
// no header follows, the result is the number of the last line. The text needs at least two lines.
int32_t MiddleProcedureLine(const std::string& code) {
  std::vector<std::string> lines;
  // The <= lets a text that ends in a line break yield a final empty line, so "a\r\nb\r\n" counts
  // as three. When no further break is found, start moves past the end and the loop stops.
  for (size_t start = 0; start <= code.size();) {
    size_t end = code.find("\r\n", start);
    if (end == std::string::npos) end = code.size();
    lines.push_back(code.substr(start, end - start));
    start = end + 2;
  }
  auto line = static_cast<int32_t>(lines.size()) / 2;
  // line counts from 1 and the vector from 0, hence the line - 1. rfind with position 0 tests only
  // the start of a line, so an indented header or the same words inside a statement do not match.
  while (line < static_cast<int32_t>(lines.size()) &&
         lines[static_cast<size_t>(line - 1)].rfind("Sub ", 0) != 0 &&
         lines[static_cast<size_t>(line - 1)].rfind("Public Function ", 0) != 0)
    ++line;
  return line;
}

}  // namespace projectgen
