/*
 * Checks the injury details page: every control shows its injury's fields, each treatment box
 * writes only its own bit, and edits, including a sentence name in another language entered
 * through the language dialog, are kept through a save and reload. Plain picks injuries whose age
 * rule is nonzero, and Odd picks one whose age rule is 0, which the AgeRule list has no entry for.
 * ExpectShows compares every control shared by both kinds with the record.
 */
#include <wx/textctrl.h>

#include "application/controls/CodeList.h"
#include "database/records/people/Injury.h"
#include "gui/panels/texts/TextPageTest.h"

namespace
{

class InjuryPanelTest : public TextPageTest
{
protected:
    DatabaseRecordPanel* Page() { return PageOf(kKindInjury, kSectionInjuryDetails); }

    // The sample's n-th injury with an age rule that the list offers, and
    // its injury with codes that lists easily miss.
    static Injury* Plain(size_t n = 0)
    {
        // n is captured by reference and, because of &&, counted down only on injuries with a
        // nonzero age rule. For Plain(1) the first match sees n == 1 and fails, leaving n at 0,
        // and the second match returns true.
        return Find(&Database::injuryTable, [&n](Injury& i) { return i.GetAgeRule() != 0 && n-- == 0; });
    }
    static Injury* Odd()
    {
        return Find(&Database::injuryTable, [](Injury& i) { return i.GetAgeRule() == 0; });
    }

    // Every control against the record it shows.
    void ExpectShows(wxWindow* page, const Injury& injury)
    {
        EXPECT_EQ(Number(page, "MinimumDays"), injury.GetMinimumDays());
        EXPECT_EQ(Number(page, "ExtraDays"), injury.GetExtraDays());
        // The ratio is stored unsigned but shown signed, so the cast turns a stored 0x80 into the
        // -128 the control shows.
        EXPECT_EQ(Number(page, "InactiveRatio"), static_cast<int8_t>(injury.GetInactiveRatio()));
        EXPECT_EQ(Number(page, "MatchInjuryPercentage"), injury.GetMatchInjuryPercentage());
        EXPECT_EQ(Number(page, "GoalkeeperPercentage"), injury.GetGoalkeeperPercentage());
        EXPECT_EQ(Number(page, "CentralDefenderPercentage"), injury.GetCentralDefenderPercentage());
        EXPECT_EQ(IsTicked(page, "IsRecurring"), injury.IsRecurring());
        EXPECT_EQ(IsTicked(page, "IsContagious"), injury.IsContagious());
        EXPECT_EQ(IsTicked(page, "IsTreatedByPhysio"), injury.IsTreatedBy(Injury::kTreatedByPhysio));
        EXPECT_EQ(IsTicked(page, "IsTreatedBySpecialist"), injury.IsTreatedBy(Injury::kTreatedBySpecialist));
        EXPECT_EQ(IsTicked(page, "IsTreatedWithInjection"), injury.IsTreatedBy(Injury::kTreatedWithInjection));
        EXPECT_EQ(IsTicked(page, "IsTreatedWithIsolation"), injury.IsTreatedBy(Injury::kTreatedWithIsolation));
        EXPECT_EQ(SelectedCode(page, "Category"), injury.GetCategory());
        EXPECT_EQ(SelectedCode(page, "Cause"), injury.GetCause());
        EXPECT_EQ(SelectedCode(page, "Seriousness"), injury.GetSeriousness());
        EXPECT_EQ(SelectedCode(page, "CommonSeason"), injury.GetCommonSeason());
    }
};

// The odd injury shows values near the ends of its ranges (40000 days, ratio -20), category "Any",
// and no age-rule selection.
TEST_F(InjuryPanelTest, ShowsEachInjuryWithItsOwnCodes)
{
    DatabaseRecordPanel* page = Page();
    Injury* plain = Plain();
    Injury* odd = Odd();
    ASSERT_TRUE(page && plain && odd);
    EXPECT_EQ(page->GetSectionId(), kSectionInjuryDetails);

    page->SetRecord(plain);
    ExpectShows(page, *plain);
    EXPECT_EQ(FindControl<wxTextCtrl>(page, "Name")->GetValue(), plain->GetCurrentLanguage()->GetName());
    EXPECT_EQ(FindControl<wxTextCtrl>(page, "SentenceName")->GetValue(),
              plain->GetCurrentLanguage()->GetSentenceName());
    EXPECT_EQ(SelectedCode(page, "AgeRule"), plain->GetAgeRule());
    Screenshot("InjuryPanel");

    // The other injury's own values, and its codes that no entry carries.
    page->SetRecord(odd);
    EXPECT_EQ(page->GetRecord(), odd);
    ExpectShows(page, *odd);
    EXPECT_EQ(Number(page, "MinimumDays"), 40000);
    EXPECT_EQ(Number(page, "InactiveRatio"), -20);
    EXPECT_EQ(SelectedLabel(page, "Category"), "Any");
    EXPECT_EQ(Selected(page, "AgeRule"), wxNOT_FOUND);
    EXPECT_EQ(FindControl<wxTextCtrl>(page, "Name")->GetValue(), odd->GetCurrentLanguage()->GetName());

    // Lists hold every code that has a label, -1 first.
    auto* category = FindControl<wxComboBox>(page, "Category");
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->GetCount(), 14u);
    EXPECT_EQ(category->GetString(13), "Rehabilitaion");
    EXPECT_EQ(FindControl<wxComboBox>(page, "AgeRule")->GetCount(), 2u);
}

