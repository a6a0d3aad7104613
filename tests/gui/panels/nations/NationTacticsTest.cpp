// The nation tactical attributes page on the sample database: two nations
// in turn, formation lists filled once, edits through the controls, a save
// and a reload.
#include <iterator>

#include <wx/combobox.h>

#include "application/panels/nations/NationTacticalAttributesPanel.h"
#include "database/RecordSections.h"
#include "database/records/nations/Nation.h"
#include "database/records/texts/FormationNames.h"
#include "gui/panels/people/PersonPageTest.h"

namespace
{

// The thirteen tactic controls: index i of this array is checked against TeamContainer::Tactic(i).
const char* const kStyles[] = {"Attacking", "Depth",          "Directness", "Flamboyancy", "Flexibility",
                               "FreeRoles", "Marking",        "Offside",    "Pressing",    "SittingBack",
                               "Tempo",     "UseOfPlayMaker", "Width"};
// The four formation lists, each expected to hold the same formation names.
const char* const kFormations[] = {"PreferredFormation", "SecondPreferredFormation", "DefensiveFormation",
                                   "AttackingFormation"};

class NationTacticsTest : public PersonPageTest
{
protected:
    // Each test starts from the nation tactics page. The assertion stops the test if another panel
    // class serves that section.
    void SetUp() override
    {
        PersonPageTest::SetUp();
        page = Page(kKindNation, kSectionNationTactics);
        ASSERT_NE(dynamic_cast<NationTacticalAttributesPanel*>(page), nullptr);
    }
    static wxArrayString Entries(wxWindow* page, const char* name)
    {
        auto* list = FindControl<wxComboBox>(page, name);
        // A missing combo box yields an empty list, so the comparison fails instead of crashing.
        return list ? list->GetStrings() : wxArrayString();
    }

    DatabaseRecordPanel* page = nullptr;
};

TEST_F(NationTacticsTest, FormationListsAreFilledOnceAndSelectByCode)
{
    Database& db = *GetDatabase();
    Nation* first = db.GetNation(0);
    Nation* second = db.GetNation(1);
    page->SetRecord(first);
    wxArrayString expected;
    // The expected list holds one name per formation code, in code order: 31 codes, the last at
    // index 30.
    for (int code = 0; code < GetFormationCount(); ++code)
    {
        wxString name;
        ASSERT_TRUE(GetFormationName(code, name));
        expected.Add(name);
    }
    ASSERT_EQ(expected.size(), 31u);
    EXPECT_EQ(expected[30], "5-3-2 Serbia & Montenegro");
    for (const char* name : kFormations)
        EXPECT_EQ(Entries(page, name), expected) << name;
    EXPECT_EQ(SelectedLabel(page, "PreferredFormation"), "4-4-2");
    EXPECT_EQ(SelectedLabel(page, "SecondPreferredFormation"), "5-3-2");
    EXPECT_EQ(SelectedLabel(page, "DefensiveFormation"), "5-3-2 Sweeper");
    EXPECT_EQ(SelectedLabel(page, "AttackingFormation"), "4-2-4");
    EXPECT_EQ(Number(page, "Tempo"), 14);
    EXPECT_EQ(Number(page, "Width"), -3);

    // The second nation stores formation 40, which no entry has.
    page->SetRecord(second);
    // The lists are unchanged after a second SetRecord. Filling them again would have appended a
    // second copy, giving 62 entries.
    for (const char* name : kFormations)
        EXPECT_EQ(Entries(page, name), expected) << name;
    EXPECT_EQ(Selected(page, "PreferredFormation"), wxNOT_FOUND);
    for (size_t i = 0; i < std::size(kStyles); ++i)
        EXPECT_EQ(Number(page, kStyles[i]), int8_t(second->GetTactic(TeamContainer::Tactic(i)))) << kStyles[i];
    // Going back to the first nation restores its selection, even after the second nation selected
    // nothing.
    page->SetRecord(first);
    EXPECT_EQ(SelectedLabel(page, "PreferredFormation"), "4-4-2");
    Screenshot("NationTacticalAttributesPanel");
}

TEST_F(NationTacticsTest, EditsReachTheNationAndSurviveASaveAndReload)
{
    Nation* nation = GetDatabase()->GetNation(1);
    page->SetRecord(nation);
    TypeNumber(page, "Pressing", -12);
    // Pressing is read back as a signed byte, so -12 round-trips as -12.
    EXPECT_EQ(int8_t(nation->GetPressing()), -12);
    TypeNumber(page, "Flamboyancy", 127);
    EXPECT_EQ(nation->GetFlamboyancy(), 127);
    // "4-2-2-2 Brazil" is stored as formation code 24.
    Choose(page, "PreferredFormation", "4-2-2-2 Brazil");
    EXPECT_EQ(nation->GetPreferredFormation(), 24);
    // "<Not Set>" is stored as code 0.
    Choose(page, "AttackingFormation", "<Not Set>");
    EXPECT_EQ(nation->GetAttackingFormation(), 0);
    const int32_t id = nation->GetUniqueId();

    // Saved and reloaded by unique id; a null result means the record found was not a Nation.
    auto* again = dynamic_cast<Nation*>(SaveAndReloadRecord(kKindNation, id));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(int8_t(again->GetPressing()), -12);
    EXPECT_EQ(again->GetFlamboyancy(), 127);
    EXPECT_EQ(again->GetPreferredFormation(), 24);
    EXPECT_EQ(again->GetAttackingFormation(), 0);
}

} // namespace
