/*
 * Builds the injury page. Language texts hold the two names, spins hold durations and percentages,
 * checks hold flags and treatments, and code lists hold the classification. The four treatment
 * checks all read through one bit test built by TreatedBy but write through separate setters. The
 * inactive ratio is read through a local helper that reinterprets its byte.
 */
#include "application/panels/people/InjuryPanel.h"

namespace
{

// Only codes 1 and 2 are listed for the age rule. No entry is given for 0.
const CodeLabel kAgeRules[] = {
    {1, "Over 28"},
    {2, "Any"},
};

const CodeLabel kCommonSeasons[] = {
    {0, "Invalid"},
    {1, "Any"},
    {2, "Summer"},
    {3, "Winter"},
};

// The getter of one treatment bit.
auto TreatedBy(Injury::Treatment treatment)
{
    // The treatment is captured by value, so each returned getter tests its own bit after
    // TreatedBy returns.
    return [treatment](const Injury& injury) { return injury.IsTreatedBy(treatment); };
}

// The ratio is shown signed.
int InactiveRatio(const Injury& injury)
{
    // The stored byte is reinterpreted as int8_t. For example, 255 shows as -1 and 128 shows as
    // -128, while 0 to 127 show unchanged.
    return static_cast<int8_t>(injury.GetInactiveRatio());
}

} // namespace

InjuryPanel::InjuryPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "InjuryPanel");
    using I = Injury;
    // The ranged code lists take their names from the Get...Name functions. The category range is
    // given as -1 to 12, cause as 0 to 9 and seriousness as 0 to 5. Age rule and common season use
    // the fixed tables above instead.
    Rows()
        .LanguageText("Name", "EditName", "Edit Name", &InjuryLang::GetName, &InjuryLang::SetName)
        .LanguageText("SentenceName", "EditSentenceName", "Edit Sentence Name", &InjuryLang::GetSentenceName,
                      &InjuryLang::SetSentenceName)
        .Spin("MinimumDays", &I::GetMinimumDays, &I::SetMinimumDays)
        .Spin("ExtraDays", &I::GetExtraDays, &I::SetExtraDays)
        .Spin("InactiveRatio", InactiveRatio, &I::SetInactiveRatio)
        .Spin("MatchInjuryPercentage", &I::GetMatchInjuryPercentage, &I::SetMatchInjuryPercentage)
        .Spin("GoalkeeperPercentage", &I::GetGoalkeeperPercentage, &I::SetGoalkeeperPercentage)
        .Spin("CentralDefenderPercentage", &I::GetCentralDefenderPercentage, &I::SetCentralDefenderPercentage)
        .Check("IsRecurring", &I::IsRecurring, &I::SetIsRecurring)
        .Check("IsContagious", &I::IsContagious, &I::SetIsContagious)
        .Check("IsTreatedByPhysio", TreatedBy(I::kTreatedByPhysio), &I::SetIsTreatedByPhysio)
        .Check("IsTreatedBySpecialist", TreatedBy(I::kTreatedBySpecialist), &I::SetIsTreatedBySpecialist)
        .Check("IsTreatedWithInjection", TreatedBy(I::kTreatedWithInjection), &I::SetIsTreatedWithInjection)
        .Check("IsTreatedWithIsolation", TreatedBy(I::kTreatedWithIsolation), &I::SetIsTreatedWithIsolation)
        .Codes("Category", -1, 12, &GetInjuryCategoryName, &I::GetCategory, &I::SetCategory)
        .Codes("Cause", 0, 9, &GetInjuryCauseName, &I::GetCause, &I::SetCause)
        .Codes("Seriousness", 0, 5, &GetInjurySeriousnessName, &I::GetSeriousness, &I::SetSeriousness)
        .Codes("AgeRule", kAgeRules, &I::GetAgeRule, &I::SetAgeRule)
        .Codes("CommonSeason", kCommonSeasons, &I::GetCommonSeason, &I::SetCommonSeason);
}
