/*
 * Keeps a list of tabs (text and the owner's pointer) and a selection index, and draws them left
 * to right from a small margin. Clicks and arrow keys select through SelectByUser, which sends
 * TabCtrlSelChangedEvent. No rectangles are stored: GetItemRect sums the text widths of the tabs
 * before it each time, and HitTest, painting and the best size all derive from those widths. Every
 * change to the items goes through ItemsChanged, so the best size is recomputed and the strip
 * repainted.
 */
#include "application/controls/TabCtrl.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "application/EditorEvents.h"

wxDEFINE_EVENT(TabCtrlSelChangedEvent, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(TabCtrl, wxControl);
wxIMPLEMENT_DYNAMIC_CLASS(TabCtrlXmlHandler, wxXmlResourceHandler);

namespace
{

// Space around a tab's text, and the strip's margin before the first tab.
const int kPadX = 12;
const int kPadY = 6;
const int kMargin = 2;

} // namespace

bool TabCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                     const wxString& name)
{
    // The paint handler fills the whole area itself, so no separate erase is wanted.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxControl::Create(parent, id, pos, size, style | wxBORDER_NONE, wxDefaultValidator, name))
        return false;
    Bind(wxEVT_PAINT, &TabCtrl::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &TabCtrl::OnLeftDown, this);
    Bind(wxEVT_KEY_DOWN, &TabCtrl::OnKeyDown, this);
    // Focus gain and loss both repaint, so the focus rectangle on the selected tab appears and
    // disappears.
    Bind(wxEVT_SET_FOCUS, &TabCtrl::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &TabCtrl::OnFocus, this);
    SetInitialSize(size);
    return true;
}

bool TabCtrl::InsertItem(int index, const wxString& text, void* data)
{
    if (index < 0 || index > GetItemCount())
        return false;
    m_items.insert(m_items.begin() + index, Item{text, data});
    // The selection follows its tab. With selection 2, an insert at 1 or at 2 makes it 3.
    if (m_selection >= index)
        ++m_selection;
    ItemsChanged();
    return true;
}

bool TabCtrl::DeleteItem(int index)
{
    if (!IsValid(index))
        return false;
    m_items.erase(m_items.begin() + index);
    // Deleting an earlier tab shifts the selection down: selection 3, delete 1, gives 2.
    if (m_selection == index)
        m_selection = -1;
    else if (m_selection > index)
        --m_selection;
    ItemsChanged();
    return true;
}

void TabCtrl::DeleteAllItems()
{
    m_items.clear();
    m_selection = -1;
    ItemsChanged();
}

int TabCtrl::SetSelection(int index)
{
    if (!IsValid(index))
        return -1;
    const int previous = m_selection;
    m_selection = index;
    // The selection is only redrawn; no event is sent, unlike a user's choice.
    Refresh();
    return previous;
}

wxString TabCtrl::GetItemText(int index) const
{
    return IsValid(index) ? m_items[index].text : wxString();
}

bool TabCtrl::SetItemText(int index, const wxString& text)
{
    if (!IsValid(index))
        return false;
    m_items[index].text = text;
    ItemsChanged();
    return true;
}

void* TabCtrl::GetItemData(int index) const
{
    return IsValid(index) ? m_items[index].data : nullptr;
}

bool TabCtrl::SetItemData(int index, void* data)
{
    if (!IsValid(index))
        return false;
    m_items[index].data = data;
    return true;
}

bool TabCtrl::GetItemRect(int index, wxRect& rect) const
{
    if (!IsValid(index))
        return false;
    // Example: widths 60 and 80 put tab 2 at x = 2 + 60 + 80 = 142.
    int x = kMargin;
    for (int i = 0; i < index; ++i)
        x += TabWidth(m_items[i]);
    rect = wxRect(x, 0, TabWidth(m_items[index]), TabHeight());
    return true;
}

int TabCtrl::HitTest(const wxPoint& point) const
{
    wxRect rect;
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetItemRect(i, rect) && rect.Contains(point))
            return i;
    return -1;
}

wxSize TabCtrl::DoGetBestClientSize() const
{
    // The margin is counted on both ends of the row.
    int width = 2 * kMargin;
    for (const Item& item : m_items)
        width += TabWidth(item);
    return wxSize(width, TabHeight());
}

int TabCtrl::TabHeight() const
{
    // The extra pixel is the row for the strip's bottom line drawn at TabHeight() - 1.
    return GetCharHeight() + 2 * kPadY + 1;
}

int TabCtrl::TabWidth(const Item& item) const
{
    return GetTextExtent(item.text).x + 2 * kPadX;
}

void TabCtrl::ItemsChanged()
{
    InvalidateBestSize();
    Refresh();
}

void TabCtrl::SelectByUser(int index)
{
    // Index -1 from a miss, arrows past either end, and re-clicking the selected tab report
    // nothing. Right arrow with no selection selects tab 0.
    if (!IsValid(index) || index == m_selection)
        return;
    SetSelection(index);
    SendEditorEvent(this, TabCtrlSelChangedEvent, index);
}

void TabCtrl::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    // The parent's colour makes the selected tab blend with the page around it.
    const wxColour face =
        GetParent() ? GetParent()->GetBackgroundColour() : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    dc.SetBackground(wxBrush(face));
    dc.Clear();
    dc.SetFont(GetFont());

    const wxSize client = GetClientSize();
    const int bottom = TabHeight() - 1;
    dc.SetPen(wxPen(shadow));
    dc.DrawLine(0, bottom, client.x, bottom);

    wxRect rect;
    for (int i = 0; i < GetItemCount(); ++i)
    {
        GetItemRect(i, rect);
        const bool selected = i == m_selection;
        // The selected tab is open towards the page below it.
        dc.SetBrush(wxBrush(selected ? face : face.ChangeLightness(92)));
        dc.SetPen(wxPen(shadow));
        // Unselected tabs sit 2 pixels lower. Each outline reaches 3 pixels below its rectangle,
        // past the bottom line.
        dc.DrawRoundedRectangle(rect.x, rect.y + (selected ? 0 : 2), rect.width, rect.height + 3, 3);
        if (selected)
        {
            dc.SetPen(wxPen(face));
            // Redraws the bottom line under the selected tab in the face colour, opening it into
            // the page.
            dc.DrawLine(rect.x + 1, bottom, rect.GetRight(), bottom);
        }
        dc.SetTextForeground(IsEnabled() ? GetForegroundColour() : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
        const wxSize text = dc.GetTextExtent(m_items[i].text);
        // Text is centred vertically; on unselected tabs it drops one pixel with their lowered
        // outline.
        const wxPoint at(rect.x + kPadX, rect.y + (rect.height - text.y) / 2 + (selected ? 0 : 1));
        dc.DrawText(m_items[i].text, at);
        if (selected && HasFocus())
            wxRendererNative::Get().DrawFocusRect(this, dc, wxRect(at, text).Inflate(2, 1));
    }
}

void TabCtrl::OnLeftDown(wxMouseEvent& event)
{
    // Taking focus on a click lets the arrow keys work afterwards.
    if (AcceptsFocus())
        SetFocus();
    SelectByUser(HitTest(event.GetPosition()));
    // Skipped so default mouse handling still runs.
    event.Skip();
}

void TabCtrl::OnKeyDown(wxKeyEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        SelectByUser(m_selection - 1);
        break;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        SelectByUser(m_selection + 1);
        break;
    default:
        // Other keys, such as Tab for navigation, pass on.
        event.Skip();
    }
}

void TabCtrl::OnFocus(wxFocusEvent& event)
{
    Refresh();
    event.Skip();
}
