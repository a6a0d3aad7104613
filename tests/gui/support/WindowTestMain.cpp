// Starts the toolkit (a display is needed: tests run under Xvfb), turns
// toolkit asserts into test failures, stops the display repeating keys and
// runs the window tests.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/log.h>

#include "gui/support/RealInput.h"
#include "gui/support/ToolkitCriticals.h"
#include "gui/support/WindowTest.h"

namespace
{

void FailOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "toolkit assert in " << function << ": " << condition << " " << message;
}

// A critical of the toolkit (a control given less room than it needs, for
// one) fails the test that was running.
void FailOnCritical(const std::string& domain, const std::string& message)
{
    if (message.empty())
        ADD_FAILURE() << "a toolkit critical (printed just above)";
    else
        ADD_FAILURE() << domain << "-CRITICAL: " << message;
}

// Settings of the program under test go to a folder of this process, never
// to the user's own; it is removed after everything, settings saved at exit
// included, has run.
std::string g_configFolder;

bool UseOwnConfigFolder()
{
    char pattern[] = "/tmp/gs-gui-tests-XXXXXX";
    if (!mkdtemp(pattern))
        return false;
    g_configFolder = pattern;
    setenv("XDG_CONFIG_HOME", pattern, 1);
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(g_configFolder, error);
    });
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    if (!UseOwnConfigFolder())
    {
        std::fprintf(stderr, "No settings folder for the tests\n");
        return 1;
    }
    wxApp::SetInstance(new TestApplication);
    if (!wxEntryStart(argc, argv))
    {
        std::fprintf(stderr, "The toolkit did not start (no display?)\n");
        return 1;
    }
    StopKeyRepeat();
    wxSetAssertHandler(FailOnAssert);
    OnToolkitCriticals(FailOnCritical);
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxTheApp->CallOnInit();

    int result = 0;
    {
        wxEventLoop loop;
        wxEventLoopActivator active(&loop);
        result = RUN_ALL_TESTS();
    }

    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
