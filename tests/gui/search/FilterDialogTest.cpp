/*
 * Tests the filter dialogs against the sample database: a cache hands out one dialog per record
 * kind, and it loads the caller's filter into that dialog's own copy on every fetch. OK writes
 * every control back into that copy, Cancel drops the edits, and Reset makes the shown rules
 * neutral. Rules without a matching control, or hidden ones, keep their settings. The helpers find
 * controls by their XRC name and rules by their name, so each test reads the dialog the same way
 * the dialog maps rules to controls. A test must fetch through the cache before it reads controls,
 * because the fetch is what fills them.
 */
#include <typeinfo>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/xrc/xmlres.h>

#include "application/EditorClientData.h"
#include "application/controls/DBRecordPanel.h"
#include "application/search/FilterDialog.h"
#include "database/Database.h"
#include "database/DatabaseTable.h"
#include "database/RecordTables.h"
#include "database/search/FilterRules.h"
#include "database/search/KindRules.h"
#include "database/search/SearchData.h"
#include "gui/support/DialogButtons.h"
#include "gui/support/WindowTest.h"
#include "sample/SampleDatabase.h"
#include "support/SourcePaths.h"

namespace
{

// The dialog's control of that XRC name as T, or null with a failure.
template <class T>
T* Control(wxWindow* dialog, const wxString& name)
{
    // The XRC name becomes an id and the lookup searches the dialog's children. The cast then
    // tells a missing control apart from one of the wrong class in the failure message. The
    // failure does not stop the test, so the caller still gets null.
    wxWindow* window = dialog->FindWindow(wxXmlResource::GetXRCID(name));
    T* control = dynamic_cast<T*>(window);
    if (!control)
        ADD_FAILURE() << "control \"" << name << "\" is " << (window ? "of another class" : "missing");
    return control;
}

// Scans the rules in order and returns the first one whose name matches, so with duplicate names
// the earlier rule wins. Null rules, and rules whose GetName fails, are skipped.
FilterRule* FindRule(const Filter& filter, const wxString& name)
{
    for (size_t i = 0; i < filter.GetRuleCount(); ++i)
    {
        wxString ruleName;
        FilterRule* rule = filter.GetRule(int(i));
        if (rule && rule->GetName(ruleName) && ruleName == name)
            return rule;
    }
    ADD_FAILURE() << "no rule " << name;
    // Null after a recorded failure. RuleOf turns this into an exception.
    return nullptr;
}

template <class Rule>
Rule& RuleOf(const Filter& filter, const wxString& name)
{
    // A missing rule and a rule of the wrong class both end in the throw. GoogleTest reports an
    // escaped exception as a failure of the test, and this lets the callers chain setters on the
    // reference.
    auto* rule = dynamic_cast<Rule*>(FindRule(filter, name));
    if (!rule)
        throw std::runtime_error(("rule of another class: " + name).ToStdString());
    return *rule;
}

// Selects the combo box item with that label, as a user does.
void ChooseLabel(wxComboBox& combo, const wxString& label)
{
    const int index = combo.FindString(label, true);
    // An ASSERT in a void helper returns only from this helper, so the calling test goes on with
    // the combo unchanged.
    ASSERT_NE(index, wxNOT_FOUND) << label;
    combo.SetSelection(index);
}

class FilterDialogTest : public SampleWindowTest
{
protected:

    // The table's own filter with the name rule of a search.
    static Filter UserFilter(BaseDatabaseTable* table)
    {
        SearchData search;
        search.SetTable(table);
        search.SetFilter(table->CreateFilter());
        search.GetNameRule();
        // The search's filter is returned by value, so each test edits its own filter and not the
        // table's.
        return search.GetFilter();
    }

