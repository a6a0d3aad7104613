// The editor's application object and its data folder.
#pragma once

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/string.h>

#include "application/controls/UserInput.h"
#include "catalogue/EditorIdentity.h"
#include "database/Database.h"

// Name of the folder holding layouts, pages and pictures, and the layout
// file pattern inside it.
extern const wxString g_dataFolderName;
extern const wxString g_layoutFilePattern;

// Walks up from the directory until one holds a directory named
// g_dataFolderName; gives that folder, or an invalid name when none up to
// the root does.
wxFileName FindDataFolder(const wxString& startDirectory);

// Whether the editor takes its windows and its database apart piece by piece
// when it ends: only in the sanitizer builds (plain pools), where the tests
// and the leak checker see every piece go. A real database of 200,000
// persons, and pages built over an afternoon, take seconds to take apart.
constexpr bool kTearDownAtExit = kDeleteDatabaseAtExit;

class EditorApplication : public wxApp
{
public:
    EditorApplication();
    ~EditorApplication() override;
    bool OnInit() override;
    int OnExit() override;

    bool LoadResources();
    // The end once the main window has closed, when kTearDownAtExit is
    // false: the settings are written and the process ends at once, its
    // windows and database left to the system.
    [[noreturn]] void EndAtOnce();
    const wxString& GetDataPath() const { return m_dataPath; }

private:
    wxString m_dataPath;
    UserInputFilter m_input;
};

wxDECLARE_APP(EditorApplication);
