#include "application/panels/ListSection.h"

#include <algorithm>
#include <utility>

#include <wx/button.h>
#include <wx/scrolwin.h>
#include <wx/wupdlock.h>

#include "application/EditorLayout.h"
#include "application/controls/EditorValueControls.h"

ListSectionBase::~ListSectionBase()
{
    // The rows' controls may outlive the section while the page goes: they
    // must not report into it.
    wxScrolledWindow* window = m_grid.GetWindow();
    if (!window)
        return;
    for (const ColumnHandler& column : m_columns)
        window->Unbind(wxEventTypeTag<wxCommandEvent>(column.type), &ListSectionBase::OnField, this, column.id);
    m_grid.Empty();
}

void ListSectionBase::AttachWindows(wxWindow* page, const ListSectionNames& names)
{
    m_grid.SetWindow(FindLayoutControl<wxScrolledWindow>(page, names.scroll));
    m_grid.SetRowBoxFormat(names.rowBox);
    const auto bind = [page](const char* name, void (ListSectionBase::*handler)(wxCommandEvent&),
                             ListSectionBase* section) -> wxButton* {
        if (!name)
            return nullptr;
        auto* button = FindLayoutControl<wxButton>(page, name);
        if (button)
            button->Bind(wxEVT_BUTTON, handler, section);
        return button;
    };
    m_add = bind(names.add, &ListSectionBase::OnAdd, this);
    m_remove = bind(names.remove, &ListSectionBase::OnDelete, this);
    m_up = bind(names.up, &ListSectionBase::OnUp, this);
    m_down = bind(names.down, &ListSectionBase::OnDown, this);
    EnableButtons();
}

void ListSectionBase::AddColumn(const char* name, const wxString& header, wxEventType type,
                                std::function<void(wxCommandEvent&)> handle)
{
    const int id = XRCID(name);
    m_headers.push_back(header);
    m_grid.SetHeaders(m_headers);
    m_grid.SetColumnCount(static_cast<uint8_t>(m_headers.size()));
    m_columns.push_back({id, type, std::move(handle)});
    if (wxScrolledWindow* window = m_grid.GetWindow())
        window->Bind(wxEventTypeTag<wxCommandEvent>(type), &ListSectionBase::OnField, this, id);
}

void ListSectionBase::OnField(wxCommandEvent& event)
{
    for (const ColumnHandler& column : m_columns)
        if (column.id == event.GetId() && column.type == event.GetEventType())
            column.handle(event);
}

void ListSectionBase::Rebuild()
{
    wxScrolledWindow* window = m_grid.GetWindow();
    if (!window)
        return;
    {
        wxWindowUpdateLocker frozen(window);
        m_grid.Clear();
        const int count = GetCount();
        for (int i = 0; i < count; ++i)
            AddRow(static_cast<uint8_t>(i), m_grid);
        m_grid.UpdateLayout();
    }
    m_carried.clear();
    EnableButtons();
}

bool ListSectionBase::TakeCarriedTick(const void* entry)
{
    auto found = std::find(m_carried.begin(), m_carried.end(), entry);
    if (found == m_carried.end())
        return false;
    m_carried.erase(found);
    return true;
}

void ListSectionBase::EnableButtons()
{
    const bool owner = HasOwner();
    if (m_add)
        m_add->Enable(owner && GetCount() < kMaxEntries);
    for (wxButton* button : {m_remove, m_up, m_down})
        if (button)
            button->Enable(owner);
}

std::vector<wxCheckBox*> ListSectionBase::TickedBoxes() const
{
    // The count is read once; a missing entry leaves a gap in the names.
    std::vector<wxCheckBox*> ticked;
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        if (wxCheckBox* box = m_grid.FindRowBox(i); box && box->IsChecked())
            ticked.push_back(box);
    return ticked;
}

template <class Work, class Show>
void ListSectionBase::RunButton(Work&& work, Show&& show)
{
    if (!HasOwner())
        return;
    // The rows go at the rebuild: an edit still in a focused row control is
    // written while its entry is there.
    if (wxScrolledWindow* window = m_grid.GetWindow())
        CommitFocusedValueControl(window);
    // work says whether the list may have changed.
    if (HasOwner() && !work())
    {
        EnableButtons();
        return;
    }
    show();
}

template <class Work>
void ListSectionBase::RunButton(Work&& work)
{
    RunButton(std::forward<Work>(work), [this] { Rebuild(); });
}

void ListSectionBase::AppendLastRow()
{
    wxScrolledWindow* window = m_grid.GetWindow();
    const int last = GetCount() - 1;
    // Only a grid that shows every entry before the new one in its own
    // row takes it at its end; any other is built again.
    if (!window || !m_grid.HasGrid() || last < 0 || m_grid.GetRowCount() != last)
    {
        Rebuild();
        return;
    }
    {
        wxWindowUpdateLocker frozen(window);
        m_grid.ClearTicks();
        AddRow(static_cast<uint8_t>(last), m_grid);
        m_grid.UpdateLayout();
    }
    EnableButtons();
}

void ListSectionBase::OnAdd(wxCommandEvent&)
{
    // A refused add changes nothing, on screen either; an accepted one adds
    // the new entry's row, keeps the others' windows and clears every tick.
    RunButton([this] { return GetCount() < kMaxEntries && AddEntry(); }, [this] { AppendLastRow(); });
}

void ListSectionBase::OnDelete(wxCommandEvent&)
{
    // The boxes stay until the rebuild, each still pointing at its entry.
    RunButton([this] {
        for (wxCheckBox* box : TickedBoxes())
            RemoveEntryOf(*box);
        return true;
    });
}

void ListSectionBase::Move(int step)
{
    RunButton([this, step] {
        std::vector<wxCheckBox*> ticked = TickedBoxes();
        // Up from the top, Down from the bottom: a group moves as a whole.
        if (step > 0)
            std::reverse(ticked.begin(), ticked.end());
        for (wxCheckBox* box : ticked)
            MoveEntryOf(*box, step);
        return true;
    });
}

void ListSectionBase::OnUp(wxCommandEvent&)
{
    Move(-1);
}

void ListSectionBase::OnDown(wxCommandEvent&)
{
    Move(1);
}
