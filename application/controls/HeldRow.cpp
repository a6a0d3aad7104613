#include "application/controls/HeldRow.h"

#include <utility>

HeldRow::HeldRow(wxListCtrl* list, Finder find) : m_list(list), m_find(std::move(find))
{
    if (m_list)
        m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, &HeldRow::OnDeselected, this);
}

HeldRow::~HeldRow()
{
    if (m_list)
        m_list->Unbind(wxEVT_LIST_ITEM_DESELECTED, &HeldRow::OnDeselected, this);
}

void HeldRow::Draw()
{
    const long index = m_list ? m_find() : wxNOT_FOUND;
    if (index != wxNOT_FOUND)
        Draw(index);
}

void HeldRow::Draw(long index)
{
    if (!m_list)
        return;
    m_drawing = true;
    m_list->SetItemState(index, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED,
                         wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED);
    m_drawing = false;
    m_list->EnsureVisible(index);
}

void HeldRow::OnDeselected(wxListEvent&)
{
    if (m_drawing || !m_list)
        return;
    // A move to another row has selected it by the time this runs. The
    // call dies with the list, and finds nothing once this is gone.
    m_list->CallAfter([held = wxWeakRef<HeldRow>(this)] {
        if (held && held->m_list && held->m_list->GetSelectedItemCount() == 0)
            held->Draw();
    });
}
