// Criticals of the toolkit (GTK's "Gtk-CRITICAL ..." and those of the
// libraries below it) reported to a handler of the program, so that a window
// test or the monkey fails on one instead of printing it and going on.
#pragma once

#include <functional>
#include <string>

// The handler gets the log domain ("Gtk", "GLib-GObject", ...) and the
// message, or empty texts where the toolkit logged through its structured
// log, whose message is printed just before. The message is printed as
// before and the program goes on after the handler returns. Criticals that
// the window library itself expects are left alone.
using ToolkitCriticalHandler = std::function<void(const std::string& domain, const std::string& message)>;
void OnToolkitCriticals(ToolkitCriticalHandler handler);
