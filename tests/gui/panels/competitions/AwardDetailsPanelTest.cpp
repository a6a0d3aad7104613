/*
 * Checks the award details page against the sample database. It covers which values and choices
 * the page shows for an award, which edits it writes into the award, and which controls it enables
 * or disables as the award type and date rule change. It also checks that edits persist through a
 * save and reload. The fixture builds the page through PageOf for the award kind and details
 * section, and reads awards by table index. Helpers such as Text, Picked and Number read controls
 * by name, while Choose, TypeNumber and PickDate act on them as a user would.
 */
#include "application/panels/competitions/AwardDetailsPanel.h"
#include "database/records/nations/Nation.h"
#include "gui/panels/places/PlacePageTest.h"

namespace
{

class AwardDetailsPanelTest : public PlacePageTest
{
protected:
    DatabaseRecordPanel* Page() { return PageOf(kKindAward, kSectionAwardDetails); }
    static Award* AwardAt(int32_t i) { return GetDatabase()->awardTable->GetAt(i); }
};

TEST_F(AwardDetailsPanelTest, ShowsEachAwardWithItsOwnValues)
{
    Database& db = *GetDatabase();
    // Award 0 is a team award with a specified date, and award 1 has type Ignore. Showing one
    // after the other checks that no value of the first stays on the page.
    Award* team = AwardAt(0);
    Award* ignored = AwardAt(1);
    DatabaseRecordPanel* page = Page();
    ASSERT_TRUE(page && team && ignored);
    EXPECT_NE(dynamic_cast<AwardDetailsPanel*>(page), nullptr);

    page->SetRecord(team);
    EXPECT_EQ(Text(page, "UniqueID"), wxString::Format("%d", int(team->GetUniqueId())));
    EXPECT_EQ(Text(page, "Name"), "Award 0 0");
    EXPECT_EQ(Text(page, "ShortName"), "A0 0");
    EXPECT_EQ(Picked(page, "Continent"), db.continentTable->GetAt(0));
    EXPECT_EQ(Picked(page, "Nation"), db.nationTable->GetAt(1));
    EXPECT_EQ(Picked(page, "Competition"), db.competitionTable->GetAt(0));
    EXPECT_EQ(Number(page, "Reputation"), team->GetReputation());
    EXPECT_EQ(Number(page, "WinnerHomeReputation"), 12);
    EXPECT_EQ(SelectedLabel(page, "AwardType"), "Team");
    EXPECT_EQ(SelectedLabel(page, "DateRule"), "On Specified Date");
    EXPECT_TRUE(ShownDate(page, "AwardDate").Equals(ShortDate(120, 2006)));
    EXPECT_TRUE(IsEnabled(page, "AwardDate"));
    EXPECT_EQ(ShownOptionalNumber(page, "MaximumAge", 0), 23);
    EXPECT_TRUE(IsEnabled(page, "MaximumAge"));
    EXPECT_EQ(SelectedLabel(page, "Formation"), "4-4-2");
    EXPECT_TRUE(IsEnabled(page, "Formation"));
    EXPECT_EQ(SelectedLabel(page, "RunBy"), "Media");
    EXPECT_EQ(SelectedLabel(page, "Based"), "Domestic Based Nationals");
    EXPECT_EQ(SelectedCode(page, "Voting"), team->GetVoting());

    page->SetRecord(ignored);
    EXPECT_EQ(Text(page, "Name"), "Award 1 0");
    EXPECT_EQ(SelectedLabel(page, "AwardType"), "Ignore");
    EXPECT_EQ(Picked(page, "Nation"), nullptr);
    // For an Ignore award, the age and formation fields are disabled and the formation shows its
    // unset label.
    EXPECT_FALSE(IsEnabled(page, "MaximumAge"));
    EXPECT_FALSE(IsEnabled(page, "Formation"));
    EXPECT_EQ(SelectedLabel(page, "Formation"), "<Not Set>");
    EXPECT_EQ(SelectedLabel(page, "RunBy"), "Not Set");
    EXPECT_EQ(Number(page, "WinnerHomeReputation"), 0);
    Screenshot("AwardDetailsPanel");

    // Every code that has a name, in order: -1 to 37.
    auto* types = FindControl<wxComboBox>(page, "AwardType");
    ASSERT_NE(types, nullptr);
    // There are 39 entries because codes -1 through 37 inclusive number 37 - (-1) + 1.
    ASSERT_EQ(types->GetCount(), 39u);
    EXPECT_EQ(types->GetString(0), "Ignore");
    EXPECT_EQ(types->GetString(38), "Defensive Player");
    EXPECT_EQ(FindControl<wxComboBox>(page, "Formation")->GetCount(), 31u);
    EXPECT_EQ(FindControl<wxComboBox>(page, "DateRule")->GetCount(), 9u);
}

TEST_F(AwardDetailsPanelTest, TheTypeAndTheDateRuleClearWhatTheyRuleOut)
{
    Award* award = AwardAt(0);
    DatabaseRecordPanel* page = Page();
    ASSERT_TRUE(page && award);
    page->SetRecord(award);

    // Choosing Goal stores 15 and clears the formation and maximum age in the award itself, not
    // only on screen.
    Choose(page, "AwardType", "Goal");
    EXPECT_EQ(award->GetAwardType(), 15);
    EXPECT_EQ(award->GetFormation(), 0);
    EXPECT_EQ(award->GetMaximumAge(), 0);
    EXPECT_EQ(SelectedLabel(page, "Formation"), "<Not Set>");
    EXPECT_FALSE(IsEnabled(page, "Formation"));
    EXPECT_EQ(ShownOptionalNumber(page, "MaximumAge", 0), 0);
    EXPECT_FALSE(IsEnabled(page, "MaximumAge"));

    // Player enables the maximum age but not the formation, and the typed age is written straight
    // into the award.
    Choose(page, "AwardType", "Player");
    EXPECT_TRUE(IsEnabled(page, "MaximumAge"));
    EXPECT_FALSE(IsEnabled(page, "Formation"));
    TypeOptionalNumber(page, "MaximumAge", 21);
    EXPECT_EQ(award->GetMaximumAge(), 21);

    // A date rule other than a specified date clears the stored date and disables the picker;
    // choosing a specified date again enables it.
    Choose(page, "DateRule", "Of The Week");
    EXPECT_EQ(award->GetDateRule(), 1);
    EXPECT_TRUE(award->GetAwardDate().IsEmpty());
    EXPECT_TRUE(ShownDate(page, "AwardDate").IsEmpty());
    EXPECT_FALSE(IsEnabled(page, "AwardDate"));
    Choose(page, "DateRule", "On Specified Date");
    EXPECT_TRUE(IsEnabled(page, "AwardDate"));
    PickDate(page, "AwardDate", ShortDate(200, 2007));
    EXPECT_TRUE(award->GetAwardDate().Equals(ShortDate(200, 2007)));

    Choose(page, "AwardType", "Ignore");
    EXPECT_EQ(award->GetAwardType(), -1);

    // Choosing the type that is stored writes nothing: the formation that a
    // file left beside it stays.
    Choose(page, "AwardType", "Goal");
    // The formation is set on the award directly, as a loaded file could set it. The repeated
    // choice of Goal therefore finds a value that a real type change would have cleared.
    award->SetFormation(5);
    Choose(page, "AwardType", "Goal");
    EXPECT_EQ(award->GetFormation(), 5);
}

TEST_F(AwardDetailsPanelTest, EditsSurviveASaveAndAReload)
{
    Database& db = *GetDatabase();
    Award* award = AwardAt(2);
    DatabaseRecordPanel* page = Page();
    ASSERT_TRUE(page && award);
    page->SetRecord(award);

    // According to the values expected after the reload, each language's name gets the typed text
    // put in front of its previous name; languages 1 and 2 are checked.
    EditTexts(page, "EditName", "Name", "Best");
    EditTexts(page, "EditShortName", "Short Name", "B");
    Nation* nation = db.nationTable->GetAt(2);
    // After the reload the nation is checked by id, not by pointer.
    const int32_t nationId = nation->GetUniqueId();
    PickRecord(page, "Nation", nation);
    PickRecord(page, "Continent", nullptr);
    // 65535 and 200 check that both reputations keep these values through the save and reload.
    TypeNumber(page, "NationalReputation", 65535);
    TypeNumber(page, "WinnerWorldReputation", 200);
    Choose(page, "AwardType", "Team");
    Choose(page, "Formation", "3-5-2");
    TypeOptionalNumber(page, "MaximumAge", 19);
    Choose(page, "DateRule", "On Specified Date");
    PickDate(page, "AwardDate", ShortDate(100, 2005));
    Choose(page, "Voting", "Any Manager");
    Choose(page, "RunBy", "Players");
    Choose(page, "Based", "Based Anywhere Anyone");

    // Reloaded returns the award with this id after the save and reload, and every check below
    // reads that record.
    award = Reloaded(&Database::awardTable, award->GetUniqueId());
    ASSERT_NE(award, nullptr);
    EXPECT_EQ(award->GetLanguageAt(1)->GetName(), "Best Award 2 1");
    EXPECT_EQ(award->GetLanguageAt(2)->GetShortName(), "B A2 2");
    ASSERT_NE(award->GetNation(), nullptr);
    EXPECT_EQ(award->GetNation()->GetUniqueId(), nationId);
    EXPECT_EQ(award->GetContinent(), nullptr);
    EXPECT_EQ(award->GetNationalReputation(), 65535);
    EXPECT_EQ(award->GetWinnerWorldReputation(), 200);
    EXPECT_EQ(award->GetAwardType(), Award::kTypeTeam);
    // These are the stored codes of the labels chosen above: 3-5-2 is formation 6, Any Manager is
    // voting 8, Players is run-by 3 and Based Anywhere Anyone is 6.
    EXPECT_EQ(award->GetFormation(), 6);
    EXPECT_EQ(award->GetMaximumAge(), 19);
    EXPECT_TRUE(award->GetAwardDate().Equals(ShortDate(100, 2005)));
    EXPECT_EQ(award->GetVoting(), 8);
    EXPECT_EQ(award->GetRunBy(), 3);
    EXPECT_EQ(award->GetBased(), 6);
}

TEST_F(AwardDetailsPanelTest, TheFactoryMakesThePageOfTheDetailsOnly)
{
    // The factory answers the details section with an AwardDetailsPanel, and a section of another
    // kind with null.
    wxWindow* page = CreateAwardPanel(kSectionAwardDetails, frame);
    EXPECT_NE(dynamic_cast<AwardDetailsPanel*>(page), nullptr);
    EXPECT_EQ(CreateAwardPanel(kSectionCityDetails, frame), nullptr);
}

} // namespace
