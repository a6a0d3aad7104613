#include "application/EditorApplication.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <wx/dir.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/xrc/xmlres.h>

#include "application/EditorLayout.h"
#include "application/EditorXmlHandlers.h"
#include "application/MainFrame.h"
#include "catalogue/EditorOptions.h"
#include "database/Database.h"

const wxString g_dataFolderName = "editor data";
const wxString g_layoutFilePattern = "*.xrc";

EditorApplication& wxGetApp()
{
    return *static_cast<EditorApplication*>(wxApp::GetInstance());
}

wxFileName FindDataFolder(const wxString& startDirectory)
{
    wxFileName dir = wxFileName::DirName(startDirectory);
    // A relative start is taken from the working folder once, so that the
    // walk ends at the root and never turns back to the working folder.
    if (!dir.IsOk() || !dir.MakeAbsolute() || !dir.DirExists())
        return wxFileName();
    for (;;)
    {
        wxFileName candidate = dir;
        candidate.AppendDir(g_dataFolderName);
        if (candidate.DirExists())
            return candidate;
        if (dir.GetDirCount() == 0)
            return wxFileName();
        dir.RemoveLastDir();
    }
}

EditorApplication::EditorApplication()
{
    AddFilter(&m_input);
}

EditorApplication::~EditorApplication()
{
    RemoveFilter(&m_input);
}

bool EditorApplication::OnInit()
{
    if (!LoadResources())
    {
        wxMessageBox(_("Unable to load resources!\nCouldn't find the data folder!"), GetApplicationName(),
                     wxOK | wxICON_ERROR);
        return false;
    }
    MainFrame* frame = new MainFrame;
    frame->Show();
    return true;
}

void EditorApplication::EndAtOnce()
{
    EditorOptions::Get().Save();
    std::fflush(nullptr);
    std::_Exit(0);
}

int EditorApplication::OnExit()
{
    ReleaseDatabaseAtExit();
    return wxApp::OnExit();
}

bool EditorApplication::LoadResources()
{
    wxXmlResource* resources = wxXmlResource::Get();
    // The layouts are read once: without this, every control made from a
    // layout (each row's picker and date) would open every layout file
    // again to see whether it changed.
    resources->SetFlags(resources->GetFlags() | wxXRC_NO_RELOADING);
    resources->InitAllHandlers();
    AddEditorXmlHandlers(*resources);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);

    wxFileName folder = FindDataFolder(wxGetCwd());
    if (!folder.IsOk())
        return false;
    m_dataPath = folder.GetFullPath();

    // Sorted, so that every filesystem loads the layouts in the same order.
    std::vector<wxString> names;
    wxDir dir(m_dataPath);
    wxString name;
    for (bool more = dir.IsOpened() && dir.GetFirst(&name, g_layoutFilePattern); more; more = dir.GetNext(&name))
        names.push_back(name);
    std::sort(names.begin(), names.end());
    const wxString base = folder.GetPath();
    for (const wxString& file : names)
        LoadLayoutFile(*resources, base + "/" + file);
    return true;
}
