#include "application/EditorApplication.h"

#include <algorithm>
#include <vector>

#include <wx/dir.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/xrc/xmlres.h>

#include "application/EditorXmlHandlers.h"
#include "application/MainFrame.h"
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
    while (dir.IsOk() && dir.DirExists() &&
           !wxFileName::DirExists(dir.GetFullPath() + "/" + g_dataFolderName)) {
        if (dir.GetDirCount() > 0)
            dir.RemoveLastDir();
        else
            dir.Clear();
    }
    dir.AppendDir(g_dataFolderName);
    if (!dir.IsOk() || !dir.DirExists())
        return wxFileName();
    return dir;
}

bool EditorApplication::OnInit()
{
    if (!LoadResources()) {
        wxMessageBox(_("Unable to load resources!\nCouldn't find the data folder!"), GetApplicationName(),
                     wxOK | wxICON_ERROR);
        return false;
    }
    MainFrame* frame = new MainFrame;
    frame->Show();
    return true;
}

int EditorApplication::OnExit()
{
    DeleteDatabase();
    return wxApp::OnExit();
}

bool EditorApplication::LoadResources()
{
    wxXmlResource* resources = wxXmlResource::Get();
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
        resources->Load(base + "/" + file);
    return true;
}
