// The nation's details, information and relationship pages on the sample
// database: two nations in turn, edits through the controls, a save and a
// reload.
#include <wx/button.h>
#include <wx/textctrl.h>

#include "application/controls/RelationshipPanel.h"
#include "application/panels/nations/NationDetailsPanel.h"
#include "application/panels/nations/NationInformationPanel.h"
#include "application/panels/nations/NationPanels.h"
#include "application/panels/nations/NationRelationshipPanel.h"
#include "database/records/nations/Nation.h"
#include "database/records/places/City.h"
#include "database/records/places/Continent.h"
#include "database/records/places/Region.h"
#include "database/records/places/Stadium.h"
#include "gui/panels/people/PersonPageTest.h"
#include "gui/support/DialogButtons.h"

namespace
{

// The nation pages of the page cache, on the person pages' fixture.
class NationPagesTest : public PersonPageTest
{
protected:
    // Fetches the cached page for one nation section. Callers cast the result to check which panel
    // class serves that section.
    DatabaseRecordPanel* NationPage(int sectionId) { return Page(kKindNation, sectionId); }
    // Saves and reloads the database, then looks the record up again by unique id. The
    // dynamic_cast gives null if the record found is not a Nation, so each caller asserts non-null
    // first.
    Nation* SaveAndReloadNation(int32_t uniqueId)
    {
        return dynamic_cast<Nation*>(SaveAndReloadRecord(kKindNation, uniqueId));
    }
};

TEST_F(NationPagesTest, DetailsShowEachNationAndKeepEditsThroughASave)
{
    Database& db = *GetDatabase();
    DatabaseRecordPanel* page = NationPage(kSectionNationDetails);
    ASSERT_NE(dynamic_cast<NationDetailsPanel*>(page), nullptr);
    // Nations 0 and 1 go through the same page in turn, so every field shown for nation 0 must be
    // replaced for nation 1. The expected texts follow the sample's naming: nation 1 shows "Nation
    // 1 0", "N1 0" and "N1 ".
    for (int i : {0, 1})
    {
        SCOPED_TRACE(i);
        Nation* nation = db.GetNation(i);
        page->SetRecord(nation);
        EXPECT_EQ(Text(page, "UniqueID"), wxString::Format("%d", int(nation->GetUniqueId())));
        EXPECT_EQ(Text(page, "Name"), wxString::Format("Nation %d 0", i));
        EXPECT_EQ(Text(page, "ShortName"), wxString::Format("N%d 0", i));
        EXPECT_EQ(Text(page, "ThreeLetterName"), wxString::Format("N%d ", i));
        EXPECT_EQ(Text(page, "NationalityName"), wxString::Format("Nationality %d 0", i));
        for (const char* edit : {"EditName", "EditShortName", "EditThreeLetterName", "EditNationalityName"})
            EXPECT_TRUE(IsEnabled(page, edit)) << edit;
        EXPECT_EQ(Picked(page, "CapitalCity"), nation->GetCapitalCity());
        EXPECT_EQ(Picked(page, "CapitalCity"), db.cityTable->GetAt(i));
        EXPECT_EQ(Picked(page, "Continent"), db.continentTable->GetAt(i));
        // Nation i expects region i modulo the region count, so the index stays within the region
        // table.
        EXPECT_EQ(Picked(page, "Region"), db.regionTable->GetAt(i % db.regionTable->GetCount()));
        EXPECT_EQ(Picked(page, "Stadium"), nation->GetStadium());
        EXPECT_TRUE(IsEnabled(page, "Stadium"));
        EXPECT_EQ(Number(page, "Reputation"), nation->GetReputation());
        EXPECT_EQ(Number(page, "LeagueStandard"), nation->GetLeagueStandard());
        EXPECT_EQ(IsTicked(page, "FifaFullMember"), nation->GetFifaFullMember());
        // Only nation 0 is captured, giving one screenshot per page.
        if (i == 0)
            Screenshot("NationDetailsPanel");
    }

    Nation* nation = db.GetNation(1);
    const int32_t id = nation->GetUniqueId();
    // The edits go to nation 1, the record still set on the page when the loop ends.
    PickRecord(page, "CapitalCity", db.cityTable->GetAt(3));
    PickRecord(page, "Continent", db.continentTable->GetAt(4));
    // Picking null clears the region, which the checks after the save expect to stay null.
    PickRecord(page, "Region", nullptr);
    PickRecord(page, "Stadium", db.stadiumTable->GetAt(2));
    // Reputation holds 16 bits: a typed 70000 is the top of the range.
    TypeNumber(page, "Reputation", 70000);
    // The league standard is a signed byte.
    TypeNumber(page, "LeagueStandard", -5);
    Tick(page, "FifaFullMember", true);
    // A name in every language: Cancel keeps them, OK stores them.
    const auto answer = [this](const wxString& title, int button) {
        // The handler is queued before the button event is sent, so it is in place when the dialog
        // opens during that send.
        Dialogs().Add([=](wxDialog& dialog) {
            EXPECT_EQ(dialog.GetTitle(), title);
            for (wxWindow* child : dialog.GetChildren())
                if (auto* edit = dynamic_cast<wxTextCtrl*>(child))
                    edit->ChangeValue("X" + edit->GetValue());
            return PressButton(dialog, button);
        });
    };
    answer("Edit Name", wxID_CANCEL);
    SendToControl(page, "EditName", wxEVT_BUTTON);
    // Cancel leaves the name as the sample had it, without the "X" prefix.
    EXPECT_EQ(nation->GetCurrentName(), "Nation 1 0");
    answer("Edit Nationality Name", wxID_OK);
    SendToControl(page, "EditNationalityName", wxEVT_BUTTON);
    // All three languages were edited. Language k ends up as "XNationality 1 k", so k = 2 gives
    // "XNationality 1 2".
    ASSERT_EQ(nation->GetLanguageCount(), 3u);
    for (size_t k = 0; k < nation->GetLanguageCount(); ++k)
        EXPECT_EQ(nation->GetLanguageAt(k)->GetNationalityName(), wxString::Format("XNationality 1 %d", int(k)));
    // The page refreshes its text to language 0's edited nationality name.
    EXPECT_EQ(Text(page, "NationalityName"), "XNationality 1 0");
    EXPECT_EQ(nation->GetCapitalCity(), db.cityTable->GetAt(3));
    EXPECT_EQ(nation->GetContinent(), db.continentTable->GetAt(4));
    EXPECT_EQ(nation->GetRegion(), nullptr);
    EXPECT_EQ(nation->GetStadium(), db.stadiumTable->GetAt(2));
    EXPECT_EQ(nation->GetReputation(), 65535);
    // The typed -5 is stored as one byte and read back unsigned: 256 - 5 = 251.
    EXPECT_EQ(nation->GetLeagueStandard(), 251);
    EXPECT_TRUE(nation->GetFifaFullMember());

    nation = SaveAndReloadNation(id);
    ASSERT_NE(nation, nullptr);
    // After the reload, GetDatabase returns the reloaded database. Expected records come from its
    // tables, not from the db reference taken earlier.
    Database& loaded = *GetDatabase();
    EXPECT_EQ(nation->GetCapitalCity(), loaded.cityTable->GetAt(3));
    EXPECT_EQ(nation->GetContinent(), loaded.continentTable->GetAt(4));
    EXPECT_EQ(nation->GetRegion(), nullptr);
    EXPECT_EQ(nation->GetStadium(), loaded.stadiumTable->GetAt(2));
    EXPECT_EQ(nation->GetReputation(), 65535);
    EXPECT_TRUE(nation->GetFifaFullMember());
    EXPECT_EQ(nation->GetLanguageAt(2)->GetNationalityName(), "XNationality 1 2");
    page->SetRecord(nation);
    // The page reads the same byte as signed, so it shows -5 again.
    EXPECT_EQ(Number(page, "LeagueStandard"), -5);
    EXPECT_EQ(Text(page, "NationalityName"), "XNationality 1 0");
    EXPECT_EQ(Picked(page, "Stadium"), loaded.stadiumTable->GetAt(2));

    // A nation without a team has no stadium to set.
    Nation stray;
    // A default-built Nation has no capital, no names and no team. The pickers show nothing and
    // the controls tied to those values are disabled.
    page->SetRecord(&stray);
    EXPECT_EQ(Picked(page, "Stadium"), nullptr);
    EXPECT_FALSE(IsEnabled(page, "Stadium"));
    EXPECT_EQ(Picked(page, "CapitalCity"), nullptr);
    EXPECT_EQ(Text(page, "Name"), "");
    EXPECT_FALSE(IsEnabled(page, "EditName"));
    // The page must forget the local nation before it goes out of scope at the end of the test.
    page->ForgetRecord();

    // Without every language loaded the names show but cannot be edited.
    GetDatabase()->loadAllLanguages = false;
    // The flag is cleared before SetRecord, which is when this test expects the page to apply it.
    page->SetRecord(nation);
    EXPECT_EQ(Text(page, "Name"), "Nation 1 0");
    EXPECT_FALSE(IsEnabled(page, "EditShortName"));
}

TEST_F(NationPagesTest, InformationShowsEachNationAndKeepsEditsThroughASave)
{
    Database& db = *GetDatabase();
    DatabaseRecordPanel* page = NationPage(kSectionNationInformation);
    ASSERT_NE(dynamic_cast<NationInformationPanel*>(page), nullptr);
    for (int i : {0, 1})
    {
        SCOPED_TRACE(i);
        Nation* nation = db.GetNation(i);
        page->SetRecord(nation);
        EXPECT_EQ(Number(page, "EconomicFactor"), nation->GetEconomicFactor());
        EXPECT_EQ(Number(page, "YearsToGainNationality"), nation->GetYearsToGainNationality());
        // The sample makes every other nation a group member.
        EXPECT_EQ(IsTicked(page, "NationGroupMembership"), i == 0);
        // Neither sample nation has a state of development or a game importance, so both lists
        // show "Not Set".
        EXPECT_EQ(SelectedLabel(page, "NationStateOfDevelopment"), "Not Set");
        EXPECT_EQ(SelectedLabel(page, "NationGameImportance"), "Not Set");
        if (i == 0)
            Screenshot("NationInformationPanel");
    }

    Nation* nation = db.GetNation(1);
    const int32_t id = nation->GetUniqueId();
    // -200 lies below the signed byte range, so the nation stores -128.
    TypeNumber(page, "EconomicFactor", -200);
    TypeNumber(page, "YearsToGainNationality", 12);
    Tick(page, "NationGroupMembership", true);
    // Each label is stored as its code: "Third World State" is 3 and "Completely Useless" is 4.
    Choose(page, "NationStateOfDevelopment", "Third World State");
    Choose(page, "NationGameImportance", "Completely Useless");
    EXPECT_EQ(nation->GetEconomicFactor(), -128);
    EXPECT_EQ(nation->GetYearsToGainNationality(), 12);
    EXPECT_TRUE(nation->GetGroupMembership());
    EXPECT_EQ(nation->GetStateOfDevelopment(), 3);
    EXPECT_EQ(nation->GetGameImportance(), 4);

    nation = SaveAndReloadNation(id);
    ASSERT_NE(nation, nullptr);
    EXPECT_EQ(nation->GetEconomicFactor(), -128);
    EXPECT_EQ(nation->GetYearsToGainNationality(), 12);
    EXPECT_TRUE(nation->GetGroupMembership());
    EXPECT_EQ(nation->GetStateOfDevelopment(), 3);
    EXPECT_EQ(nation->GetGameImportance(), 4);
    page->SetRecord(nation);
    // After the reload, the page maps stored code 4 back to its label.
    EXPECT_EQ(SelectedLabel(page, "NationGameImportance"), "Completely Useless");
    EXPECT_TRUE(IsTicked(page, "NationGroupMembership"));
}

TEST_F(NationPagesTest, UnknownCodesSelectNothingAndAnUnsetMembershipIsUnticked)
{
    Database& db = *GetDatabase();
    DatabaseRecordPanel* page = NationPage(kSectionNationInformation);
    ASSERT_NE(page, nullptr);
    // A nation never set up: membership byte 0, codes out of the lists.
    Nation stray;
    stray.SetStateOfDevelopment(9);
    stray.SetGameImportance(200);
    // Nation 0 is shown first and its controls are given a selection and a tick. Showing the stray
    // nation next must clear them rather than keep nation 0's values.
    page->SetRecord(db.GetNation(0));
    // "Important" stores code 2 on nation 0, which the last check reads back.
    Choose(page, "NationGameImportance", "Important");
    ASSERT_TRUE(IsTicked(page, "NationGroupMembership"));
    page->SetRecord(&stray);
    // Codes 9 and 200 match no entry, so both lists select nothing (wxNOT_FOUND).
    EXPECT_EQ(Selected(page, "NationStateOfDevelopment"), wxNOT_FOUND);
    EXPECT_EQ(Selected(page, "NationGameImportance"), wxNOT_FOUND);
    EXPECT_FALSE(IsTicked(page, "NationGroupMembership"));
    EXPECT_FALSE(stray.GetGroupMembership());
    // Ticking stores membership, unticking stores non-membership.
    Tick(page, "NationGroupMembership", true);
    EXPECT_TRUE(stray.GetGroupMembership());
    Tick(page, "NationGroupMembership", false);
    EXPECT_FALSE(stray.GetGroupMembership());
    page->ForgetRecord();
    // The first nation kept its own choice.
    EXPECT_EQ(db.GetNation(0)->GetGameImportance(), 2);
}

TEST_F(NationPagesTest, RelationshipsFollowTheNationShownAndKeepAnAddedRival)
{
    Database& db = *GetDatabase();
    DatabaseRecordPanel* page = NationPage(kSectionNationRelationships);
    ASSERT_NE(dynamic_cast<NationRelationshipPanel*>(page), nullptr);
    // Each relationship list on the page, with the relationship type its panel must carry.
    const struct
    {
        const char* name;
        int type;
    } lists[] = {{"RivalClubs", 5}, {"FavouritePeople", 1}, {"DislikedPeople", 2}};
    // The order 0, 2, 0 returns to the first nation, so the panels must follow each nation shown
    // rather than keep an earlier container.
    for (int i : {0, 2, 0})
    {
        page->SetRecord(db.GetNation(i));
        for (const auto& list : lists)
        {
            auto* panel = FindControl<RelationshipPanel>(page, list.name);
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->GetRelationshipType(), list.type) << list.name;
            EXPECT_EQ(panel->GetContainer(), static_cast<DatabaseRecord*>(db.GetNation(i))) << list.name;
        }
    }
    Screenshot("NationRelationshipPanel");