    static int ShowModal(FilterDialog& dialog) { return dialog.ShowModal(); }
};

TEST_F(FilterDialogTest, EveryShownRuleOfEveryKindFindsItsControl)
{
    Database& db = *GetDatabase();
    struct Case
    {
        BaseDatabaseTable* table;
        const std::type_info& dialogClass;
    };
    const Case cases[] = {
        {db.personTable, typeid(PersonFilterDialog)},
        {db.clubTable, typeid(ClubFilterDialog)},
        {db.nationTable, typeid(NationFilterDialog)},
        {db.cityTable, typeid(CityFilterDialog)},
        {db.competitionTable, typeid(CompetitionFilterDialog)},
        {db.stadiumTable, typeid(StadiumFilterDialog)},
        {db.injuryTable, typeid(InjuryFilterDialog)},
        {db.mediaSourceTable, typeid(MediaSourceFilterDialog)},
        {db.languageTable, typeid(LanguageFilterDialog)},
        {db.awardTable, typeid(AwardFilterDialog)},
        {db.continentTable, typeid(FilterDialog)},
        {db.weatherTable, typeid(FilterDialog)},
        {db.stageNameTable, typeid(FilterDialog)},
    };
    for (const Case& c : cases)
    {
        const Filter filter = UserFilter(c.table);
        SCOPED_TRACE(c.dialogClass.name());
        FilterDialog* dialog = GetFilterDialogCache().GetFilterDialog(filter);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(typeid(*dialog) == c.dialogClass);
        EXPECT_EQ(dialog->GetRecordKind(), filter.GetRecordKind());
        size_t shown = 0;
        for (size_t i = 0; i < filter.GetRuleCount(); ++i)
        {
            FilterRule* rule = filter.GetRule(int(i));
            wxString name;
            ASSERT_TRUE(rule->GetName(name));
            SCOPED_TRACE(name.ToStdString());
            // How each editor kind maps to controls: a range needs two spin controls named with
            // "Min" and "Max" after the rule's name. Every other kind needs one control with
            // exactly the rule's name.
            switch (rule->EditorKind())
            {
            case kFilterEditorRange:
                EXPECT_NE(Control<wxSpinCtrl>(dialog, name + "Min"), nullptr);
                EXPECT_NE(Control<wxSpinCtrl>(dialog, name + "Max"), nullptr);
                break;
            case kFilterEditorText:
                EXPECT_NE(Control<wxTextCtrl>(dialog, name), nullptr);
                break;
            case kFilterEditorRecord:
                EXPECT_NE(Control<DBRecordPanel>(dialog, name), nullptr);
                break;
            case kFilterEditorBoolean:
                EXPECT_NE(Control<wxCheckBox>(dialog, name), nullptr);
                break;
            case kFilterEditorList:
                EXPECT_NE(Control<wxComboBox>(dialog, name), nullptr);
                break;
            default:
                ADD_FAILURE() << "a rule without control";
            }
            ++shown;
        }
        EXPECT_EQ(shown, filter.GetRuleCount());
    }
    // Continents, weather and stage names share the one simple dialog.
    EXPECT_EQ(GetFilterDialogCache().GetCount(), 11u);
}

TEST_F(FilterDialogTest, OkTakesEveryKindOfControlIntoTheFilter)
{
    const Filter filter = UserFilter(GetDatabase()->personTable);
    FilterDialog* dialog = GetFilterDialogCache().GetFilterDialog(filter);
    ASSERT_NE(dialog, nullptr);
    // The controls show the neutral filter.
    EXPECT_EQ(Control<wxSpinCtrl>(dialog, "AbilityMin")->GetValue(), 0);
    EXPECT_EQ(Control<wxSpinCtrl>(dialog, "AbilityMax")->GetValue(), 200);
    EXPECT_EQ(Control<wxSpinCtrl>(dialog, "PotentialAbilityMin")->GetMin(), -10);
    EXPECT_EQ(Control<wxComboBox>(dialog, "PersonType")->GetSelection(), 0);

    // The answer is queued before ShowModal and runs once the dialog is modal. It edits each kind
    // of control and then presses OK, which is what moves the values into the dialog's filter.
    Dialogs().Add([](wxDialog& shown) {
        Control<wxSpinCtrl>(&shown, "AbilityMin")->SetValue(50);
        Control<wxSpinCtrl>(&shown, "AbilityMax")->SetValue(150);
        Control<wxCheckBox>(&shown, "Female")->SetValue(true);
        ChooseLabel(*Control<wxComboBox>(&shown, "PersonType"), "Player");
        ChooseLabel(*Control<wxComboBox>(&shown, "ClubJob"), "Manager");
        Control<wxTextCtrl>(&shown, "Name")->ChangeValue("ab");
        return PressButton(shown, wxID_OK);
    });
    EXPECT_EQ(ShowModal(*dialog), wxID_OK);

    const Filter& result = dialog->GetFilter();
    EXPECT_EQ(RuleOf<MinMaxFilterRule>(result, "Ability").GetMinimum(), 50);
    EXPECT_EQ(RuleOf<MinMaxFilterRule>(result, "Ability").GetMaximum(), 150);
    EXPECT_TRUE(RuleOf<BooleanFilterRule>(result, "Female").GetValue());
    // The list rules hold the code behind the chosen label, not its position in the combo:
    // "Player" gives 2 and "Manager" gives 16.
    EXPECT_EQ(RuleOf<ListFilterRule>(result, "PersonType").GetValue(), 2);
    EXPECT_EQ(RuleOf<ListFilterRule>(result, "ClubJob").GetValue(), 16);
    EXPECT_EQ(RuleOf<StringFilterRule>(result, "Name").GetText(), "ab");
    // Untouched rules stay neutral.
    EXPECT_FALSE(RuleOf<MinMaxFilterRule>(result, "Age").IsActive());
    EXPECT_FALSE(RuleOf<BooleanFilterRule>(result, "OnLoan").IsActive());
}

TEST_F(FilterDialogTest, ResetMakesShownRulesNeutralAndLeavesHiddenOnes)
{
    Filter filter = UserFilter(GetDatabase()->clubTable);
    RuleOf<MinMaxFilterRule>(filter, "Reputation").SetMinimum(100);
    RuleOf<MinMaxFilterRule>(filter, "Balance").SetMaximum(-5);
    RuleOf<BooleanFilterRule>(filter, "YouthAcademy").SetValue(true);
    RuleOf<ListFilterRule>(filter, "Status").SetValue(1);
    RuleOf<StringFilterRule>(filter, "Name").SetText("x");
    // A hidden rule of a name the dialog shows, and one it does not.
    auto* hiddenMorale = new PropertyFilterRule(PropertyTag("mora"), "Morale", 0, 20, true);
    hiddenMorale->SetMinimum(5);
    filter.AddRule(hiddenMorale);
    filter.AddRule(new PersonTypeRule(2, true));

    FilterDialog* dialog = GetFilterDialogCache().GetFilterDialog(filter);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Control<wxSpinCtrl>(dialog, "ReputationMin")->GetValue(), 100);
    EXPECT_EQ(Control<wxSpinCtrl>(dialog, "BalanceMax")->GetValue(), -5);
    EXPECT_EQ(Control<wxSpinCtrl>(dialog, "MoraleMin")->GetValue(), 0);
    ASSERT_TRUE(SendToControl(dialog, "Reset", wxEVT_BUTTON));

