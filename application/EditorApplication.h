// The editor's application object and its data folder.
#pragma once

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/string.h>

#include "application/controls/UserInput.h"
#include "catalogue/EditorIdentity.h"

// Name of the folder holding layouts, pages and pictures, and the layout
// file pattern inside it.
extern const wxString g_dataFolderName;
extern const wxString g_layoutFilePattern;

// Walks up from the directory until one holds a directory named
// g_dataFolderName; gives that folder, or an invalid name when none up to
// the root does.
wxFileName FindDataFolder(const wxString& startDirectory);

class EditorApplication : public wxApp
{
public:
    EditorApplication();
    ~EditorApplication() override;
    bool OnInit() override;
    int OnExit() override;

    bool LoadResources();
    const wxString& GetDataPath() const { return m_dataPath; }

private:
    wxString m_dataPath;
    UserInputFilter m_input;
};

wxDECLARE_APP(EditorApplication);
