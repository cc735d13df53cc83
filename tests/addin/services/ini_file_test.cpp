// Tests addin/services/Ky_IniFile.cpp.
#include "addin/services/Ky_IniFile.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/vb/faults.h"
#include "platform/win/app.h"
#include "tests/support/support.h"

namespace {

using namespace std::string_literals;

class IniFile : public tests::Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    std::filesystem::create_directories(Linux("addin"));
    win::App::SetLinuxPath(Linux("addin"));
  }

  // Setting the name also reads the file, so the sections are there as soon as this returns. A
  // name that cannot be resolved still gives an object, with an empty Name and no sections.
  std::shared_ptr<Ky_IniFile> Open(const std::string& name) {
    auto ini = std::make_shared<Ky_IniFile>();
    ini->SetName(name);
    return ini;
  }
  // The "=" is added for each item, even one without a value, so a whole-line key such as "# kept
  // as it stands=yes" comes out with a second "=" at its end. The section must not be a deleted
  // one, whose Items() is null.
  static std::string Items(const Ky_IniFileSection& section) {
    std::string out;
    for (const auto& item : *section.Items()) out += item->Name() + "=" + item->Value() + "|";
    return out;
  }
};

// The input gathers the awkward lines: blanks around "=" and at the line's end, a "#" line with
// and without "=", a key without "=", a repeated key in other case, a value holding "=", an empty
// key and a comment inside a section.
TEST_F(IniFile, RoundTripKeepsHashLinesAndRebuildsEachSection) {
  WriteRaw("addin/qlousr.ini",
           "; about this file\r\n"
           "[Developer]\r\n"
           "Initials = ab \r\n"
           "# kept as it stands = yes\r\n"
           "#\r\n"
           "NoValue\r\n"
           "initials=cd\r\n"
           "Url=http://x/?a=b\r\n"
           "=orphan\r\n"
           "; gone with the rewrite\r\n"
           "\r\n"
           "[Other]\r\n"
           "Empty=\r\n");
  tests::ErrorLog log;
  auto ini = Open("qlousr.ini");  // a bare name lies in the add-in's folder
  EXPECT_EQ(ini->Name(), Root("addin\\qlousr.ini"));
  ASSERT_EQ(ini->Count(), 2);

  auto dev = ini->Item("developer");
  ASSERT_TRUE(dev);
  // Duplicate keys: the later line wins and takes the later place; "#" lines are whole keys.
  EXPECT_EQ(Items(*dev), "# kept as it stands=yes=|#=|NoValue=|initials=cd|Url=http://x/?a=b|=orphan|");
  // SectionContent gives the lines as the file has them, so both "initials" lines are here
  // although the items hold one. The s suffix keeps the zero characters; without it the text would
  // end at the first one.
  EXPECT_EQ(dev->SectionContent(),
            "Initials=ab\0# kept as it stands=yes\0#\0NoValue\0initials=cd\0Url=http://x/?a=b\0=orphan"s);
  EXPECT_EQ(ini->Value("DEVELOPER", "INITIALS"), "cd");
  // An empty value still counts as existing, which Value alone cannot show, as it gives "" for a
  // missing key too.
  EXPECT_TRUE(ini->ValueExists("Other", "empty"));
  EXPECT_EQ(ini->Value("Other", "Empty"), "");

  ini->Save();
  // Comment lines (";") are not given out by the profile functions, so a rewritten section loses
  // those inside it; lines outside every section stay.
  EXPECT_EQ(ReadRaw("addin/qlousr.ini"),
            "; about this file\r\n"
            "[Developer]\r\n"
            "# kept as it stands=yes\r\n"
            "#\r\n"
            "NoValue=\r\n"
            "initials=cd\r\n"
            "Url=http://x/?a=b\r\n"
            "=orphan\r\n"
            "\r\n"
            "[Other]\r\n"
            "Empty=\r\n");
  // A second round trip changes nothing more.
  Open("qlousr.ini")->Save();
  EXPECT_EQ(ReadRaw("addin/qlousr.ini").find("; gone"), std::string::npos);
  EXPECT_EQ(Items(*Open("qlousr.ini")->Item("Developer")), Items(*dev));
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(IniFile, NameResolution) {
  std::filesystem::create_directories(Linux("addin/sub"));
  std::filesystem::create_directories(Linux("elsewhere"));
  WriteRaw("addin/sub/a.ini", "[S]\r\nk=1\r\n");
  // Only the folder has to exist: x.ini and b.ini are never written, yet their names resolve.
  // "nowhere" is not created in either place, so those names end up empty.
  struct Case {
    std::string given, name;
  } cases[] = {
      {"x.ini", Root("addin\\x.ini")},
      {"\\sub\\a.ini", Root("addin\\sub\\a.ini")},  // a missing folder is taken below the add-in's
      {"sub\\a.ini", Root("addin\\sub\\a.ini")},
      {Root("elsewhere\\b.ini"), Root("elsewhere\\b.ini")},  // an existing folder as it stands
      {"\\nowhere\\c.ini", ""},                              // in neither place
      {Root("nowhere\\c.ini"), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Open(c.given)->Name(), c.name) << c.given;

  auto ini = Open("\\sub\\a.ini");
  EXPECT_EQ(ini->Value("s", "K"), "1");
  ini->SetName("");  // changes nothing
  EXPECT_EQ(ini->Name(), Root("addin\\sub\\a.ini"));

  auto none = Open("\\nowhere\\c.ini");
  EXPECT_EQ(none->Count(), 0);
  EXPECT_EQ(none->Value("S", "k"), "");
}

TEST_F(IniFile, MissingFileIsCreatedWithSectionsInTheOrderMade) {
  tests::ErrorLog log;
  auto ini = Open("new.ini");
  EXPECT_EQ(ini->Name(), Root("addin\\new.ini"));
  EXPECT_EQ(ini->Count(), 0);
  EXPECT_FALSE(ini->SectionExists("B"));
  ini->SetValue("B", "one", "1");
  ini->SetValue("A", "two", "2");
  // The first spelling of section and key stays and only the value is replaced, hence "one=uno"
  // below "[B]".
  ini->SetValue("b", "ONE", "uno");  // same section and key, case ignored
  ini->Add("Empty");
  ini->Save();
  EXPECT_EQ(ReadRaw("addin/new.ini"), "[B]\r\none=uno\r\n[A]\r\ntwo=2\r\n[Empty]\r\n");
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(IniFile, DeletingAndRemoving) {
  WriteRaw("addin/d.ini", "[Keep]\r\na=1\r\n[Gone]\r\nb=2\r\n[Bare]\r\nc=3\r\nd=4\r\n");
  tests::ErrorLog log;
  auto ini = Open("d.ini");
  ini->DeleteSection("gone");
  ini->RemoveValue("Bare", "c");
  // Bare has now lost both its keys, but an emptied section keeps its header in the file, unlike
  // the deleted one.
  ini->Item("Bare")->Remove("D");
  ini->SetValueEx("Keep", "e", "5");  // writes the whole file at once
  EXPECT_EQ(ReadRaw("addin/d.ini"), "[Keep]\r\na=1\r\ne=5\r\n[Bare]\r\n");
  EXPECT_FALSE(ini->ValueExists("Gone", "b"));
  // The deleted section can still be found in the model; what it has lost is its list of items,
  // which is null and not empty.
  EXPECT_EQ(ini->Item("Gone")->Items(), nullptr);
  EXPECT_THROW(ini->Item("Gone")->Count(), vb::Error);  // nothing to count after Delete
  EXPECT_TRUE(log.entries.empty());

  // Missing sections and keys: the writers report them, the readers answer quietly.
  ini->RemoveValue("Nowhere", "x");
  ini->Item("Bare")->Remove("x");
  ini->DeleteSection("Nowhere");
  EXPECT_EQ(ini->Item("Nowhere"), nullptr);
  EXPECT_EQ(ini->Item(9), nullptr);
  EXPECT_EQ(ini->Item("Bare")->Item("x"), nullptr);
  EXPECT_EQ(ini->SectionContent("Nowhere"), "");
  // The entries follow the order of the calls. Ky_IniFile.Item does report a missing section, with
  // 5 for a name and 9 for a number, while the section's own Item and SectionContent add nothing
  // to the log.
  EXPECT_EQ(log.entries, (std::vector<std::string>{"5 Ky_IniFile.RemoveValue", "5 Ky_IniFileSection.Remove",
                                                   "5 Ky_IniFile.DeleteSection", "5 Ky_IniFile.Item",
                                                   "9 Ky_IniFile.Item"}));
}

TEST_F(IniFile, AFailedSaveIsReportedAndKeepsTheFile) {
  WriteRaw("addin/f.ini", "[A]\r\na=1\r\n[B]\r\nb=2\r\n");
  auto ini = Open("f.ini");
  ini->SetValue("A", "a", "changed");
  ini->SetValue("B", "b", "changed");
  tests::ErrorLog log;
  // The fault is set for one write to f.ini. Section A is written first and takes it, so B's write
  // shows that Save goes on after a failure, even though it returns false.
  vb::InjectFault("win.WritePrivateProfileSectionA", vb::errPermissionDenied, "f.ini", 1);
  EXPECT_FALSE(ini->Save());
  // The first section failed and was reported, naming the file; the next one was still written.
  ASSERT_EQ(log.entries.size(), 1u);
  // Cutting at the first blank drops the error number, so only the source is compared.
  EXPECT_EQ(log.entries[0].substr(log.entries[0].find(' ')), " Ky_IniFile.Save");
  EXPECT_EQ(log.reports[0].description, "Unable to save INI file section 'A' of " + Root("addin\\f.ini"));
  EXPECT_EQ(ReadRaw("addin/f.ini"), "[A]\r\na=1\r\n[B]\r\nb=changed\r\n");
}

TEST_F(IniFile, SaveFailureNamesTheSection) {
  auto ini = Open("\\nowhere\\x.ini");  // no file name at all
  // Without a file name the object still takes values in memory. The failure shows up in Save,
  // whose message then leaves out the "of" part with the path.
  ini->SetValue("Sec", "k", "v");
  tests::ErrorLog log;
  ini->Save();
  ASSERT_EQ(log.reports.size(), 1u);
  EXPECT_EQ(log.reports[0].description, "Unable to save INI file section 'Sec'");
}

TEST_F(IniFile, AddLineAppendsWithoutTouchingTheModel) {
  WriteRaw("addin/l.ini", "[A]\r\na=1\r\n");
  auto ini = Open("l.ini");
  ini->AddLine("[B]");
  // Each call puts one line with its line end straight into the file. The sections read by Open
  // are not refreshed, so B is on disk but unknown to this object.
  ini->AddLine("b=2");
  EXPECT_EQ(ReadRaw("addin/l.ini"), "[A]\r\na=1\r\n[B]\r\nb=2\r\n");
  EXPECT_FALSE(ini->SectionExists("B"));
}

TEST_F(IniFile, ReadsLongSectionsWhole) {
  // Far past the first buffer and past 32,767 characters.
  std::string text = "[Big]\r\n", expected;
  // These 3000 entries come to 72,780 characters without line ends, so a length held in a signed
  // 16-bit number would overflow.
  for (int i = 0; i < 3000; ++i)
    text += "key" + std::to_string(i) + "=value number " + std::to_string(i) + "\r\n";
  // The 300 extra sections make the list of section names long as well: 1,394 characters, counting
  // a zero after each name. With Big they give the 301 expected below.
  for (int i = 0; i < 300; ++i) text += "[S" + std::to_string(i) + "]\r\n";
  WriteRaw("addin/big.ini", text);
  auto ini = Open("big.ini");
  EXPECT_EQ(ini->Count(), 301);
  EXPECT_EQ(ini->Item("Big")->Count(), 3000);
  // The last key is the one a cut-off buffer would lose.
  EXPECT_EQ(ini->Value("Big", "key2999"), "value number 2999");
  EXPECT_TRUE(ini->SectionExists("S299"));
}

// Empty pieces are dropped, so "a", "b", "" and "c" come back as three. If nothing is left, the
// result is one empty string and not an empty list. The zero delimiter needs the s suffix, or it
// would be an empty string, which is an error.
TEST(IniFileSplit, PiecesBetweenDelimiters) {
  struct Case {
    std::string in, delimiter;
    std::vector<std::string> out;
  } cases[] = {
      {"a\0b\0\0c"s, "\0"s, {"a", "b", "c"}}, {"", "\0"s, {""}},        {"\0\0"s, "\0"s, {""}},
      {"xAByABz", "AB", {"x", "y", "z"}},     {"xaby", "AB", {"xaby"}},  // case counts
  };
  for (const auto& c : cases) EXPECT_EQ(Ky_IniFile::Split(c.in, c.delimiter), c.out) << c.in;
  EXPECT_THROW(Ky_IniFile::Split("a", ""), vb::Error);
}

}  // namespace
