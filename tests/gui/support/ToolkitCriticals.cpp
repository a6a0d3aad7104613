#include "gui/support/ToolkitCriticals.h"

#include <csignal>
#include <cstring>
#include <utility>

#include <glib.h>

namespace
{

// The window library hides these itself: they are no fault of ours.
const char* const kExpected[] = {"gtk_notebook_get_tab_label: assertion 'list != NULL' failed"};

ToolkitCriticalHandler g_handler;
// The last critical that came through the old log, until its trap.
std::string g_domain, g_message;
bool g_logged = false;

// GLib's old log passes every message here first, with its text.
void NoteCritical(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer data)
{
    g_log_default_handler(domain, level, message, data);
    if (level & G_LOG_LEVEL_CRITICAL)
    {
        g_domain = domain ? domain : "";
        g_message = message ? message : "";
        g_logged = true;
    }
}

bool IsExpected(const std::string& message)
{
    for (const char* expected : kExpected)
        if (message == expected)
            return true;
    return false;
}

// A fatal critical ends in a breakpoint trap; the program goes on after it.
void OnTrap(int)
{
    std::string domain, message;
    if (g_logged)
    {
        std::swap(domain, g_domain);
        std::swap(message, g_message);
        g_logged = false;
    }
    if (g_handler && !IsExpected(message))
        g_handler(domain, message);
}

} // namespace

void OnToolkitCriticals(ToolkitCriticalHandler handler)
{
    g_handler = std::move(handler);
    g_log_set_default_handler(&NoteCritical, nullptr);
    // Criticals become fatal, which GLib turns into a breakpoint trap, in
    // both its old and its structured log; the trap reports them.
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = &OnTrap;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTRAP, &action, nullptr);
    g_log_set_always_fatal(GLogLevelFlags(g_log_set_always_fatal(GLogLevelFlags(0)) | G_LOG_LEVEL_CRITICAL));
}
