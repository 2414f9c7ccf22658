/*
 * Checks that failed assertions on a bool or a null pointer, with or without a message, send
 * nothing to the output sink; the test is skipped while a debugger is attached.
 */
#include "foundation/output/DebugSupport.h"

#include "support/CaptureOutput.h"

#include <gtest/gtest.h>

using CommonTools::DebugSupport;

TEST(DebugSupport, WithoutADebuggerAssertionsDoNothing)
{
    if (DebugSupport::IsDebuggerAttached()) {
        GTEST_SKIP() << "a debugger is attached";
    }
    BrimorTest::CaptureOutput output;
    DebugSupport::Assert(false, "broken");
    DebugSupport::Assert(false);
    DebugSupport::Assert(static_cast<const void*>(nullptr), "missing");
    DebugSupport::Assert(static_cast<const void*>(nullptr));
    EXPECT_EQ(output.Count(), 0u) << output.Dump();
}