// Without a text in the current language the names are cleared and every
// other field is filled.
TEST_F(InjuryPanelTest, WithoutACurrentLanguageTheNamesAreClearedAndTheRestFilled)
{
    DatabaseRecordPanel* page = Page();
    Injury* plain = Plain();
    Injury* odd = Odd();
    ASSERT_TRUE(page && plain && odd);
    page->SetRecord(plain);
    // Clearing the current language after a first SetRecord shows the second injury with empty,
    // disabled name boxes. All other controls are filled, and the page is not left frozen.
    GetDatabase()->currentLanguage = nullptr;
    page->SetRecord(odd);
    EXPECT_EQ(page->GetRecord(), odd);
    for (const char* name : {"Name", "SentenceName"})
    {
        auto* text = FindControl<wxTextCtrl>(page, name);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetValue(), "") << name;
        EXPECT_FALSE(text->IsEnabled()) << name;
    }
    ExpectShows(page, *odd);
    EXPECT_EQ(SelectedLabel(page, "Category"), "Any");
    EXPECT_FALSE(page->IsFrozen());
}

// For each starting flag pattern, box and state, the four flags are reset to the pattern, then one
// box is ticked or cleared. The flags must become start | bit when ticked and start & ~bit when
// cleared.
TEST_F(InjuryPanelTest, EachTreatmentBoxChangesOnlyItsOwnBit)
{
    DatabaseRecordPanel* page = Page();
    Injury* injury = Plain();
    ASSERT_TRUE(page && injury);
    page->SetRecord(injury);
    const struct
    {
        const char* box;
        Injury::Treatment bit;
    } boxes[] = {
        {"IsTreatedByPhysio", Injury::kTreatedByPhysio},
        {"IsTreatedBySpecialist", Injury::kTreatedBySpecialist},
        {"IsTreatedWithInjection", Injury::kTreatedWithInjection},
        {"IsTreatedWithIsolation", Injury::kTreatedWithIsolation},
    };
    for (uint8_t start : {uint8_t(0x00), uint8_t(0x0F), uint8_t(0x05)})
        for (const auto& b : boxes)
            for (bool on : {true, false})
            {
                SCOPED_TRACE(testing::Message() << b.box << " " << on << " from " << int(start));
                for (const auto& other : boxes)
                    injury->SetTreatedBy(other.bit, (start & other.bit) != 0);
                Tick(page, b.box, on);
                EXPECT_EQ(injury->GetTreatmentFlags(), on ? (start | b.bit) : (start & ~b.bit));
            }
}

