// The guard of the window tests: a critical of the toolkit or of a library
// below it fails the test that was running, which goes on after it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <gtk/gtk.h>

namespace
{

struct RefusedCall
{
    const char* failure;
    void (*call)();
};

const RefusedCall kRefusedCalls[] = {
    {"Gtk-CRITICAL: gtk_widget_get_mapped: assertion", [] { EXPECT_EQ(gtk_widget_get_mapped(nullptr), 0); }},
    {"GLib-CRITICAL: g_hash_table_size: assertion", [] { EXPECT_EQ(g_hash_table_size(nullptr), 0u); }},
};

TEST(ToolkitCriticalsTest, ACriticalFailsTheRunningTestOnceEachTime)
{
    // Twice each: the second critical of a call is no less a failure.
    for (int round = 0; round < 2; ++round)
        for (const RefusedCall& refused : kRefusedCalls)
        {
            SCOPED_TRACE(refused.failure);
            EXPECT_NONFATAL_FAILURE(refused.call(), refused.failure);
        }
}

} // namespace
