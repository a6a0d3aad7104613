// Every page of the richest record of each kind, in the editor's frame at
// its opening size and at its minimum size: each visible control lies
// whole inside its parent (inside the scrolled area where the parent
// scrolls) and is no smaller than it needs to be, and a page larger than
// the section panel scrolls to its far corner. Every tab of a page's
// notebooks is looked at.
#include <functional>
#include <vector>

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

#include "application/MainFrame.h"
#include "application/controls/SectionControls.h"
#include "application/panels/DatabaseRecordPanel.h"
#include "database/Database.h"
#include "gui/support/MainFrameFixture.h"
#include "gui/support/PageGallery.h"

namespace
{

// The control's class and name, and the names of its parents up to the
// page: "wxSpinCtrl "Amount" in "TransferBudget"".
wxString DescribeControl(wxWindow* control, wxWindow* page)
{
    wxString text = wxString(control->GetClassInfo()->GetClassName()) + " \"" + control->GetName() + "\"";
    if (auto* label = dynamic_cast<wxStaticText*>(control))
        text += " \"" + label->GetLabel() + "\"";
    for (wxWindow* parent = control->GetParent(); parent && parent != page; parent = parent->GetParent())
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
        return wxRect(parent->ClientToScreen(scrolled->CalcScrolledPosition(wxPoint(0, 0))),
                      parent->GetVirtualSize());
    return wxRect(parent->ClientToScreen(wxPoint(0, 0)), parent->GetClientSize());
}

class PageLayoutTest : public MainFrameFixture
{
protected:
    // At the opening size every page shows whole without scrolling.
    bool m_wholeWithoutScrolling = false;

    // Checks the window and every shown window below it; notebook pages are
    // placed by their notebook and checked by what they hold.
    void ExpectWhole(wxWindow* window, wxWindow* page)
    {
        if (!window->IsShown())
            return;
        wxWindow* parent = window->GetParent();
        // A static box is drawn around what its sizer holds, which is
        // checked; the toolkit reports its frame a little off.
        if (parent && !dynamic_cast<wxBookCtrlBase*>(parent) && !dynamic_cast<wxStaticBox*>(window))
        {
            const wxRect area = ChildArea(parent);
            const wxRect rect = window->GetScreenRect();
            EXPECT_TRUE(area.Contains(rect)) << DescribeControl(window, page) << " at " << RectText(rect)
                                             << " is cut: its parent holds " << RectText(area);
        }
        const wxSize size = window->GetSize();
        const wxSize needed = ScrollsItself(window) ? window->GetMinSize() : NaturalSize(window);
        // A static box is as large as its sizer makes it.
        if (!ShowsWholeTextAsTooltip(window) && !dynamic_cast<wxStaticBox*>(window))
        {
            EXPECT_TRUE(size.x >= needed.x && size.y >= needed.y)
                << DescribeControl(window, page) << " is " << SizeText(size) << " but needs " << SizeText(needed);
        }
        // The windows inside a control are its own to place.
        if (dynamic_cast<wxControl*>(window) && !dynamic_cast<wxStaticBox*>(window))
            return;
        for (wxWindow* child : window->GetChildren())
            if (!child->IsTopLevel())
                ExpectWhole(child, page);
    }

    // A page larger than the panel scrolls to its far corner.
    void ExpectScrollsToEveryCorner(SectionPanel& panel)
    {
        wxScrolledWindow& view = *panel.GetView();
        const wxSize client = view.GetClientSize(), full = panel.GetPage()->GetBestSize();
        view.Scroll(full.x, full.y);
        FlushEvents();
        const wxPoint end = view.CalcScrolledPosition(wxPoint(full.x, full.y));
        EXPECT_LE(end.x, client.x) << "the page is " << SizeText(full) << " wide, the panel "
                                   << SizeText(client) << ": it does not scroll across";
        EXPECT_LE(end.y, client.y) << "the page is " << SizeText(full) << " high, the panel "
                                   << SizeText(client) << ": it does not scroll down";
        view.Scroll(0, 0);
        FlushEvents();
    }

    void ExpectShownPageWhole(SectionPanel& panel)
    {
        if (m_wholeWithoutScrolling)
        {
            const wxSize client = panel.GetView()->GetClientSize(), full = panel.GetPage()->GetBestSize();
            EXPECT_TRUE(full.x <= client.x && full.y <= client.y)
                << "the page needs " << SizeText(full) << ", the panel shows " << SizeText(client);
        }
        ExpectWhole(panel.GetPage(), panel.GetPage());
        ExpectScrollsToEveryCorner(panel);
    }

    // The page shown, once for every tab of its notebooks.
    void ExpectEveryTabWhole(SectionPanel& panel)
    {
        std::vector<wxBookCtrlBase*> books;
        std::function<void(wxWindow*)> find = [&](wxWindow* window) {
            if (auto* book = dynamic_cast<wxBookCtrlBase*>(window))
                books.push_back(book);
            for (wxWindow* child : window->GetChildren())
                find(child);
        };
        find(panel.GetPage());
        ExpectShownPageWhole(panel);
        for (wxBookCtrlBase* book : books)
        {
            const int selected = book->GetSelection();
            for (size_t tab = 0; tab < book->GetPageCount(); ++tab)
            {
                if (int(tab) == selected)
                    continue;
                SCOPED_TRACE(("tab \"" + book->GetPageText(tab) + "\"").utf8_string());
                book->ChangeSelection(tab);
                FlushEvents();
                ExpectShownPageWhole(panel);
            }
            if (selected >= 0)
                book->ChangeSelection(size_t(selected));
        }
    }

    // Every page of the richest record of every kind at the frame's size.
    void ExpectEveryPageWhole(const wxSize& frameSize)
    {
        frame->SetSize(frameSize);
        Flush();
        SectionPanel* panel = Pages();
        ASSERT_NE(panel, nullptr);
        for (int kind : KindsWithPages())
        {
            DatabaseRecord* record = RichestAndPoorest(RecordsOfKind(*GetDatabase(), kind)).first;
            if (!record)
            {
                ADD_FAILURE() << "the sample has no record of kind " << kind;
                continue;
            }
            for (int sectionId : SectionsWithPages(*record))
            {
                SCOPED_TRACE(("page " + PageFileName(kind, sectionId)).utf8_string());
                frame->ShowRecord(record, sectionId);
                Flush();
                if (!panel->GetPage())
                {
                    ADD_FAILURE() << "no page shown";
                    continue;
                }
                ExpectEveryTabWhole(*panel);
            }
        }
    }
};

TEST_F(PageLayoutTest, EveryPageIsWholeOrScrollsAtTheOpeningSize)
{
    const wxSize opening = frame->GetSize();
    // It fits a screen of 1366 x 768 with a desktop panel and a title bar.
    EXPECT_LE(opening.x, 1366);
    EXPECT_LE(opening.y, 700);
    Load("Sample");
    m_wholeWithoutScrolling = true;
    ExpectEveryPageWhole(opening);
}

TEST_F(PageLayoutTest, EveryPageIsWholeOrScrollsAtTheMinimumSize)
{
    Load("Sample");
    ExpectEveryPageWhole(frame->GetMinSize());
}

} // namespace