    EXPECT_EQ(Control<wxSpinCtrl>(dialog, "ReputationMin")->GetValue(), 0);
    EXPECT_EQ(Control<wxSpinCtrl>(dialog, "ReputationMax")->GetValue(), 10000);
    // The neutral maximum is the top of the rule's range, here 2000000000, and not zero.
    EXPECT_EQ(Control<wxSpinCtrl>(dialog, "BalanceMax")->GetValue(), 2000000000);
    EXPECT_FALSE(Control<wxCheckBox>(dialog, "YouthAcademy")->GetValue());
    EXPECT_EQ(Control<wxComboBox>(dialog, "Status")->GetStringSelection(), "Any");
    EXPECT_EQ(Control<wxTextCtrl>(dialog, "Name")->GetValue(), "");

    const Filter& result = dialog->GetFilter();
    size_t active = 0;
    for (size_t i = 0; i < result.GetRuleCount(); ++i)
    {
        FilterRule* rule = result.GetRule(int(i));
        if (rule->IsActive())
        {
            ++active;
            EXPECT_TRUE(rule->IsHidden());
        }
    }
    // The hidden person type is always active, the hidden range still set.
    EXPECT_EQ(active, 2u);
    EXPECT_EQ(hiddenMorale->GetMinimum(), 5) << "the caller's filter is never touched";
    // The hidden morale rule and the person type rule were added last, in that order, so count
    // minus 2 is the dialog's copy of the morale rule. This holds only if the dialog keeps the
    // rule order.
    const auto* morale = dynamic_cast<PropertyFilterRule*>(result.GetRule(int(result.GetRuleCount()) - 2));
    ASSERT_NE(morale, nullptr);
    EXPECT_EQ(morale->GetMinimum(), 5);
}

