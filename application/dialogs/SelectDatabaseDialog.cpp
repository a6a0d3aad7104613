#include "application/dialogs/SelectDatabaseDialog.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "catalogue/DatabaseInfo.h"
#include "application/EditorLayout.h"
#include "database/Database.h"
#include "database/FileHelpers.h"

namespace
{

void SetText(wxTextCtrl* control, const wxString& text)
{
    if (control)
        control->ChangeValue(text);
}

wxString GetText(const wxTextCtrl* control)
{
    return control ? control->GetValue() : wxString();
}

} // namespace

wxBEGIN_EVENT_TABLE(SelectDatabaseDialog, wxDialog)
    EVT_LISTBOX(XRCID("DatabaseList"), SelectDatabaseDialog::OnDatabaseSelected)
        EVT_LISTBOX_DCLICK(XRCID("DatabaseList"), SelectDatabaseDialog::OnDatabaseActivated)
            EVT_BUTTON(XRCID("DeleteDatabase"), SelectDatabaseDialog::DeleteSelectedDatabase) wxEND_EVENT_TABLE()

                SelectDatabaseDialog::SelectDatabaseDialog(wxWindow* parent, bool saveMode, bool nameEditable,
                                                           const wxString& currentDatabasePath, bool scanned)
    : m_saveMode(saveMode), m_nameEditable(nameEditable)
{
    if (!LoadLayout(this, parent, "SelectDatabaseDialog"))
        return;

    m_databaseList = FindLayoutControl<wxListBox>(this, "DatabaseList");
    m_name = FindLayoutControl<wxTextCtrl>(this, "Name");
    m_author = FindLayoutControl<wxTextCtrl>(this, "Author");
    m_description = FindLayoutControl<wxTextCtrl>(this, "Description");
    m_version = FindLayoutControl<wxTextCtrl>(this, "Version");
    m_deleteDatabase = FindLayoutControl<wxButton>(this, "DeleteDatabase");
    wxPanel* listPanel = FindLayoutControl<wxPanel>(this, "ListPanel");

    if (m_saveMode && listPanel)
    {
        listPanel->Hide();
        Layout();
    }
    if (!m_nameEditable && m_name)
        m_name->Disable();
    if (!m_saveMode)
    {
        for (wxTextCtrl* control : {m_name, m_author, m_description, m_version})
            if (control)
                control->Disable();
    }
    // Never smaller than its controls, so that nothing overlaps.
    if (wxSizer* sizer = GetSizer())
        SetMinClientSize(sizer->GetMinSize());
    SetSize(wxSize(450, 250));
    if (m_saveMode)
        SetTitle(_("Save Database"));
    if (!(m_saveMode && m_nameEditable))
        m_currentDatabasePath = currentDatabasePath;

    FillDatabaseList(!scanned);
    FocusStart();
}

void SelectDatabaseDialog::FocusStart()
{
    // A new name is typed at once; Enter there is OK.
    if (m_saveMode && m_name && m_name->IsEnabled())
    {
        m_name->SetFocus();
        return;
    }
    // A focused list selects its first row by itself; start on OK instead.
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->SetFocus();
}

bool SelectDatabaseDialog::IsCurrentDatabase(const DatabaseInfo* info) const
{
    return info && !m_currentDatabasePath.empty() &&
           IsSameFolder(wxFileName::DirName(info->GetPath()), wxFileName::DirName(m_currentDatabasePath));
}

bool SelectDatabaseDialog::IsEditedDatabase(const DatabaseInfo* info) const
{
    return info && (IsCurrentDatabase(info) || info->GetIdentity() == GetDatabase()->GetSourceFolder().GetIdentity());
}

void SelectDatabaseDialog::FillDatabaseList(bool rescan)
{
    DatabaseInfoList& list = GetDatabaseInfoList();
    if (rescan)
        list.Rescan();
    if (m_databaseList)
        m_databaseList->Clear();
    m_selected = nullptr;
    for (uint32_t i = 0; i < list.GetCount(); ++i)
    {
        DatabaseInfo* info = list.GetAt(i);
        if (m_saveMode && info->IsInstalled())
            continue;
        // The current database's own entry before another that reaches its
        // folder through a link.
        if (IsCurrentDatabase(info) && (!m_selected || (m_selected->GetPath() != m_currentDatabasePath &&
                                                        info->GetPath() == m_currentDatabasePath)))
            m_selected = info;
        if (m_databaseList)
            m_databaseList->Append(info->GetName(), new DatabaseInfoClientData(info));
    }
    // Nothing is highlighted; what the fill selected is the current database.
    if (m_deleteDatabase)
        m_deleteDatabase->Disable();
    if (m_selected)
        ShowDatabaseInfo();
}

void SelectDatabaseDialog::ShowDatabaseInfo()
{
    if (!m_selected)
        return;
    SetText(m_name, m_selected->GetName());
    SetText(m_author, m_selected->GetAuthor());
    SetText(m_description, m_selected->GetDescription());
    SetText(m_version, m_selected->GetVersion());
}

