// The person data, non-player data and official data pages on the sample
// database: each person kind in turn, edits through the controls, the
// pages given a person of another kind, and a save and reload.
#include <vector>

#include <wx/notebook.h>

#include "application/controls/RecordListPanel.h"
#include "application/panels/people/NonPlayerDataPanel.h"
#include "application/panels/people/OfficialDataPanel.h"
#include "application/panels/people/PersonDataPanel.h"
#include "database/RecordSections.h"
#include "database/records/people/JobCodes.h"
#include "database/records/competitions/Competition.h"
#include "database/records/people/NonPlayer.h"
#include "database/records/people/Official.h"
#include "database/records/people/Player.h"
#include "database/records/places/City.h"
#include "database/records/texts/FormationNames.h"
#include "database/records/texts/Language.h"
#include "gui/panels/people/PersonPageTest.h"

namespace
{

const char* const kPersonData[] = {"Adaptability", "Ambition",        "Controversy",   "Loyality",
                                   "Pressure",     "Professionalism", "Sportsmanship", "Temperament"};
const char* const kJobPreferences[] = {
    "JobPreferenceManager", "JobPreferenceAssistantManager", "JobPreferenceCoach",       "JobPreferencePhysio",
    "JobPreferenceScout",   "JobPreferenceGoalkeepingCoach", "JobPreferenceFitnessCoach"};
const char* const kNonPlayerFormations[] = {"PreferredFormation", "SecondPreferredFormation", "DefensiveFormation",
                                   "AttackingFormation"};

class PersonDataPagesTest : public PersonPageTest
{
protected:
    // Sends a wxEVT_BUTTON event to the named control on the page, as a user click would.
    void Click(wxWindow* page, const char* button) { SendToControl(page, button, wxEVT_BUTTON); }
    // Brings a tab of a notebook to the front so a screenshot shows it; does nothing when either
    // the notebook or the tab panel is missing.
    void ShowTab(wxWindow* page, const char* book, const char* tab)
    {
        auto* notebook = FindControl<wxNotebook>(page, book);
        // TabShowing turns the tab panel into its page index in the notebook, and SetSelection
        // then makes that page current.
        if (wxWindow* panel = FindControl(page, tab); notebook && panel)
            notebook->SetSelection(size_t(TabShowing(*notebook, panel)));
    }
    // The person's link to the language; null when none.
    static PersonLanguageLink* LinkTo(const ActualPerson& person, const Language* language)
    {
        // Scans the person's links one by one and returns the first whose language matches; a null
        // language matches the first link with no language set.
        for (uint8_t i = 0; i < person.GetLanguageLinkCount(); ++i)
            if (person.GetLanguageLink(i)->GetLanguage() == language)
                return person.GetLanguageLink(i);
        return nullptr;
    }
    // True while the database's person-language table still holds the link; a deleted link gives
    // an index below zero.
    static bool InTable(const PersonLanguageLink* link)
    {
        return GetDatabase()->personLanguageTable->IndexOf(link) >= 0;
    }
};

// Binds a pure player, then a person who is both player and non-player, and checks that values
// read back as signed bytes, that Determination reaches both parts, and that the job preferences
// block is removed and re-created as needed.
TEST_F(PersonDataPagesTest, PersonDataShowsEachPersonAndWritesSharedDetermination)
{
    auto* page = dynamic_cast<PersonDataPanel*>(Page(kSectionPersonData));
    ASSERT_NE(page, nullptr);
    ActualPerson* player = PersonOfType(kPersonPlayer);
    ActualPerson* both = PersonOfType(kPersonPlayerAndNonPlayer);
    ASSERT_TRUE(player && both && both->GetPlayer() && both->GetNonPlayer());
    // Adaptability is stored as an unsigned byte, so -7 is kept as 249; the page must show it as
    // -7 again.
    both->SetAdaptability(static_cast<uint8_t>(-7));
    both->SetDetermination(13);
    // The loop ends on the player-and-non-player person, so the checks just after it read that
    // person's values as still shown on the page.
    for (ActualPerson* person : {player, both})
    {
        page->SetRecord(person);
        EXPECT_EQ(Number(page, "Adaptability"), int8_t(person->GetAdaptability()));
        EXPECT_EQ(Number(page, "Ambition"), int8_t(person->GetAmbition()));
        EXPECT_EQ(Number(page, "Determination"), int8_t(person->GetDetermination()));
        EXPECT_EQ(Number(page, "JobPreferenceCoach"), person->GetJobPreferenceCoach());
        EXPECT_EQ(page->GetLanguages().Grid().GetRowCount(), person->GetLanguageLinkCount());
    }
    EXPECT_EQ(Number(page, "Adaptability"), -7);
    EXPECT_EQ(Number(page, "Determination"), 13);

    // Typing Determination once must write it into both the player part and the non-player part of
    // the same person.
    TypeNumber(page, "Determination", 17);
    EXPECT_EQ(both->GetPlayer()->GetDetermination(), 17);
    EXPECT_EQ(both->GetNonPlayer()->GetDetermination(), 17);
    TypeNumber(page, "Temperament", -20);
    EXPECT_EQ(int8_t(both->GetTemperament()), -20);

    page->SetRecord(player);
    // These are the sample player's own job preferences, so the block exists before the zeroing
    // below.
    EXPECT_EQ(Number(page, "JobPreferenceCoach"), 12);
    EXPECT_EQ(Number(page, "JobPreferenceScout"), 5);
    ASSERT_NE(player->GetJobPreferences(), nullptr);
    // Setting all seven preferences to zero is expected to drop the player's job preferences block
    // altogether.
    for (const char* name : kJobPreferences)
        TypeNumber(page, name, 0);
    EXPECT_EQ(player->GetJobPreferences(), nullptr);
    // With the block gone, every control still shows 0 and stays enabled, so the user can bring
    // the block back.
    for (const char* name : kJobPreferences)
    {
        EXPECT_EQ(Number(page, name), 0) << name;
        EXPECT_TRUE(IsEnabled(page, name)) << name;
    }
    // One nonzero preference is enough to re-create the block, holding 9 for Physio.
    TypeNumber(page, "JobPreferencePhysio", 9);
    ASSERT_NE(player->GetJobPreferences(), nullptr);
    EXPECT_EQ(player->GetJobPreferencePhysio(), 9);
    Screenshot("PersonDataPanel");
}

// Binds a non-player first so the controls hold real values, then an official with no person data,
// to prove those values are cleared and not left over from the earlier person.
TEST_F(PersonDataPagesTest, PersonDataOfAnOfficialClearsTheValuesItLacks)
{
    auto* page = Page(kSectionPersonData);
    ActualPerson* official = PersonOfType(kPersonOfficial);
    ASSERT_NE(official, nullptr);
    ASSERT_EQ(official->GetPersonData(), nullptr);
    page->SetRecord(PersonOfType(kPersonNonPlayer));
    page->SetRecord(official);
    for (const char* name : kPersonData)
    {
        EXPECT_EQ(Number(page, name), 0) << name;
        EXPECT_FALSE(IsEnabled(page, name)) << name;
    }
    // Determination is not among the names in kPersonData, so it is checked on its own.
    EXPECT_FALSE(IsEnabled(page, "Determination"));
}

// Adds a language row through the page, checks its defaults, writes a signed proficiency and a
// language, and deletes the row, checking the person, the shared link table and the grid each
// time.
TEST_F(PersonDataPagesTest, LanguagesAddStoreSignedProficiencyAndDeleteFromTheTable)
{
    auto* page = dynamic_cast<PersonDataPanel*>(Page(kSectionPersonData));
    ASSERT_NE(page, nullptr);
    ActualPerson* person = PersonOfType(kPersonNonPlayer, 1);
    ASSERT_NE(person, nullptr);
    page->SetRecord(person);
    // Counts taken before the add, so each later check compares against a known step of one.
    const uint8_t before = person->GetLanguageLinkCount();
    const size_t inTable = GetDatabase()->personLanguageTable->GetCount();
    Click(page, "AddLanguage");
    ASSERT_EQ(person->GetLanguageLinkCount(), before + 1);
    EXPECT_EQ(GetDatabase()->personLanguageTable->GetCount(), inTable + 1);
    // The new link is appended, so its index equals the old count.
    PersonLanguageLink* link = person->GetLanguageLink(before);
    EXPECT_EQ(page->GetLanguages().Grid().GetRowCount(), before + 1);
    // A fresh row has no language picked and a proficiency of 0 within the range -1 to 10.
    EXPECT_EQ(RowCell<DBRecordPanel>(page, "LanguagesScrolledWindow", link, "LanguageLinkLanguage")->GetRecord(),
              nullptr);
    auto* proficiency = RowCell<EditorSpinCtrl>(page, "LanguagesScrolledWindow", link, "LanguageProficiency");
    ASSERT_NE(proficiency, nullptr);
    EXPECT_EQ(proficiency->GetValue(), 0);
    EXPECT_EQ(proficiency->GetMin(), -1);
    EXPECT_EQ(proficiency->GetMax(), 10);

    // -1 is typed into the spin control inside the row's proficiency cell; the stored byte is
    // unsigned, so -1 is kept as 255.
    TypeNumber(RowCell(page, "LanguagesScrolledWindow", link, "LanguageProficiency"), "wxSpinCtrl", -1);
    EXPECT_EQ(link->GetProficiency(), 255);
    // A language the person does not speak yet.
    Language* language = nullptr;
    // Takes the first language in the table that this person has no link to yet; the loop stops as
    // soon as one is found.
    for (int32_t i = 0; i < GetDatabase()->languageTable->GetCount() && !language; ++i)
        if (Language* candidate = GetDatabase()->languageTable->GetAt(i); !LinkTo(*person, candidate))
            language = candidate;
    ASSERT_NE(language, nullptr);
    // The pick goes to the control named "panel" inside the row's language cell.
    PickRecord(RowCell(page, "LanguagesScrolledWindow", link, "LanguageLinkLanguage"), "panel", language);
    EXPECT_EQ(link->GetLanguage(), language);
    // Binding another person and then this one again rebuilds the rows, so the -1 shown below
    // comes from the stored 255 and not from the old control.
    page->SetRecord(PersonOfType(kPersonPlayer));
    page->SetRecord(person);
    EXPECT_EQ(RowCell<EditorSpinCtrl>(page, "LanguagesScrolledWindow", link, "LanguageProficiency")->GetValue(), -1);
    Screenshot("PersonDataPanel-languages");

    // The row's tick box is named after its index, for example "LanguageSelected2" when the person
    // had two links before the add.
    Tick(page, wxString::Format("LanguageSelected%d", int(before)).c_str(), true);
    Click(page, "DeleteLanguage");
    // Deleting must take the link out of the person and out of the shared table, leaving neither
    // the link nor the picked language behind.
    EXPECT_EQ(person->GetLanguageLinkCount(), before);
    EXPECT_EQ(GetDatabase()->personLanguageTable->GetCount(), inTable);
    EXPECT_FALSE(InTable(link));
    EXPECT_EQ(LinkTo(*person, language), nullptr);
    EXPECT_EQ(page->GetLanguages().Grid().GetRowCount(), before);
}

// The link count is an unsigned byte, so 255 links is the ceiling; the page must refuse one more
// and disable the add button.
TEST_F(PersonDataPagesTest, LanguagesRefuseTheTwoHundredAndFiftySixth)
{
    auto* page = dynamic_cast<PersonDataPanel*>(Page(kSectionPersonData));
    ActualPerson* person = PersonOfType(kPersonNonPlayer, 2);
    ASSERT_TRUE(page && person);
    // Fills the person up to 255 links directly on the record; every add must succeed.
    while (person->GetLanguageLinkCount() < 255)
        ASSERT_NE(person->AddLanguageLink(), nullptr);
    const size_t inTable = GetDatabase()->personLanguageTable->GetCount();
    page->SetRecord(person);
    Click(page, "AddLanguage");
    EXPECT_EQ(person->GetLanguageLinkCount(), 255);
    EXPECT_EQ(GetDatabase()->personLanguageTable->GetCount(), inTable);
    EXPECT_EQ(page->GetLanguages().Grid().GetRowCount(), 255);
    EXPECT_FALSE(IsEnabled(page, "AddLanguage"));
}

// Shows two staff members in turn, then edits attributes and formations, and finally binds a
// player to check that the page is blank, disabled and writes nothing.
TEST_F(PersonDataPagesTest, NonPlayerDataShowsEachStaffMemberAndIgnoresOthers)
{
    auto* page = dynamic_cast<NonPlayerDataPanel*>(Page(kSectionNonPlayerData));
    ASSERT_NE(page, nullptr);
    ActualPerson* chairman = PersonOfType(kPersonNonPlayer, 0);
    ActualPerson* coach = PersonOfType(kPersonNonPlayer, 1);
    ASSERT_TRUE(chairman && coach && chairman->GetNonPlayer() && coach->GetNonPlayer());
    // World reputation is set negative directly and tactics through an unsigned byte, so both
    // signed readings are tested.
    coach->GetNonPlayer()->SetWorldReputation(-1200);
    coach->GetNonPlayer()->SetTactics(static_cast<uint8_t>(-4));
    for (ActualPerson* person : {chairman, coach})
    {
        page->SetRecord(person);
        const NonPlayer& staff = *person->GetNonPlayer();
        EXPECT_EQ(Number(page, "NonPlayingWorldReputation"), staff.GetWorldReputation());
        EXPECT_EQ(Number(page, "Tactics"), int8_t(staff.GetTactics()));
        EXPECT_EQ(Number(page, "NonPlayerMarking"), int8_t(staff.GetMarking()));
        EXPECT_EQ(Number(page, "BoardConfidence"), person->GetBoardConfidence());
        wxString formation;
        // GetFormationName turns the stored formation number into the label the choice control
        // should have selected.
        ASSERT_TRUE(GetFormationName(staff.GetAttackingFormation(), formation));
        EXPECT_EQ(SelectedLabel(page, "AttackingFormation"), formation);
    }
    EXPECT_EQ(Number(page, "NonPlayingWorldReputation"), -1200);
    EXPECT_EQ(Number(page, "Tactics"), -4);

    page->SetRecord(chairman);
    // These labels are the chairman's formations as held in the sample database.
    EXPECT_EQ(SelectedLabel(page, "PreferredFormation"), "4-3-3");
    EXPECT_EQ(SelectedLabel(page, "SecondPreferredFormation"), "4-1-2-1-2");
    EXPECT_EQ(SelectedLabel(page, "DefensiveFormation"), "5-4-1");
    EXPECT_EQ(SelectedLabel(page, "AttackingFormation"), "3-4-3");
    TypeNumber(page, "Youngsters", -9);
    EXPECT_EQ(int8_t(chairman->GetNonPlayer()->GetYoungsters()), -9);
    TypeNumber(page, "NonPlayingCurrentAbility", 150);
    EXPECT_EQ(chairman->GetNonPlayer()->GetCurrentAbility(), 150);
    // Choosing a label stores its formation number, 25 for this label.
    Choose(page, "DefensiveFormation", "4-4-2 Diamond");
    EXPECT_EQ(chairman->GetNonPlayer()->GetDefensiveFormation(), 25);
    // A formation number with no entry in the choice must leave the choice with no selection.
    chairman->GetNonPlayer()->SetAttackingFormation(40);
    page->SetRecord(chairman);
    EXPECT_EQ(Selected(page, "AttackingFormation"), wxNOT_FOUND);

    // A player's page is cleared and disabled, and no edit reaches the
    // player.
    ActualPerson* player = PersonOfType(kPersonPlayer);
    ASSERT_NE(player, nullptr);
    page->SetRecord(player);
    // The player stays bound to the page even though every non-player control is cleared.
    EXPECT_EQ(page->GetRecord(), player);
    for (const char* name : {"NonPlayingWorldReputation", "Tactics", "BoardConfidence"})
    {
        EXPECT_EQ(Number(page, name), 0) << name;
        EXPECT_FALSE(IsEnabled(page, name)) << name;
    }
    for (const char* name : kNonPlayerFormations)
    {
        EXPECT_EQ(Selected(page, name), wxNOT_FOUND) << name;
        EXPECT_FALSE(IsEnabled(page, name)) << name;
    }
    EXPECT_FALSE(IsEnabled(page, "ConfidenceTab"));
    // Values kept so the edits below can be shown to change nothing on the player or on the
    // chairman shown before.
    const uint16_t board = player->GetBoardConfidence();
    const uint8_t tactics = chairman->GetNonPlayer()->GetTactics();
    TypeNumber(page, "BoardConfidence", 77);
    Choose(page, "PreferredFormation", "4-4-2");
    TypeNumber(page, "Tactics", 5);
    EXPECT_EQ(player->GetBoardConfidence(), board);
    // Typing on the player's page must not create a non-player part for the player.
    EXPECT_EQ(player->GetNonPlayer(), nullptr);
    // The chairman's preferred formation is still the stored 4 after choosing "4-4-2" on the
    // player's page.
    EXPECT_EQ(chairman->GetNonPlayer()->GetPreferredFormation(), 4);
    EXPECT_EQ(chairman->GetNonPlayer()->GetTactics(), tactics);
}

// A manager with no club team gets the confidence tab and fields disabled; a chairman with a club
// team gets them enabled.
TEST_F(PersonDataPagesTest, ConfidenceIsForAClubsManagerOrChairman)
{
    auto* page = Page(kSectionNonPlayerData);
    ActualPerson* chairman = PersonOfType(kPersonNonPlayer, 0);
    ActualPerson* manager = PersonOfType(kPersonNonPlayer, 3);
    ASSERT_TRUE(chairman && manager);
    ASSERT_EQ(manager->GetClubTeam(), nullptr);
    ASSERT_EQ(manager->GetClubJob(), kJobManager);
    ASSERT_NE(chairman->GetClubTeam(), nullptr);

    page->SetRecord(manager);
    EXPECT_FALSE(IsEnabled(page, "ConfidenceTab"));
    EXPECT_FALSE(IsEnabled(page, "BoardConfidence"));
    page->SetRecord(chairman);
    EXPECT_TRUE(IsEnabled(page, "ConfidenceTab"));
    EXPECT_TRUE(IsEnabled(page, "FanConfidence"));

    // 60000 fits the unsigned 16-bit board confidence; the first nonzero value creates the
    // confidence block.
    TypeNumber(page, "BoardConfidence", 60000);
    TypeNumber(page, "FanConfidence", 35);
    ASSERT_NE(chairman->GetConfidence(), nullptr);
    EXPECT_EQ(chairman->GetBoardConfidence(), 60000);
    // With both values back to zero the confidence block is removed.
    TypeNumber(page, "BoardConfidence", 0);
    TypeNumber(page, "FanConfidence", 0);
    EXPECT_EQ(chairman->GetConfidence(), nullptr);
    // A nonzero fan confidence alone re-creates the block, and board confidence starts again at 0.
    TypeNumber(page, "FanConfidence", 12);
    ASSERT_NE(chairman->GetConfidence(), nullptr);
    EXPECT_EQ(chairman->GetFanConfidence(), 12);
    EXPECT_EQ(Number(page, "BoardConfidence"), 0);
    // Each tab is brought to the front before its screenshot, so each picture shows a different
    // part of the page.
    ShowTab(page, "NonPlayerDataNotebook", "ConfidenceTab");
    Screenshot("NonPlayerDataPanel-confidence");
    ShowTab(page, "NonPlayerDataNotebook", "NonPlayerAttributesTab");
    Screenshot("NonPlayerDataPanel-attributes");
}

// Checks the sample official's values, edits numbers, flags, city and competitions, then binds a
// non-player to check that nothing is written to either person.
TEST_F(PersonDataPagesTest, OfficialDataShowsTheOfficialAndIgnoresOthers)
{
    Database& db = *GetDatabase();
    auto* page = dynamic_cast<OfficialDataPanel*>(Page(kSectionOfficialData));
    ASSERT_NE(page, nullptr);
    ActualPerson* official = PersonOfType(kPersonOfficial);
    ActualPerson* staff = PersonOfType(kPersonNonPlayer);
    ASSERT_TRUE(official && staff && official->GetOfficial());
    Official& o = *official->GetOfficial();

    // A non-player bound first must leave the official fields disabled.
    page->SetRecord(staff);
    EXPECT_FALSE(IsEnabled(page, "OfficialRefereeing"));
    page->SetRecord(official);
    // These are the sample official's stored values, city and competition lists.
    EXPECT_EQ(Number(page, "OfficialReputation"), -300);
    EXPECT_EQ(Number(page, "OfficialRefereeing"), 15);
    EXPECT_TRUE(IsTicked(page, "OfficialIsFIFAOfficial"));
    EXPECT_FALSE(IsTicked(page, "OfficialIsAssistantRefereeOnly"));
    EXPECT_EQ(Picked(page, "OfficialCity"), db.cityTable->GetAt(1));
    auto* referee = FindControl<RecordListPanel>(page, "RefereeCompetitions");
    auto* assistant = FindControl<RecordListPanel>(page, "AssistantCompetitions");
    ASSERT_TRUE(referee && assistant);
    ASSERT_EQ(referee->GetRecords().GetCount(), 1u);
    EXPECT_EQ(referee->GetRecords().GetAt(0), db.competitionTable->GetAt(0));
    ASSERT_EQ(assistant->GetRecords().GetCount(), 1u);
    EXPECT_EQ(assistant->GetRecords().GetAt(0), db.competitionTable->GetAt(1));

    TypeNumber(page, "OfficialTimeKeeping", -2);
    EXPECT_EQ(int8_t(o.GetTimeKeeping()), -2);
    Tick(page, "OfficialIsContinentalOfficial", true);
    EXPECT_TRUE(o.IsContinentalOfficial());

    // A competition listed already is not listed twice.
    AddRecord(page, "RefereeCompetitions", db.competitionTable->GetAt(0));
    // A new competition is appended after the one already listed, so the order on the record
    // follows the order of adding.
    AddRecord(page, "RefereeCompetitions", db.competitionTable->GetAt(2));
    std::vector<Competition*> competitions;
    o.GetRefereeCompetitions(competitions);
    EXPECT_EQ(competitions, (std::vector<Competition*>{db.competitionTable->GetAt(0), db.competitionTable->GetAt(2)}));
    EXPECT_EQ(referee->GetRecords().GetCount(), 2u);

    // Picking no city clears the official's city.
    PickRecord(page, "OfficialCity", nullptr);
    EXPECT_EQ(o.GetCity(), nullptr);
    Screenshot("OfficialDataPanel");

    // A type-2 person bound to the page gets nothing written.
    page->SetRecord(staff);
    EXPECT_EQ(page->GetRecord(), staff);
    EXPECT_FALSE(IsEnabled(page, "OfficialRefereeing"));
    EXPECT_FALSE(IsEnabled(page, "RefereeCompetitions"));
    // The competition list is emptied for the non-player, not left showing the official's
    // competitions.
    EXPECT_EQ(referee->GetRecords().GetCount(), 0u);
    TypeNumber(page, "OfficialRefereeing", 3);
    Tick(page, "OfficialIsFIFAOfficial", false);
    PickRecord(page, "OfficialCity", db.cityTable->GetAt(0));
    EXPECT_EQ(staff->GetOfficial(), nullptr);
    // The official keeps the values from before, including the city cleared earlier, so none of
    // the edits leaked into the last official bound.
    EXPECT_EQ(o.GetRefereeing(), 15);
    EXPECT_TRUE(o.IsFIFAOfficial());
    EXPECT_EQ(o.GetCity(), nullptr);
}

// Each spin control's range must match the width of its field: signed byte, signed 16-bit, or
// unsigned 16-bit for the confidence values.
TEST_F(PersonDataPagesTest, SpinRangesFitTheirFields)
{
    // One expected range: the page section, the control name and the lowest and highest value the
    // control allows.
    struct Range
    {
        int section;
        const char* name;
        int min;
        int max;
    };
    const Range ranges[] = {
        {kSectionPersonData, "Adaptability", -128, 127},
        {kSectionPersonData, "Determination", -128, 127},
        {kSectionPersonData, "JobPreferenceFitnessCoach", -128, 127},
        {kSectionNonPlayerData, "NonPlayingCurrentReputation", -32768, 32767},
        {kSectionNonPlayerData, "NonPlayingPotentialAbility", -32768, 32767},
        {kSectionNonPlayerData, "CoachingTactical", -128, 127},
        {kSectionNonPlayerData, "NonPlayerMarking", -128, 127},
        {kSectionNonPlayerData, "BoardConfidence", 0, 65535},
        {kSectionNonPlayerData, "FanConfidence", 0, 65535},
        {kSectionOfficialData, "OfficialReputation", -32768, 32767},
        {kSectionOfficialData, "OfficialTimeKeeping", -128, 127},
    };
    for (const Range& range : ranges)
    {
        auto* spin = FindControl<EditorSpinCtrl>(Page(range.section), range.name);
        ASSERT_NE(spin, nullptr) << range.name;
        EXPECT_EQ(spin->GetMin(), range.min) << range.name;
        EXPECT_EQ(spin->GetMax(), range.max) << range.name;
    }
}

// Makes one edit of each kind on all three pages, saves, reloads and reads each change back by
// unique id.
TEST_F(PersonDataPagesTest, OneEditOfEachKindSurvivesASaveAndReload)
{
    Database& db = *GetDatabase();
    DatabaseRecordPanel* data = Page(kSectionPersonData);
    ActualPerson* player = PersonOfType(kPersonPlayer);
    ASSERT_NE(player, nullptr);
    data->SetRecord(player);
    TypeNumber(data, "Ambition", 18);
    Click(data, "AddLanguage");
    // The new link is appended, so it sits last.
    PersonLanguageLink* link = player->GetLanguageLink(uint8_t(player->GetLanguageLinkCount() - 1));
    // Removes any older link from the player to the last language, so after reload LinkTo can only
    // find the new link.
    Language* language = db.languageTable->GetAt(db.languageTable->GetCount() - 1);
    while (LinkTo(*player, language) && LinkTo(*player, language) != link)
        player->RemoveLanguageLink(LinkTo(*player, language));
    // Rebinding rebuilds the rows after the removals, so the row cells found below belong to the
    // current links.
    data->SetRecord(player);
    PickRecord(RowCell(data, "LanguagesScrolledWindow", link, "LanguageLinkLanguage"), "panel", language);
    TypeNumber(RowCell(data, "LanguagesScrolledWindow", link, "LanguageProficiency"), "wxSpinCtrl", -1);
    // Unique ids are kept because the records are looked up again after the reload.
    const int32_t languageId = language->GetUniqueId();

    DatabaseRecordPanel* staffPage = Page(kSectionNonPlayerData);
    ActualPerson* chairman = PersonOfType(kPersonNonPlayer, 0);
    staffPage->SetRecord(chairman);
    TypeNumber(staffPage, "Judgement", 19);
    Choose(staffPage, "SecondPreferredFormation", "5-3-2 Serbia & Montenegro");
    TypeNumber(staffPage, "FanConfidence", 400);

    DatabaseRecordPanel* officialPage = Page(kSectionOfficialData);
    ActualPerson* official = PersonOfType(kPersonOfficial);
    officialPage->SetRecord(official);
    TypeNumber(officialPage, "OfficialPotentialAbility", 170);
    Tick(officialPage, "OfficialIsAssistantRefereeOnly", true);
    PickRecord(officialPage, "OfficialCity", db.cityTable->GetAt(0));
    AddRecord(officialPage, "AssistantCompetitions", db.competitionTable->GetAt(2));
    const int32_t cityId = db.cityTable->GetAt(0)->GetUniqueId();
    const int32_t competitionId = db.competitionTable->GetAt(2)->GetUniqueId();
    const int32_t chairmanId = chairman->GetUniqueId();
    const int32_t officialId = official->GetUniqueId();

    // SaveAndReload saves the database, reloads it and returns the person with this id.
    ActualPerson* again = SaveAndReload(player->GetUniqueId());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetAmbition(), 18);
    const Language* languageAgain = nullptr;
    // The language is found again by its unique id in the reloaded table.
    for (int32_t i = 0; i < GetDatabase()->languageTable->GetCount(); ++i)
        if (GetDatabase()->languageTable->GetAt(i)->GetUniqueId() == languageId)
            languageAgain = GetDatabase()->languageTable->GetAt(i);
    const PersonLanguageLink* linkAgain = LinkTo(*again, languageAgain);
    ASSERT_NE(linkAgain, nullptr);
    // The proficiency stored as 255 must come back and read as -1.
    EXPECT_EQ(int8_t(linkAgain->GetProficiency()), -1);