TEST_F(FilterDialogTest, CancelLeavesTheCallersFilterAndTheNextOpeningReloadsIt)
{
    Filter filter = UserFilter(GetDatabase()->personTable);
    RuleOf<MinMaxFilterRule>(filter, "Age").SetMinimum(20);
    FilterDialog* dialog = GetFilterDialogCache().GetFilterDialog(filter);
    ASSERT_NE(dialog, nullptr);
    Dialogs().Add([](wxDialog& shown) {
        Control<wxSpinCtrl>(&shown, "AgeMin")->SetValue(30);
        Control<wxCheckBox>(&shown, "Injury")->SetValue(true);
        return PressButton(shown, wxID_CANCEL);
    });
    EXPECT_EQ(ShowModal(*dialog), wxID_CANCEL);
    EXPECT_EQ(RuleOf<MinMaxFilterRule>(filter, "Age").GetMinimum(), 20);
    // After Cancel, the dialog's filter still has the values loaded at fetch time: age 20, and no
    // injury.
    EXPECT_EQ(RuleOf<MinMaxFilterRule>(dialog->GetFilter(), "Age").GetMinimum(), 20);
    EXPECT_FALSE(RuleOf<BooleanFilterRule>(dialog->GetFilter(), "Injury").GetValue());

    // The same dialog comes back for the same kind, and the fetch reloads its controls from the
    // caller's filter. The AgeMin of 30 and the Injury tick that were typed before the Cancel are
    // gone.
    EXPECT_EQ(GetFilterDialogCache().GetFilterDialog(filter), dialog);
    EXPECT_EQ(Control<wxSpinCtrl>(dialog, "AgeMin")->GetValue(), 20);
    EXPECT_FALSE(Control<wxCheckBox>(dialog, "Injury")->GetValue());
}

TEST_F(FilterDialogTest, TwoSearchPlacesShareTheDialogWithTheirOwnSettings)
{
    Filter first = UserFilter(GetDatabase()->personTable);
    // Copied before the edits, so the two filters differ only in the minimum age: 20 against 40.
    Filter second = first;
    RuleOf<MinMaxFilterRule>(first, "Age").SetMinimum(20);
    RuleOf<MinMaxFilterRule>(second, "Age").SetMinimum(40);
    FilterDialog* dialog = GetFilterDialogCache().GetFilterDialog(first);
    // Each fetch overwrites the controls with its own filter: 20, then 40, then 20 again. The
    // cache still holds a single dialog.
    EXPECT_EQ(Control<wxSpinCtrl>(dialog, "AgeMin")->GetValue(), 20);
    EXPECT_EQ(GetFilterDialogCache().GetFilterDialog(second), dialog);
    EXPECT_EQ(Control<wxSpinCtrl>(dialog, "AgeMin")->GetValue(), 40);
    EXPECT_EQ(GetFilterDialogCache().GetFilterDialog(first), dialog);
    EXPECT_EQ(Control<wxSpinCtrl>(dialog, "AgeMin")->GetValue(), 20);
    EXPECT_EQ(GetFilterDialogCache().GetCount(), 1u);
}

