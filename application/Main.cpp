// The editor program.
#include "application/EditorApplication.h"

namespace
{

wxAppConsole* CreateEditorApplication()
{
    // Checks that the library was built with the same options as this program, before the
    // application object is made.
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "GS 2007 Data Editor");
    return new EditorApplication;
}

wxAppInitializer g_editorApplicationInitializer(CreateEditorApplication);

} // namespace

wxIMPLEMENT_WXWIN_MAIN