// The other injury is shown first so that a write reaching the previously shown record would
// change its inactive ratio.
TEST_F(InjuryPanelTest, EditsThroughTheControlsSurviveASaveAndAReload)
{
    DatabaseRecordPanel* page = Page();
    Injury* injury = Plain(1);
    Injury* other = Plain(0);
    ASSERT_TRUE(page && injury && other);
    const uint8_t otherRatio = other->GetInactiveRatio();
    page->SetRecord(other);
    page->SetRecord(injury);

    TypeNumber(page, "MinimumDays", 65535);
    // -128 typed into the signed ratio control is stored as the byte 0x80.
    TypeNumber(page, "InactiveRatio", -128);
    TypeNumber(page, "CentralDefenderPercentage", 255);
    Tick(page, "IsContagious", true);
    Tick(page, "IsTreatedWithInjection", true);
    Choose(page, "Category", "Any");
    Choose(page, "Seriousness", "Walking Wounded");
    Choose(page, "AgeRule", "Over 28");
    Choose(page, "CommonSeason", "Winter");
    EXPECT_EQ(injury->GetCategory(), -1);
    EXPECT_EQ(injury->GetInactiveRatio(), 0x80);
    EXPECT_EQ(other->GetInactiveRatio(), otherRatio);
    // The sentence name in another language, through the language dialog.
    Language* current = injury->GetCurrentLanguage()->GetLanguage();
    // Picks whichever of the first two language entries is not the current language.
    Language* language = injury->GetLanguageAt(0)->GetLanguage() == current ? injury->GetLanguageAt(1)->GetLanguage()
                                                                            : injury->GetLanguageAt(0)->GetLanguage();
    // Queues the dialog's answer: the chosen language gets "eine Zerrung", and the dialog must
    // have offered the current language's text.
    AnswerLanguageDialog(language, "eine Zerrung");
    SendToControl(page, "EditSentenceName", wxEVT_BUTTON);
    EXPECT_EQ(offeredTitle, "Edit Sentence Name");
    EXPECT_EQ(offered[current], injury->GetCurrentLanguage()->GetSentenceName());
    EXPECT_EQ(injury->GetLanguage(language)->GetSentenceName(), "eine Zerrung");
    const wxString languageName = language->GetLanguageName();

    // After the reload the language objects are new, so the kept sentence name is found by
    // language name.
    injury = Reloaded(&Database::injuryTable, injury->GetUniqueId());
    ASSERT_NE(injury, nullptr);
    EXPECT_EQ(injury->GetMinimumDays(), 65535);
    EXPECT_EQ(injury->GetInactiveRatio(), 0x80);
    EXPECT_EQ(injury->GetCentralDefenderPercentage(), 255);
    EXPECT_TRUE(injury->IsContagious());
    EXPECT_TRUE(injury->IsTreatedBy(Injury::kTreatedWithInjection));
    EXPECT_EQ(injury->GetCategory(), -1);
    EXPECT_EQ(injury->GetSeriousness(), 5);
    EXPECT_EQ(injury->GetAgeRule(), 1);
    EXPECT_EQ(injury->GetCommonSeason(), 3);
    bool kept = false;
    for (size_t i = 0; i < injury->GetLanguageCount(); ++i)
        if (InjuryLang* entry = injury->GetLanguageAt(i); entry->GetLanguage()->GetLanguageName() == languageName)
            kept = entry->GetSentenceName() == "eine Zerrung";
    EXPECT_TRUE(kept);

    // The page shows what was kept.
    page = Page();
    ASSERT_NE(page, nullptr);
    page->SetRecord(injury);
    ExpectShows(page, *injury);
    EXPECT_EQ(SelectedLabel(page, "Category"), "Any");
    EXPECT_EQ(SelectedLabel(page, "AgeRule"), "Over 28");
}

} // namespace