TEST_F(FilterDialogTest, ShownDialogIsNeverHandedOutAgain)
{
    Filter outer = UserFilter(GetDatabase()->stadiumTable);
    Filter nested = outer;
    RuleOf<MinMaxFilterRule>(outer, "Capacity").SetMinimum(1000);
    RuleOf<MinMaxFilterRule>(nested, "Capacity").SetMinimum(7000);

    FilterDialog* open = GetFilterDialogCache().GetFilterDialog(outer);
    ASSERT_NE(open, nullptr);
    // While it is shown, this dialog counts as in use, so the next fetch for stadiums has to build
    // a second dialog. The contents of the open dialog stay as they are.
    open->Show();
    // A search of the same kind from inside the open dialog.
    FilterDialog* inner = GetFilterDialogCache().GetFilterDialog(nested);
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(inner, open);
    EXPECT_EQ(Control<wxSpinCtrl>(open, "CapacityMin")->GetValue(), 1000);
    EXPECT_EQ(RuleOf<MinMaxFilterRule>(open->GetFilter(), "Capacity").GetMinimum(), 1000);
    EXPECT_EQ(Control<wxSpinCtrl>(inner, "CapacityMin")->GetValue(), 7000);
    EXPECT_EQ(GetFilterDialogCache().GetCount(), 2u);

    // Hidden again, the first dialog serves the next search.
    open->Hide();
    // Once it is hidden, the first dialog is handed out again and is loaded with nested's values.
    // Since the count stays at 2, no third dialog is made.
    EXPECT_EQ(GetFilterDialogCache().GetFilterDialog(nested), open);
    EXPECT_EQ(GetFilterDialogCache().GetCount(), 2u);
}

TEST_F(FilterDialogTest, DialogWhoseLayoutFailsIsNeverMade)
{
    // Set returns the previous resource set, which is deleted here. The cache is left with an
    // empty set, so no dialog layout can load, whatever its kind.
    delete wxXmlResource::Set(new wxXmlResource);
    const Filter people = UserFilter(GetDatabase()->personTable);
    const Filter continents = UserFilter(GetDatabase()->continentTable);
    EXPECT_EQ(FilterDialogCache::CreateFilterDialog(people), nullptr);
    EXPECT_EQ(GetFilterDialogCache().GetFilterDialog(people), nullptr);
    EXPECT_EQ(GetFilterDialogCache().GetFilterDialog(continents), nullptr);
    EXPECT_EQ(GetFilterDialogCache().GetCount(), 0u);
    // Flush lets deferred window destruction run before the count, so a dialog that was built and
    // then dropped would still show up as a top-level window if it had not been destroyed.
    Flush();
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 0u);
}

