/*
 * Edits a club's links with other clubs. The list shows the club's links, and the selected link
 * becomes m_link, which the edit rows read and write from this club's side. Selecting, adding and
 * deleting all call Refill, which leads UpdateControls to rebuild the list and to enable Delete
 * and the edit area only while a link is chosen. Activating a row sends an open event that carries
 * the link's other club.
 */
#include "application/panels/clubs/ClubAffiliationsPanel.h"

#include <wx/button.h>

#include "application/controls/PropertiedListCtrl.h"
#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/clubs/ClubLink.h"

ClubAffiliationsPanel::ClubAffiliationsPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "ClubAffiliationsPanel");
    m_list = FindLayoutControl<PropertiedListCtrl>(this, "Affiliations");
    m_delete = FindLayoutControl<wxButton>(this, "DeleteAffiliation");
    m_editArea = FindLayoutControl<wxWindow>(this, "EditAffiliationPanel");

    // The chosen link, seen from this club; every edit shows the list again.
    using L = ClubLink;
    // The part lambda reads m_link each time the rows run, so changing the selection needs no
    // rebinding of the rows.
    auto link = Rows().Refilling().Part([this](Club&) { return m_link; });
    link.Picker(
            "AffiliatedClub", &Database::clubTable, [this](L& l) { return l.GetAffiliatedClub(m_record); },
            [this](L& l, Club* club) {
                // A club is never affiliated to itself.
                if (club != m_record)
                    l.SetAffiliatedClub(m_record, club);
            })
        .Check(
            "IsMainClub", [this](L& l) { return l.GetMainClub() == m_record; },
            [this](L& l, bool main) { l.SetIsMainClub(m_record, main); })
        .Date("StartDate", &L::GetStartDate, &L::SetStartDate)
        .Check("MoveFreely", &L::GetMoveFreely, &L::SetMoveFreely)
        .Check("GoOnLoan", &L::GetGoOnLoan, &L::SetGoOnLoan)
        .Check("FirstOption", &L::GetFirstOption, &L::SetFirstOption)
        .Check("PlayFriendlies", &L::GetPlayFriendlies, &L::SetPlayFriendlies)
        .Check("SameBoard", &L::GetSameBoard, &L::SetSameBoard)
        .Check("FinancialHelp", &L::GetFinancialHelp, &L::SetFinancialHelp);

    if (auto* add = FindLayoutControl<wxButton>(this, "AddAffiliation"))
        add->Bind(wxEVT_BUTTON, &ClubAffiliationsPanel::OnAdd, this);
    if (m_delete)
        m_delete->Bind(wxEVT_BUTTON, &ClubAffiliationsPanel::OnDelete, this);
    if (m_list)
    {
        m_list->Bind(PropertiedListCtrlDeleteEvent, &ClubAffiliationsPanel::OnDelete, this);
        m_list->Bind(PropertiedListCtrlSelectedEvent, &ClubAffiliationsPanel::OnSelected, this);
        m_list->Bind(PropertiedListCtrlActivatedEvent, &ClubAffiliationsPanel::OnActivated, this);
    }
}

ClubAffiliationsPanel::~ClubAffiliationsPanel()
{
    if (m_list)
        m_list->ForgetRows();
}

void ClubAffiliationsPanel::SetRecord(DatabaseRecord* record)
{
    // Only a club record clears the choice, so that a link of the previous club is never edited
    // against the new one.
    if (dynamic_cast<Club*>(record))
        m_link = nullptr;
    ClubPanel::SetRecord(record);
}

void ClubAffiliationsPanel::UpdateControls()
{
    // With no club there is nothing to list, and the controls keep their last state.
    if (!m_record)
        return;
    RefreshList();
    if (m_delete)
        m_delete->Enable(m_link != nullptr);
    if (m_editArea)
        m_editArea->Enable(m_link != nullptr);
}

void ClubAffiliationsPanel::ForgetRecord()
{
    ClubPanel::ForgetRecord();
    m_link = nullptr;
    // The list is emptied so that it holds none of the forgotten club's links.
    if (m_list)
        m_list->SetItems(PropertiedArray());
}

void ClubAffiliationsPanel::RefreshList()
{
    if (!m_list || !m_record)
        return;
    PropertiedArray links;
    m_record->GetAffiliations(links);
    m_list->SetContext(m_record);
    // Passing m_link keeps the chosen link selected after the rows are rebuilt.
    m_list->SetItems(links, m_link);
}

void ClubAffiliationsPanel::OnAdd(wxCommandEvent&)
{
    // The new link is not selected, and nothing refills when the club refuses the add.
    if (m_record && m_record->AddAffiliation(*GetDatabase()))
        Refill();
}

void ClubAffiliationsPanel::OnDelete(wxCommandEvent&)
{
    if (!m_record || !m_link)
        return;
    // m_link is cleared before the link is freed, so the refill that follows cannot read a freed
    // link through the rows.
    ClubLink* link = m_link;
    m_link = nullptr;
    // The list lets go of the link before it is freed.
    if (m_list)
        m_list->SetItems(PropertiedArray());
    GetDatabase()->clubLinkTable->RemoveLink(link);
    Refill();
}

void ClubAffiliationsPanel::OnSelected(wxCommandEvent&)
{
    if (!m_record || !m_list)
        return;
    // The result is null when nothing is selected or the item is not a ClubLink, and the refill
    // then disables the edit area.
    m_link = dynamic_cast<ClubLink*>(m_list->GetCurrentItem());
    Refill();
}

void ClubAffiliationsPanel::OnActivated(wxCommandEvent&)
{
    // other stays null when there is no club, no chosen link, or no club on the far side of the
    // link.
    Club* other = m_record && m_link ? m_link->GetAffiliatedClub(m_record) : nullptr;
    if (!other)
        return;
    // The data is a member, so the client object outlives the synchronous ProcessEvent below.
    m_openData.SetRecord(other);
    wxCommandEvent open(DBRecordPanelOpenEvent, GetId());
    open.SetEventObject(this);
    open.SetClientObject(&m_openData);
    // Goes through this panel's handler chain, and a command event propagates up to the parent
    // windows.
    GetEventHandler()->ProcessEvent(open);
}
