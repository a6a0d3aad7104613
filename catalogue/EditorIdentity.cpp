/*
 * Fixed names and a version string that identify the editor; the settings name is the vendor name
 * with a suffix.
 */
#include "catalogue/EditorIdentity.h"

wxString GetVendorName()
{
    return "Brackenmoor";
}
wxString GetRegistryAppName()
{
    return GetVendorName() + "Ltd";
}
wxString GetProductName()
{
    return "Gaffersim 2007";
}
wxString GetApplicationName()
{
    return "GS 2007 Data Editor";
}
wxString GetEditorVersion()
{
    return wxString::Format("%d.%d.%d", 7, 0, 1);
}