TEST_F(FilterDialogTest, ListRuleWithNoMatchingCodeSelectsNothingAndKeepsItsValue)
{
    Filter professional = UserFilter(GetDatabase()->clubTable);
    RuleOf<ListFilterRule>(professional, "Status").SetValue(1);
    Filter unknown = professional;
    // 99 has no item in the Status combo, while 1 shows as "Professional".
    RuleOf<ListFilterRule>(unknown, "Status").SetValue(99);

    FilterDialog* dialog = GetFilterDialogCache().GetFilterDialog(professional);
    ASSERT_NE(dialog, nullptr);
    auto* status = Control<wxComboBox>(dialog, "Status");
    EXPECT_EQ(status->GetStringSelection(), "Professional");
    const unsigned int items = status->GetCount();

    EXPECT_EQ(GetFilterDialogCache().GetFilterDialog(unknown), dialog);
    // A code with no item leaves the combo with no selection. The item count stays the same,
    // because the combo's items are filled once and the fetch only changes the selection.
    EXPECT_EQ(status->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(status->GetCount(), items) << "filled once";
    Dialogs().Add([](wxDialog& shown) { return PressButton(shown, wxID_OK); });
    EXPECT_EQ(ShowModal(*dialog), wxID_OK);
    // With no selection in the combo, OK keeps the rule's value of 99 instead of writing an index
    // or a neutral value.
    EXPECT_EQ(RuleOf<ListFilterRule>(dialog->GetFilter(), "Status").GetValue(), 99);
}

TEST_F(FilterDialogTest, RulesWithoutTheirControlKeepTheirSetting)
{
    // The layout has only some of the controls. AgeMin is a spin control, but AgeMax is missing.
    // HeightMin is a text control where a spin control is expected, Status is a check box where a
    // combo is expected, and Weight has no control at all.
    ASSERT_TRUE(LoadLayoutText(R"(<?xml version="1.0"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxDialog" name="PartialFilterDialog">
    <object class="wxBoxSizer">
      <orient>wxVERTICAL</orient>
      <object class="sizeritem"><object class="wxSpinCtrl" name="AgeMin"/></object>
      <object class="sizeritem"><object class="wxTextCtrl" name="HeightMin"/></object>
      <object class="sizeritem"><object class="wxCheckBox" name="Status"/></object>
    </object>
  </object>
</resource>)",
                               "partial"));
    Filter filter;
    auto* age = new PropertyFilterRule(PropertyTag("age "), "Age", 0, 120);
    age->SetMinimum(5);
    age->SetMaximum(100);
    auto* height = new PropertyFilterRule(PropertyTag("heig"), "Height", 0, 250);
    height->SetMinimum(10);
    auto* status = new ClubStatusFilterRule(false);
    status->SetValue(2);
    auto* weight = new PropertyFilterRule(PropertyTag("weig"), "Weight", 0, 200);
    weight->SetMaximum(90);
    filter.AddRule(age);
    filter.AddRule(height);
    filter.AddRule(status);
    filter.AddRule(weight);

    // Built directly and not through the cache, so this test destroys the dialog itself at the
    // end.
    auto* dialog = new FilterDialog(nullptr, filter, "PartialFilterDialog", 0);
    ASSERT_TRUE(dialog->IsLayoutLoaded());
    Control<wxSpinCtrl>(dialog, "AgeMin")->SetValue(7);
    ASSERT_TRUE(dialog->TransferDataFromWindow());
    const Filter& result = dialog->GetFilter();
    // Only AgeMin had a control of the right class, so 7 is the only value that changes. The age
    // maximum of 100, the height of 10, the status of 2 and the weight of 90 all pass through the
    // transfer untouched.
    EXPECT_EQ(RuleOf<MinMaxFilterRule>(result, "Age").GetMinimum(), 7);
    EXPECT_EQ(RuleOf<MinMaxFilterRule>(result, "Age").GetMaximum(), 100);
    EXPECT_EQ(RuleOf<MinMaxFilterRule>(result, "Height").GetMinimum(), 10);
    EXPECT_EQ(RuleOf<ListFilterRule>(result, "Status").GetValue(), 2);
    EXPECT_EQ(RuleOf<MinMaxFilterRule>(result, "Weight").GetMaximum(), 90);
    dialog->Destroy();
}

TEST_F(FilterDialogTest, DeletedRecordLeavesEveryCachedDialog)
{
    Database& db = *GetDatabase();
    ASSERT_GE(db.nationTable->GetCount(), 2);
    DatabaseRecord* gone = db.nationTable->GetRecord(0);
    DatabaseRecord* kept = db.nationTable->GetRecord(1);

    Filter cities = UserFilter(db.cityTable);
    RuleOf<DBRecordFilterRule>(cities, "Nation").SetRecord(gone);
    Filter awards = UserFilter(db.awardTable);
    RuleOf<DBRecordFilterRule>(awards, "Nation").SetRecord(kept);
    FilterDialog* cityDialog = GetFilterDialogCache().GetFilterDialog(cities);
    FilterDialog* awardDialog = GetFilterDialogCache().GetFilterDialog(awards);
    ASSERT_TRUE(cityDialog && awardDialog);

    // ForgetRecord clears only the rules that point at the given record, in every cached dialog.
    // The award dialog's nation is a different record, so it stays.
    GetFilterDialogCache().ForgetRecord(gone);
    EXPECT_EQ(RuleOf<DBRecordFilterRule>(cityDialog->GetFilter(), "Nation").GetRecord(), nullptr);
    EXPECT_EQ(RuleOf<DBRecordFilterRule>(awardDialog->GetFilter(), "Nation").GetRecord(), kept);
}

