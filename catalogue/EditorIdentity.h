// Who the editor is: the names and the version it goes by in settings,
// folders, information files and titles.
#pragma once

#include <wx/string.h>

wxString GetVendorName();
// The settings' name.
wxString GetRegistryAppName();
wxString GetProductName();
wxString GetApplicationName();
wxString GetEditorVersion();