    // A rival club added through the page.
    Nation* nation = db.GetNation(0);
    const int32_t id = nation->GetUniqueId();
    // The count before the add; the new row goes at index count.
    const int count = nation->GetRelationshipCount();
    auto* rivals = FindControl<RelationshipPanel>(page, "RivalClubs");
    ASSERT_NE(rivals, nullptr);
    SendToControl(rivals, "AddRelationship", wxEVT_BUTTON);
    ASSERT_EQ(nation->GetRelationshipCount(), count + 1);
    Relationship* added = nation->GetRelationship(static_cast<uint8_t>(count));
    ASSERT_NE(added, nullptr);
    // The row takes its type, 5, from the rival clubs list it was added through.
    EXPECT_EQ(added->GetType(), 5);
    // The target is set on the record directly, so the save writes it without going through the
    // page.
    added->SetTarget(db.clubTable->GetAt(2));

    // Forgetting the nation drops the lists' rows.
    page->ForgetRecord();
    EXPECT_EQ(rivals->GetContainer(), nullptr);
    nation = SaveAndReloadNation(id);
    ASSERT_NE(nation, nullptr);
    ASSERT_EQ(nation->GetRelationshipCount(), count + 1);
    // The target is compared with the reloaded database's club table, since the old tables are
    // gone.
    EXPECT_EQ(nation->GetRelationship(static_cast<uint8_t>(count))->GetTarget(), GetDatabase()->clubTable->GetAt(2));
}

TEST_F(NationPagesTest, EveryNationSectionHasItsOwnPage)
{
    // Each nation section gets a freshly built panel. The panel must report the nation kind and
    // its own section, and the cache's lookup must give a row with the same layout.
    for (const RecordPageEntry& entry : GetNationPageTable())
    {
        SCOPED_TRACE(entry.layout);
        DatabaseRecordPanel* page = CreateNationPanel(entry.section, frame);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetRecordType(), kKindNation);
        EXPECT_EQ(page->GetSectionId(), entry.section);
        const RecordPageEntry* row = RecordPanelCache::FindPageEntry(kKindNation, entry.section);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->layout, entry.layout);
        // Each panel is a child of the frame, so it is destroyed before the next one is built.
        page->Destroy();
    }
    // A section from another kind, here a city section, gives no nation panel.
    EXPECT_EQ(CreateNationPanel(kSectionCityDetails, frame), nullptr);
}

} // namespace
