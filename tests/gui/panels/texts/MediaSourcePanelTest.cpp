/*
 * Tests the media source details page through the shared text-page fixture, finding sample sources
 * by their scope and setting them on the cached page. The scope decides which table the area
 * picker offers: nations for national, regions for regional, clubs or competitions for those
 * scopes, and none for worldwide or an unknown scope. Choosing a scope in the combo box changes
 * the record's scope and area and rebinds the picker. The last test edits every control, including
 * both names through the language dialog, then reloads the database and checks the values on a
 * fresh page.
 */
#include <wx/textctrl.h>

#include "database/records/texts/MediaSource.h"
#include "gui/panels/texts/TextPageTest.h"

namespace
{

class MediaSourcePanelTest : public TextPageTest
{
protected:
    DatabaseRecordPanel* Page() { return PageOf(kKindMediaSource, kSectionMediaSourceDetails); }

    // Returns the first source with that scope, or null after a recorded failure, so callers
    // assert the result; scope 0 is used as a scope none of the named ones match.
    static MediaSource* WithScope(uint8_t scope)
    {
        return Find(&Database::mediaSourceTable, [scope](MediaSource& m) { return m.GetScope() == scope; });
    }

    // What the area picker offers and shows, and whether it can be used.
    struct Area
    {
        // Null when the picker offers no table to choose from.
        BaseDatabaseTable* table;
        DatabaseRecord* record;
        bool enabled;
        // The picker's SelectRecordButton state, checked apart from the picker's own enabled
        // state.
        bool selectable;
    };
    // When the picker or its button is missing, the value-initialised Area is returned: null table
    // and record, both flags false.
    static Area ShownArea(wxWindow* page)
    {
        auto* picker = FindControl<DBRecordPanel>(page, "Area");
        auto* select = picker ? FindControl<wxWindow>(picker, "SelectRecordButton") : nullptr;
        if (!picker || !select)
            return {};
        return {picker->GetTable(), picker->GetRecord(), picker->IsEnabled(), select->IsEnabled()};
    }
};

TEST_F(MediaSourcePanelTest, ShowsEachSourceAndItsAreaByItsScope)
{
    Database& db = *GetDatabase();
    DatabaseRecordPanel* page = Page();
    // Each scope must occur in the sample, or the ASSERT below stops the test.
    MediaSource* national = WithScope(kMediaScopeNational);
    MediaSource* regional = WithScope(kMediaScopeRegional);
    MediaSource* worldwide = WithScope(kMediaScopeWorldwide);
    ASSERT_TRUE(page && national && regional && worldwide);
    EXPECT_EQ(page->GetSectionId(), kSectionMediaSourceDetails);

    page->SetRecord(national);
    EXPECT_EQ(FindControl<wxTextCtrl>(page, "ShortName")->GetValue(), national->GetCurrentLanguage()->GetShortName());
    EXPECT_EQ(FindControl<wxTextCtrl>(page, "LongName")->GetValue(), national->GetCurrentLanguage()->GetLongName());
    // The expected URL and labels are the sample's values for this source.
    EXPECT_EQ(FindControl<EditorTextCtrl>(page, "Url")->GetValue(), "http://national.example");
    EXPECT_EQ(SelectedLabel(page, "Type"), "Newspaper");
    EXPECT_EQ(SelectedLabel(page, "Period"), "Weekly");
    EXPECT_EQ(SelectedLabel(page, "Scope"), "National");
    Area area = ShownArea(page);
    EXPECT_EQ(area.table, db.nationTable);
    // The sample's national source has the second nation as its area.
    EXPECT_EQ(area.record, db.nationTable->GetAt(1));
    EXPECT_TRUE(area.enabled && area.selectable);
    Screenshot("MediaSourcePanel");

    page->SetRecord(regional);
    EXPECT_EQ(SelectedLabel(page, "Scope"), "Regional");
    area = ShownArea(page);
    EXPECT_EQ(area.table, db.regionTable);
    EXPECT_EQ(area.record, regional->GetArea());
    EXPECT_NE(area.record, nullptr);

    page->SetRecord(worldwide);
    area = ShownArea(page);
    // For worldwide only the table, record and select button are checked; the picker's enabled
    // flag is left unchecked.
    EXPECT_EQ(area.table, nullptr);
    EXPECT_EQ(area.record, nullptr);
    EXPECT_FALSE(area.selectable);
}

TEST_F(MediaSourcePanelTest, UnknownScopeAndPeriodSelectNothingAndLeaveNoAreaToChoose)
{
    DatabaseRecordPanel* page = Page();
    MediaSource* national = WithScope(kMediaScopeNational);
    MediaSource* unknown = WithScope(0);
    ASSERT_TRUE(page && national && unknown);
    // A known source is shown first, so any value the page failed to reset would still be on
    // screen for the unknown one.
    page->SetRecord(national);
    page->SetRecord(unknown);
    // wxNOT_FOUND means no entry is selected, and the combo boxes' text is checked as empty as
    // well.
    EXPECT_EQ(Selected(page, "Scope"), wxNOT_FOUND);
    EXPECT_EQ(Selected(page, "Period"), wxNOT_FOUND);
    // Nothing left showing from the source before.
    EXPECT_EQ(FindControl<wxComboBox>(page, "Scope")->GetValue(), "");
    EXPECT_EQ(FindControl<wxComboBox>(page, "Period")->GetValue(), "");
    // The type and URL still show the unknown-scope source's own values.
    EXPECT_EQ(SelectedLabel(page, "Type"), "Kit Sponsor");
    EXPECT_EQ(FindControl<EditorTextCtrl>(page, "Url")->GetValue(), "http://elsewhere.example");
    const Area area = ShownArea(page);
    EXPECT_EQ(area.table, nullptr);
    EXPECT_EQ(area.record, nullptr);
    EXPECT_FALSE(area.enabled);
    EXPECT_FALSE(area.selectable);
    Screenshot("MediaSourcePanelUnknownScope");
}

TEST_F(MediaSourcePanelTest, ScopeDecidesWhichAreaThePickerOffers)
{
    Database& db = *GetDatabase();
    DatabaseRecordPanel* page = Page();
    MediaSource* source = WithScope(kMediaScopeNational);
    ASSERT_TRUE(page && source);
    page->SetRecord(source);

    // The stored scope again keeps the area.
    Choose(page, "Scope", "National");
    // Choosing the scope already stored leaves the area unchanged.
    EXPECT_EQ(source->GetArea(), db.nationTable->GetAt(1));

    // From National to Club: the area goes, clubs are offered.
    Choose(page, "Scope", "Club");
    EXPECT_EQ(source->GetScope(), kMediaScopeClub);
    EXPECT_EQ(source->GetArea(), nullptr);
    Area area = ShownArea(page);
    EXPECT_EQ(area.table, db.clubTable);
    EXPECT_EQ(area.record, nullptr);
    EXPECT_TRUE(area.enabled && area.selectable);
    // Picking through the picker stores the club as the area and the picker shows it.
    PickRecord(page, "Area", db.clubTable->GetAt(2));
    EXPECT_EQ(source->GetArea(), db.clubTable->GetAt(2));
    EXPECT_EQ(ShownArea(page).record, db.clubTable->GetAt(2));

    // Worldwide: nothing to choose; another scope brings the picker back.
    Choose(page, "Scope", "Worldwide");
    area = ShownArea(page);
    EXPECT_EQ(source->GetArea(), nullptr);
    EXPECT_EQ(area.table, nullptr);
    EXPECT_EQ(area.record, nullptr);
    EXPECT_FALSE(area.selectable);
    // Leaving worldwide rebinds the picker to the new scope's table and enables selection again.
    Choose(page, "Scope", "Competition");
    area = ShownArea(page);
    EXPECT_EQ(area.table, db.competitionTable);
    EXPECT_TRUE(area.enabled && area.selectable);

    // A record of another kind than the scope's is refused.
    PickRecord(page, "Area", db.nationTable->GetAt(0));
    // The area stays null because switching to Competition had cleared it and the nation is not
    // taken.
    EXPECT_EQ(source->GetArea(), nullptr);
}

TEST_F(MediaSourcePanelTest, EditsThroughTheControlsSurviveASaveAndAReload)
{
    Database& db = *GetDatabase();
    DatabaseRecordPanel* page = Page();
    MediaSource* source = WithScope(kMediaScopeNational);
    ASSERT_TRUE(page && source);
    page->SetRecord(source);
    // The edits go through the controls, so they reach the record by the same events a user's
    // input would send.
    TypeText(page, "Url", "https://example.org/news");
    Choose(page, "Type", "Bookmaker");
    Choose(page, "Period", "Saturday");
    Choose(page, "Scope", "Club");
    PickRecord(page, "Area", db.clubTable->GetAt(3));
    Language* current = source->GetCurrentLanguage()->GetLanguage();
    // The dialog answer is queued before the button is sent, because the dialog opens inside that
    // button's handler.
    AnswerLanguageDialog(current, "The Daily");
    SendToControl(page, "EditLongName", wxEVT_BUTTON);
    // offeredTitle is set by the queued answer, which confirms the long-name dialog was the one
    // shown.
    EXPECT_EQ(offeredTitle, "Edit Long Name");
    EXPECT_EQ(FindControl<wxTextCtrl>(page, "LongName")->GetValue(), "The Daily");
    AnswerLanguageDialog(current, "TD");
    SendToControl(page, "EditShortName", wxEVT_BUTTON);
    EXPECT_EQ(source->GetCurrentLanguage()->GetShortName(), "TD");
    // The club's unique id is kept before the reload, because the comparison afterwards is made by
    // id rather than by pointer.
    const int32_t club = db.clubTable->GetAt(3)->GetUniqueId();

    // The source is looked up again by its unique id after the reload.
    source = Reloaded(&Database::mediaSourceTable, source->GetUniqueId());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetUrl(), "https://example.org/news");
    EXPECT_EQ(source->GetMediaType(), 7);
    // Bookmaker and Saturday are checked as the stored numbers 7 and 15.
    EXPECT_EQ(source->GetPeriod(), 15);
    EXPECT_EQ(source->GetScope(), kMediaScopeClub);
    ASSERT_NE(source->GetArea(), nullptr);
    EXPECT_EQ(source->GetArea()->GetUniqueId(), club);
    EXPECT_EQ(source->GetCurrentLanguage()->GetLongName(), "The Daily");
    EXPECT_EQ(source->GetCurrentLanguage()->GetShortName(), "TD");

    // The page is fetched from the cache again after the reload and shown with the reloaded
    // source.
    page = Page();
    ASSERT_NE(page, nullptr);
    page->SetRecord(source);
    EXPECT_EQ(SelectedLabel(page, "Period"), "Saturday");
    EXPECT_EQ(ShownArea(page).record, source->GetArea());
}

} // namespace
