/*
 * Checks late-bound member access: a class lists its members in a dispatch table, and a call by
 * name runs a method, reads a property or lets one, depending on the arguments given. The sample
 * class offers a plain method, a getter and setter pair, bare fields and a lambda with a fixed
 * argument count. Ordinary calls go through the free CallByName; the member function is used where
 * the argument list must be read afterwards.
 */
#include "platform/ui/dispatch.h"

#include <gtest/gtest.h>

#include "tests/support/support.h"

namespace ui {
namespace {

// One member of each form a table offers.
class clsSample : public Dispatchable {
 public:
  int32_t bumps = 0;
  bool Flag = false;
  std::string Caption;
  std::shared_ptr<clsSample> Other;

  int16_t Size() const { return size_; }
  void SetSize(int16_t value) { size_ = value; }
  void Bump() { ++bumps; }

  vb::Variant CallByName(std::string_view member, Args& args) override {
    // Built once, on the first call, and shared by all clsSample objects, which is why the object
    // is handed to Call and not held by the table.
    static const auto table = DispatchTable<clsSample>()
                                  .Add("Bump", &clsSample::Bump)
                                  .Property("Size", &clsSample::Size, &clsSample::SetSize)
                                  .Property("Flag", &clsSample::Flag)
                                  .Property("Caption", &clsSample::Caption)
                                  .Property("Other", &clsSample::Other)
                                  .Add("Double", 1, [](clsSample&, Args& a) { a[0] = 2 * vb::CLng(a[0]); });
    return table.Call(*this, member, args);
  }

 private:
  int16_t size_ = 0;
};

// Every Let converts its value to the property's type, as VB's assignment does, and returns Empty.
TEST(DispatchTest, PropertiesAreLetWithTheirTypesConversionAndReadBack) {
  struct Case {
    const char* property;
    vb::Variant let;
    vb::Variant got;
  };
  // 2.5 reads back as 2, since VB rounds halves to even; -1 becomes True, and Empty becomes an
  // empty string.
  const Case cases[] = {
      {"Size", "12", int16_t{12}}, {"Size", 2.5, int16_t{2}},    {"Flag", int32_t{-1}, true},
      {"Flag", "False", false},    {"Caption", int32_t{5}, "5"}, {"Caption", vb::Variant(), ""},
  };
  auto sample = std::make_shared<clsSample>();
  for (const auto& c : cases) {
    EXPECT_TRUE(vb::IsEmpty(CallByName(sample, c.property, {c.let}))) << c.property;
    const vb::Variant got = CallByName(sample, c.property);
    EXPECT_EQ(vb::VarType(got), vb::VarType(c.got)) << c.property;
    EXPECT_TRUE(got == c.got) << c.property << " read back as " << vb::CStr(got);
  }
  auto other = std::make_shared<clsSample>();
  // Member names are matched without regard to case: "other" lets what "Other" reads back.
  CallByName(sample, "other", {other});
  EXPECT_EQ(CallByName(sample, "Other").As<clsSample>(), other);
  CallByName(sample, "Other", {nullptr});
  EXPECT_EQ(sample->Other, nullptr);
}

TEST(DispatchTest, SubsReturnEmptyAndRefuseWhatTheyDoNotTake) {
  auto sample = std::make_shared<clsSample>();
  EXPECT_TRUE(vb::IsEmpty(CallByName(sample, "bump")));
  EXPECT_EQ(sample->bumps, 1);
  // A named list, so that the callee's write can be seen: Double turns 21 into 42 in element 0 and
  // the call itself still returns Empty.
  Args byRef{int32_t{21}};
  EXPECT_TRUE(vb::IsEmpty(sample->CallByName("Double", byRef)));
  EXPECT_EQ(vb::CLng(byRef[0]), 42);

  struct Case {
    const char* member;
    Args args;
    int32_t error;
  };
  // Bump takes no argument and Size one at most, so more give 450. 40000 converts to a number but
  // exceeds the int16_t limit of 32767, hence overflow and not a type mismatch.
  const Case cases[] = {
      {"Bump", {int32_t{1}}, 450},
      {"Size", {int32_t{1}, int32_t{2}}, 450},
      {"Size", {"twelve"}, vb::errTypeMismatch},
      {"Size", {int32_t{40000}}, vb::errOverflow},
      {"Other", {"text"}, vb::errTypeMismatch},
      {"Missing", {}, vb::errNoSuchMember},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tests::ErrorOf([&] { CallByName(sample, c.member, c.args); }), c.error) << c.member;
  // The refused calls left no trace: bumps still counts the one call above, and no failed let
  // reached Size.
  EXPECT_EQ(sample->bumps, 1);
  EXPECT_EQ(sample->Size(), 0);
}

// A member added twice, in any letter case, is refused where the table is made: the second would
// silently take the first one's place.
TEST(DispatchTest, AMemberAddedTwiceIsRefused) {
  int32_t called = 0;
  auto table = [&] {
    return DispatchTable<clsSample>()
        .Add("Bump", 0, [&](clsSample&, Args&) { ++called; })
        .Add("bump", 0, [&](clsSample&, Args&) { called += 10; });
  };
  EXPECT_EQ(tests::ErrorOf([&] { table(); }), vb::errDuplicateKey);
  EXPECT_EQ(called, 0);
}

}  // namespace
}  // namespace ui
