#include "gui/support/WholeWindows.h"

#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/bookctrl.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "gui/support/RealInput.h"

namespace
{

// The size the window needs to show itself whole: its best size, which a
// maximum size would cap.
wxSize NaturalSize(wxWindow* window)
{
    const wxSize max = window->GetMaxSize();
    if (max == wxDefaultSize)
        return window->GetBestSize();
    window->SetMaxSize(wxDefaultSize);
    window->InvalidateBestSize();
    const wxSize size = window->GetBestSize();
    window->SetMaxSize(max);
    window->InvalidateBestSize();
    return size;
}

// Controls that scroll what they show: their best size is all of it, and
// they need only their minimum.
bool ScrollsItself(wxWindow* window)
{
    if (auto* text = dynamic_cast<wxTextCtrl*>(window))
        return text->IsMultiLine();
    return dynamic_cast<wxScrollHelperBase*>(window) || dynamic_cast<wxListCtrl*>(window) ||
           dynamic_cast<wxTreeCtrl*>(window) || dynamic_cast<wxListBox*>(window) ||
           dynamic_cast<wxHtmlWindow*>(window) || dynamic_cast<wxGrid*>(window);
}

// An ellipsized label may be narrower than its text when its tooltip holds
// the whole text.
bool ShowsWholeTextAsTooltip(wxWindow* window)
{
    auto* label = dynamic_cast<wxStaticText*>(window);
    return label && label->HasFlag(wxST_ELLIPSIZE_END | wxST_ELLIPSIZE_MIDDLE | wxST_ELLIPSIZE_START) &&
           window->GetToolTipText() == label->GetLabelText();
}

// The area of the parent that its children may take, on the screen: the
// whole scrolled area of a scrolled parent, the client area of any other.
wxRect ChildArea(wxWindow* parent)
{
    if (auto* scrolled = dynamic_cast<wxScrollHelperBase*>(parent))
        return wxRect(parent->ClientToScreen(scrolled->CalcScrolledPosition(wxPoint(0, 0))), parent->GetVirtualSize());
    return wxRect(parent->ClientToScreen(wxPoint(0, 0)), parent->GetClientSize());
}

} // namespace

wxString DescribeControl(wxWindow* control, wxWindow* root)
{
    wxString text = wxString(control->GetClassInfo()->GetClassName()) + " \"" + control->GetName() + "\"";
    if (auto* label = dynamic_cast<wxStaticText*>(control))
        text += " \"" + label->GetLabel() + "\"";
    for (wxWindow* parent = control->GetParent(); parent && parent != root; parent = parent->GetParent())
        text += " in \"" + parent->GetName() + "\"";
    return text;
}

wxString SizeText(const wxSize& size)
{
    return wxString::Format("%dx%d", size.x, size.y);
}

wxString RectText(const wxRect& rect)
{
    return wxString::Format("(%d,%d %dx%d)", rect.x, rect.y, rect.width, rect.height);
}

void ExpectWhole(wxWindow* window, wxWindow* root)
{
    if (!window->IsShown())
        return;
    wxWindow* parent = window->IsTopLevel() ? nullptr : window->GetParent();
    // A static box is drawn around what its sizer holds, which is checked;
    // the toolkit reports its frame a little off.
    if (parent && !dynamic_cast<wxBookCtrlBase*>(parent) && !dynamic_cast<wxStaticBox*>(window))
    {
        const wxRect area = ChildArea(parent);
        const wxRect rect = window->GetScreenRect();
        EXPECT_TRUE(area.Contains(rect)) << DescribeControl(window, root) << " at " << RectText(rect)
                                         << " is cut: its parent holds " << RectText(area);
    }
    const wxSize size = window->GetSize();
    const wxSize needed = ScrollsItself(window) ? window->GetMinSize() : NaturalSize(window);
    // A static box is as large as its sizer makes it.
    if (!ShowsWholeTextAsTooltip(window) && !dynamic_cast<wxStaticBox*>(window))
    {
        EXPECT_TRUE(size.x >= needed.x && size.y >= needed.y)
            << DescribeControl(window, root) << " is " << SizeText(size) << " but needs " << SizeText(needed);
    }
    // The windows inside a control are its own to place; the pages of a
    // notebook are ours.
    if (dynamic_cast<wxControl*>(window) && !dynamic_cast<wxStaticBox*>(window) &&
        !dynamic_cast<wxBookCtrlBase*>(window))
        return;
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            ExpectWhole(child, root);
}

void ForEveryTab(wxWindow& window, const std::function<void(const wxString& tab)>& check)
{
    std::vector<wxBookCtrlBase*> books;
    std::function<void(wxWindow*)> find = [&](wxWindow* below) {
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(below))
            books.push_back(book);
        for (wxWindow* child : below->GetChildren())
            find(child);
    };
    find(&window);
    check(wxString());
    for (wxBookCtrlBase* book : books)
    {
        if (!book->IsShownOnScreen())
            continue;
        const int selected = book->GetSelection();
        for (size_t tab = 0; tab < book->GetPageCount(); ++tab)
        {
            if (int(tab) == selected)
                continue;
            const wxString label = book->GetPageText(tab);
            SCOPED_TRACE(("tab \"" + label + "\" of " + book->GetName()).utf8_string());
            book->ChangeSelection(tab);
            EXPECT_TRUE(WaitFor([book, tab] { return book->GetPage(tab)->IsShownOnScreen(); }))
                << "the tab never shows";
            FlushEvents();
            check(label);
        }
        if (selected >= 0)
            book->ChangeSelection(size_t(selected));
    }
}

bool DateTextShowsWhole(wxWindow& date)
{
    wxTextCtrl* text = TextOfDate(date);
    return text && EntryTextShowsWhole(*text);
}

bool EntryTextShowsWhole(wxWindow& control)
{
    if (!GTK_IS_ENTRY(control.GetHandle()))
        return false;
    GtkEntry* entry = GTK_ENTRY(control.GetHandle());
    int width = 0;
    pango_layout_get_pixel_size(gtk_entry_get_layout(entry), &width, nullptr);
    GdkRectangle area{0, 0, 0, 0};
    gtk_entry_get_text_area(entry, &area);
    return width > 0 && width <= area.width;
}

bool EntryFitsText(wxWindow& control, const wxString& text)
{
    if (!GTK_IS_ENTRY(control.GetHandle()))
        return false;
    GtkEntry* entry = GTK_ENTRY(control.GetHandle());
    PangoLayout* layout = pango_layout_copy(gtk_entry_get_layout(entry));
    pango_layout_set_text(layout, text.utf8_str(), -1);
    int width = 0;
    pango_layout_get_pixel_size(layout, &width, nullptr);
    g_object_unref(layout);
    GdkRectangle area{0, 0, 0, 0};
    gtk_entry_get_text_area(entry, &area);
    return width > 0 && width <= area.width;
}