void SelectDatabaseDialog::OnDatabaseSelected(wxCommandEvent& event)
{
    auto* data = dynamic_cast<DatabaseInfoClientData*>(event.GetClientObject());
    if (!data && m_databaseList && event.GetInt() >= 0 &&
        static_cast<unsigned>(event.GetInt()) < m_databaseList->GetCount())
        data = dynamic_cast<DatabaseInfoClientData*>(m_databaseList->GetClientObject(event.GetInt()));
    if (!data)
        return;
    m_selected = data->GetInfo();
    if (m_deleteDatabase)
        m_deleteDatabase->Enable(!m_selected->IsInstalled() && !IsEditedDatabase(m_selected));
    ShowDatabaseInfo();
}

void SelectDatabaseDialog::OnDatabaseActivated(wxCommandEvent& event)
{
    OnDatabaseSelected(event);
    AcceptAndClose();
}

void SelectDatabaseDialog::CopyFieldsInto(DatabaseInfo* info) const
{
    info->SetName(GetText(m_name));
    info->SetAuthor(GetText(m_author));
    info->SetDescription(GetText(m_description));
    info->SetVersion(GetText(m_version));
}

bool SelectDatabaseDialog::Validate()
{
    if (!m_saveMode)
        return true;
    if (m_nameEditable)
        return ConfirmDatabaseChoice();
    if (!m_selected)
        return false;
    // The save that follows writes the information file with the data files.
    CopyFieldsInto(m_selected);
    m_before = DatabaseFolderState(m_selected->GetPath());
    return true;
}

bool SelectDatabaseDialog::ConfirmDatabaseChoice()
{
    wxString folderName = GetText(m_name);
    ReplaceInvalidFileNameChars(folderName);
    folderName.Trim(true).Trim(false);
    DatabaseFolderState before;
    DatabaseNameCheck check = DatabaseNameCheck::Good;
    wxString reason;
    // The folder is held from its check on: a folder put in its place while
    // the question waits is never written through.
    m_selected = GetDatabaseInfoList().CreateDatabase(folderName, &before, GetDatabase(), &check, &reason, &m_held);
    if (!m_selected)
    {
        RefuseName(check, reason);
        return false;
    }
    if (!m_selected->IsCreated())
    {
        const wxString question = wxString::Format(
            _("The database %s already exists. Do you want to replace the existing database?"), m_selected->GetName());
        if (wxMessageBox(question, _("Save Database"), wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION | wxCENTRE, this) !=
            wxYES)
        {
            m_held.Close();
            return false;
        }
    }
    // The save that follows writes the information file with the data files.
    CopyFieldsInto(m_selected);
    m_before = before;
    return true;
}

void SelectDatabaseDialog::RefuseName(DatabaseNameCheck check, const wxString& reason)
{
    const DatabaseNameRefusal& why = GetDatabaseNameRefusal(check);
    if (!*why.message)
        return;
    // The folder in the way is named, with the reason.
    wxString message = wxGetTranslation(why.message);
    if (!reason.empty())
        message += "\n" + reason;
    wxMessageBox(message, wxGetTranslation(why.caption), wxOK | wxICON_ERROR | wxCENTRE, this);
}

void SelectDatabaseDialog::DeleteSelectedDatabase(wxCommandEvent&)
{
    // Installed databases and the one being edited stay; should the disk
    // make another the one being edited meanwhile, the catalogue's Delete
    // refuses it and says why.
    if (!m_selected || m_selected->IsInstalled() || IsEditedDatabase(m_selected))
        return;
    // A link is never followed: neither it nor what it leads to goes, and
    // the user is told so before being asked anything.
    if (DatabaseInfoList::IsLinkedFolder(m_selected))
    {
        const wxString why = wxString::Format(_("The folder of %s is a link to another folder, so it was not deleted."),
                                              m_selected->GetName()) +
                             "\n" + DatabaseInfoList::LinkedFolderReason(m_selected);
        wxMessageBox(why, _("Delete Database"), wxOK | wxICON_ERROR | wxCENTRE, this);
        return;
    }
    const wxString name = m_selected->GetName();
    const wxString question = wxString::Format(_("Are you sure you want to delete %s?"), name);
    if (wxMessageBox(question, _("Delete Database"), wxYES_NO | wxICON_QUESTION | wxCENTRE, this) != wxYES)
        return;
    // The folder may have become a link or another folder meanwhile, may
    // not be changed, or may hold more than the database: the user is told
    // what stayed and why.
    const DatabaseInfoList::Deletion deletion = GetDatabaseInfoList().Delete(m_selected);
    using Outcome = DatabaseInfoList::Deletion::Outcome;
    if (deletion.outcome == Outcome::NotDeleted)
    {
        wxMessageBox(wxString::Format(_("The database %s could not be deleted."), name) + "\n" + deletion.why,
                     _("Delete Database"), wxOK | wxICON_ERROR | wxCENTRE, this);
        return;
    }
    if (deletion.outcome == Outcome::FolderLeft)
        wxMessageBox(wxString::Format(_("The database %s was deleted, but its folder was left."), name) + "\n" +
                         deletion.why,
                     _("Delete Database"), wxOK | wxICON_EXCLAMATION | wxCENTRE, this);
    FillDatabaseList(true);
    FocusStart();
}
