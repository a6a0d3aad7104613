/*
 * Checks that each identity getter returns its expected vendor, registry, product, application or
 * version string, as one table of cases.
 */
#include <gtest/gtest.h>

#include "application/EditorApplication.h"

TEST(IdentityTest, Strings)
{
    const struct
    {
        const char* what;
        wxString value;
        const char* expected;
    } cases[] = {
        {"vendor", GetVendorName(), "Brackenmoor"},      {"registry", GetRegistryAppName(), "BrackenmoorLtd"},
        {"product", GetProductName(), "Gaffersim 2007"}, {"application", GetApplicationName(), "GS 2007 Data Editor"},
        {"version", GetEditorVersion(), "7.0.1"},
    };
    for (const auto& c : cases)
    {
        // Names the failing case, since all cases share one assertion line.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value, c.expected);
    }
}
