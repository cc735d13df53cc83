/*
 * Checks that an injected fault makes the matching FaultPoint call throw, as often as it was armed
 * for, and leaves other calls alone.
 */
#include "platform/vb/faults.h"

#include <gtest/gtest.h>

#include "platform/vb/error.h"

namespace vb {
namespace {

TEST(Faults, ArmedCallsFailBySubjectAndCount) {
  EXPECT_FALSE(FaultsArmed());
  InjectFault("win.Kill", errPermissionDenied, "locked", 1);
  EXPECT_TRUE(FaultsArmed());
  // Neither call uses up the single shot: the first lacks "locked" in its subject, the second
  // names another operation.
  EXPECT_NO_THROW(FaultPoint("win.Kill", "Z:\\free.txt"));
  EXPECT_NO_THROW(FaultPoint("win.Name", "Z:\\LOCKED.txt"));
  try {
    FaultPoint("win.Kill", "Z:\\LOCKED.txt");
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), errPermissionDenied);
  }
  EXPECT_NO_THROW(FaultPoint("win.Kill", "Z:\\locked.txt"));  // used up
  EXPECT_FALSE(FaultsArmed());
  // Without a text and a count the fault hits every subject until ClearFaults.
  InjectFault("ide.CodeModule.Lines", static_cast<int32_t>(0x80004005u));
  EXPECT_THROW(FaultPoint("ide.CodeModule.Lines"), Error);
  EXPECT_THROW(FaultPoint("ide.CodeModule.Lines", "anything"), Error);
  ClearFaults();
  EXPECT_NO_THROW(FaultPoint("ide.CodeModule.Lines"));
}

}  // namespace
}  // namespace vb