TEST_F(FilterDialogTest, DestroyAllDestroysEveryDialog)
{
    Database& db = *GetDatabase();
    for (BaseDatabaseTable* table :
         {static_cast<BaseDatabaseTable*>(db.personTable), static_cast<BaseDatabaseTable*>(db.clubTable),
          static_cast<BaseDatabaseTable*>(db.weatherTable)})
        ASSERT_NE(GetFilterDialogCache().GetFilterDialog(UserFilter(table)), nullptr);
    EXPECT_EQ(GetFilterDialogCache().GetCount(), 3u);
    // DestroyAll empties the cache at once. The windows themselves go away only after the Flush.
    GetFilterDialogCache().DestroyAll();
    Flush();
    EXPECT_EQ(GetFilterDialogCache().GetCount(), 0u);
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 0u);
}

TEST_F(FilterDialogTest, PersonFilterDialogScreenshot)
{
    Filter filter = UserFilter(GetDatabase()->personTable);
    RuleOf<MinMaxFilterRule>(filter, "Age").SetMinimum(18);
    RuleOf<ListFilterRule>(filter, "PersonType").SetValue(2);
    FilterDialog* dialog = GetFilterDialogCache().GetFilterDialog(filter);
    ASSERT_NE(dialog, nullptr);
    // Shown only for the screenshot. Hiding it afterwards leaves the cached dialog free for the
    // next fetch.
    dialog->Show();
    EXPECT_FALSE(SaveScreenshot(dialog, "PersonFilterDialog").empty());
    dialog->Hide();
}

TEST_F(FilterDialogTest, RecordRuleGoesThroughItsPicker)
{
    Database& db = *GetDatabase();
    ASSERT_GE(db.nationTable->GetCount(), 2);
    DatabaseRecord* first = db.nationTable->GetRecord(0);
    DatabaseRecord* second = db.nationTable->GetRecord(1);
    Filter cities = UserFilter(db.cityTable);
    RuleOf<DBRecordFilterRule>(cities, "Nation").SetRecord(first);

    FilterDialog* dialog = GetFilterDialogCache().GetFilterDialog(cities);
    ASSERT_NE(dialog, nullptr);
    auto* picker = Control<DBRecordPanel>(dialog, "Nation");
    ASSERT_NE(picker, nullptr);
    // Each record picker is bound to the table its rule refers to. A rule that was never set, like
    // Weather here, shows no record.
    EXPECT_EQ(picker->GetTable(), db.nationTable);
    EXPECT_EQ(picker->GetRecord(), first);
    EXPECT_EQ(Control<DBRecordPanel>(dialog, "Weather")->GetTable(), db.weatherTable);
    EXPECT_EQ(Control<DBRecordPanel>(dialog, "Weather")->GetRecord(), nullptr);

    picker->SetRecord(second);
    ASSERT_TRUE(dialog->TransferDataFromWindow());
    EXPECT_EQ(RuleOf<DBRecordFilterRule>(dialog->GetFilter(), "Nation").GetRecord(), second);
    // Reset empties the picker and makes the rule inactive in the dialog's filter, without a
    // transfer from the window.
    ASSERT_TRUE(SendToControl(dialog, "Reset", wxEVT_BUTTON));
    EXPECT_EQ(picker->GetRecord(), nullptr);
    EXPECT_FALSE(RuleOf<DBRecordFilterRule>(dialog->GetFilter(), "Nation").IsActive());
}

} // namespace