    // Another save and reload, this time fetching the chairman by record kind and id.
    auto* chairmanAgain = dynamic_cast<ActualPerson*>(SaveAndReloadRecord(kKindPerson, chairmanId));
    ASSERT_TRUE(chairmanAgain && chairmanAgain->GetNonPlayer());
    EXPECT_EQ(chairmanAgain->GetNonPlayer()->GetJudgement(), 19);
    // The chosen label is stored and read back as formation number 30.
    EXPECT_EQ(chairmanAgain->GetNonPlayer()->GetSecondPreferredFormation(), 30);
    EXPECT_EQ(chairmanAgain->GetFanConfidence(), 400);

    auto* officialAgain = dynamic_cast<ActualPerson*>(SaveAndReloadRecord(kKindPerson, officialId));
    ASSERT_TRUE(officialAgain && officialAgain->GetOfficial());
    const Official& o = *officialAgain->GetOfficial();
    EXPECT_EQ(o.GetPotentialAbility(), 170);
    EXPECT_TRUE(o.IsAssistantRefereeOnly());
    ASSERT_NE(o.GetCity(), nullptr);
    EXPECT_EQ(o.GetCity()->GetUniqueId(), cityId);
    std::vector<Competition*> assisted;
    o.GetAssistantCompetitions(assisted);
    // The sample official already assisted one competition, so the added one is second.
    ASSERT_EQ(assisted.size(), 2u);
    EXPECT_EQ(assisted[1]->GetUniqueId(), competitionId);
}

} // namespace
