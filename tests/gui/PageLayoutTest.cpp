// Every page of the richest record of each kind, and the pages of the parts
// the richest person lacks (bans, injuries, ...) on the first person that
// holds each, in the editor's frame at its opening size and at its minimum
// size: each visible control lies whole inside its parent (inside the
// scrolled area where the parent scrolls) and is no smaller than it needs
// to be, and a page larger than the section panel scrolls to its far
// corner. Every tab of a page's notebooks is looked at.
#include <functional>
#include <string>
#include <vector>

#include <wx/bookctrl.h>
#include <wx/scrolwin.h>

#include "application/MainFrame.h"
#include "application/controls/SectionControls.h"
#include "application/panels/DatabaseRecordPanel.h"
#include "database/Database.h"
#include "gui/support/MainFrameFixture.h"
#include "gui/support/PageGallery.h"
#include "gui/support/WholeWindows.h"

namespace
{

class PageLayoutTest : public MainFrameFixture
{
protected:
    // At the opening size every page shows whole without scrolling.
    bool m_wholeWithoutScrolling = false;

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
        ForEveryTab(*panel.GetPage(), [this, &panel](const wxString&) { ExpectShownPageWhole(panel); });
    }

    // The page of the record's section, on every tab.
    void ExpectPageWhole(SectionPanel& panel, DatabaseRecord& record, int sectionId)
    {
        SCOPED_TRACE(("page " + PageFileName(record.GetType(), sectionId)).utf8_string());
        frame->ShowRecord(&record, sectionId);
        Flush();
        if (!panel.GetPage())
        {
            ADD_FAILURE() << "no page shown";
            return;
        }
        ExpectEveryTabWhole(panel);
    }

    // Every page of the richest record of every kind at the frame's size,
    // and the pages of the parts that the richest person lacks, each on the
    // first person that holds it.
    void ExpectEveryPageWhole(const wxSize& frameSize)
    {
        frame->SetSize(frameSize);
        // The size it took, no smaller than its minimum.
        ASSERT_TRUE(WaitForSize(*frame, frame->GetSize()));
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
                ExpectPageWhole(*panel, *record, sectionId);
        }
        const std::vector<DatabaseRecord*> persons = RecordsOfKind(*GetDatabase(), kKindPerson);
        for (const PersonPart& part : PersonParts())
        {
            SCOPED_TRACE(std::string("the first person with ") + part.what);
            if (DatabaseRecord* holder = FirstHolder(persons, part))
                ExpectPageWhole(*panel, *holder, part.sectionId);
            else
                ADD_FAILURE() << "the sample has no person with " << part.what;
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
