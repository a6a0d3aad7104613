/*
 * Moves a filter's rules to and from the dialog's controls. Each rule that is not hidden and has a
 * name is matched by its editor kind to an entry of kBindings, a pair of functions: one fills the
 * control named after the rule, the other reads it back. WithControl does the lookup and the
 * casts, so a rule or control of another class is skipped in silence. FilterDialog runs these
 * transfers when it is built, on SetFilter, on Reset, after ForgetRecord and on OK.
 * FilterDialogCache hands out a hidden dialog of the filter's record kind and makes one by kind
 * when none is free.
 */
#include "application/search/FilterDialog.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "application/EditorClientData.h"
#include "application/EditorLayout.h"
#include "application/controls/DBRecordPanel.h"
#include "database/DatabaseRecord.h"
#include "database/search/FilterRules.h"

namespace
{

using CodeClientData = TemplateClientData<int>;

// Applies fn to the rule as Rule and to the dialog's control of that name
// as Control; nothing when either is of another class or missing.
template <class Rule, class Control, class Fn>
void WithControl(FilterRule& rule, wxWindow& dialog, const wxString& name, Fn fn)
{
    // Both casts must succeed: a rule whose editor kind does not match its class, or a control of
    // the wrong class, turns the call into a no-op.
    auto* typed = dynamic_cast<Rule*>(&rule);
    // The control is found by its XRC id among the dialog's windows, so its name in the layout
    // must match the rule's name exactly.
    auto* control = dynamic_cast<Control*>(dialog.FindWindow(wxXmlResource::GetXRCID(name)));
    if (typed && control)
        fn(*typed, *control);
}

// A range rule has two spin controls, the rule's name with "Min" and with "Max" added: a rule
// named "Age" binds "AgeMin" and "AgeMax". Both take the rule's limits as their range, and each
// shows its own bound.
void RangeToControls(FilterRule& rule, wxWindow& dialog, const wxString& name)
{
    // show(true) gives the lambda for the minimum control, show(false) the one for the maximum.
    const auto show = [](bool minimum) {
        return [minimum](MinMaxFilterRule& range, wxSpinCtrl& spin) {
            spin.SetRange(range.GetLowerLimit(), range.GetUpperLimit());
            spin.SetValue(minimum ? range.GetMinimum() : range.GetMaximum());
        };
    };
    WithControl<MinMaxFilterRule, wxSpinCtrl>(rule, dialog, name + "Min", show(true));
    WithControl<MinMaxFilterRule, wxSpinCtrl>(rule, dialog, name + "Max", show(false));
}

void RangeToRule(FilterRule& rule, wxWindow& dialog, const wxString& name)
{
    // Each bound is read on its own, so a missing spin control leaves its bound as it was.
    WithControl<MinMaxFilterRule, wxSpinCtrl>(
        rule, dialog, name + "Min",
        [](MinMaxFilterRule& range, wxSpinCtrl& spin) { range.SetMinimum(spin.GetValue()); });
    WithControl<MinMaxFilterRule, wxSpinCtrl>(
        rule, dialog, name + "Max",
        [](MinMaxFilterRule& range, wxSpinCtrl& spin) { range.SetMaximum(spin.GetValue()); });
}

void TextToControls(FilterRule& rule, wxWindow& dialog, const wxString& name)
{
    WithControl<StringFilterRule, wxTextCtrl>(
        rule, dialog, name, [](StringFilterRule& text, wxTextCtrl& edit) { edit.ChangeValue(text.GetText()); });
}

void TextToRule(FilterRule& rule, wxWindow& dialog, const wxString& name)
{
    WithControl<StringFilterRule, wxTextCtrl>(
        rule, dialog, name, [](StringFilterRule& text, wxTextCtrl& edit) { text.SetText(edit.GetValue()); });
}

void BooleanToControls(FilterRule& rule, wxWindow& dialog, const wxString& name)
{
    WithControl<BooleanFilterRule, wxCheckBox>(
        rule, dialog, name, [](BooleanFilterRule& flag, wxCheckBox& box) { box.SetValue(flag.GetValue()); });
}

void BooleanToRule(FilterRule& rule, wxWindow& dialog, const wxString& name)
{
    WithControl<BooleanFilterRule, wxCheckBox>(
        rule, dialog, name, [](BooleanFilterRule& flag, wxCheckBox& box) { flag.SetValue(box.GetValue()); });
}

// The combo box gets the rule's items once; a value that no item carries
// selects nothing.
void ListToControls(FilterRule& rule, wxWindow& dialog, const wxString& name)
{
    WithControl<ListFilterRule, wxComboBox>(rule, dialog, name, [](ListFilterRule& list, wxComboBox& combo) {
        // Items are added only while the combo is empty, each carrying its code as client data the
        // combo owns; a reused dialog keeps its first items and only reselects.
        if (combo.GetCount() == 0)
            for (size_t i = 0; i < list.GetItemCount(); ++i)
                combo.Append(list.GetItemLabel(int(i)), new CodeClientData(list.GetItemCode(int(i))));
        int selection = wxNOT_FOUND;
        // The loop stops at the first match, so items sharing a code always select the first of
        // them.
        for (unsigned int i = 0; i < combo.GetCount() && selection == wxNOT_FOUND; ++i)
        {
            auto* code = dynamic_cast<CodeClientData*>(combo.GetClientObject(i));
            if (code && code->GetData() == list.GetValue())
                selection = int(i);
        }
        // Passing wxNOT_FOUND clears the selection, so an unmatched value shows an empty combo
        // rather than the last choice.
        combo.SetSelection(selection);
    });
}

// Nothing selected, or an item without a code, leaves the value as it was.
void ListToRule(FilterRule& rule, wxWindow& dialog, const wxString& name)
{
    WithControl<ListFilterRule, wxComboBox>(rule, dialog, name, [](ListFilterRule& list, wxComboBox& combo) {
        const int selection = combo.GetSelection();
        // The selection is checked before GetClientObject is called, so an empty selection never
        // reaches it.
        auto* code =
            selection == wxNOT_FOUND ? nullptr : dynamic_cast<CodeClientData*>(combo.GetClientObject(selection));
        if (code)
            list.SetValue(code->GetData());
    });
}

void RecordToControls(FilterRule& rule, wxWindow& dialog, const wxString& name)
{
    WithControl<DBRecordFilterRule, DBRecordPanel>(rule, dialog, name,
                                                   [](DBRecordFilterRule& link, DBRecordPanel& picker) {
                                                       // The table is given before the record, in this
                                                       // order, on every transfer.
                                                       picker.SetTable(link.GetTable());
                                                       picker.SetRecord(link.GetRecord());
                                                   });
}

void RecordToRule(FilterRule& rule, wxWindow& dialog, const wxString& name)
{
    WithControl<DBRecordFilterRule, DBRecordPanel>(
        rule, dialog, name,
        [](DBRecordFilterRule& link, DBRecordPanel& picker) { link.SetRecord(picker.GetRecord()); });
}

struct RuleBinding
{
    // Compared with the rule's EditorKind to choose the pair of functions below.
    int editorKind;
    void (*toControls)(FilterRule&, wxWindow&, const wxString&);
    void (*toRule)(FilterRule&, wxWindow&, const wxString&);
};

// One entry per editor kind; a rule whose kind is not listed here is neither shown nor read back.
const RuleBinding kBindings[] = {
    {kFilterEditorRange, RangeToControls, RangeToRule},    {kFilterEditorText, TextToControls, TextToRule},
    {kFilterEditorRecord, RecordToControls, RecordToRule}, {kFilterEditorBoolean, BooleanToControls, BooleanToRule},
    {kFilterEditorList, ListToControls, ListToRule},
};

// Runs one direction of the binding over every shown rule of the filter.
template <class Direction>
void TransferRules(Filter& filter, wxWindow& dialog, Direction direction)
{
    for (size_t i = 0; i < filter.GetRuleCount(); ++i)
    {
        FilterRule* rule = filter.GetRule(int(i));
        wxString name;
        // Rules that are null, hidden or without a name are skipped in both directions; the name
        // is also the control's name.
        if (!rule || rule->IsHidden() || !rule->GetName(name))
            continue;
        // The inner loop does not stop at a match; with each kind listed once in kBindings, one
        // pair runs per rule.
        for (const RuleBinding& binding : kBindings)
            if (binding.editorKind == rule->EditorKind())
                (binding.*direction)(*rule, dialog, name);
    }
}

} // namespace

FilterDialog::FilterDialog(wxWindow* parent, const Filter& filter, const wxString& layout, uint32_t recordKind)
    : m_filter(filter), m_recordKind(recordKind)
{
    // The constructor carries on even when the layout fails; the cache checks this flag and
    // destroys such a dialog.
    m_layoutLoaded = LoadLayout(this, parent, layout);
    Bind(wxEVT_BUTTON, &FilterDialog::OnReset, this, XRCID("Reset"));
    Bind(wxEVT_INIT_DIALOG, &FilterDialog::OnInitDialog, this);
    // The controls are filled before Fit, so the dialog is sized with the list items already in
    // the combos.
    TransferRulesToControls();
    Fit();
}

FilterDialog::~FilterDialog() = default;

void FilterDialog::SetFilter(const Filter& filter)
{
    // The working filter is replaced as a whole; controls of rules that are skipped in the
    // transfer keep showing what they showed before.
    m_filter.Assign(filter);
    TransferRulesToControls();
}

void FilterDialog::TransferRulesToControls()
{
    TransferRules(m_filter, *this, &RuleBinding::toControls);
}

void FilterDialog::TransferControlsToRules()
{
    TransferRules(m_filter, *this, &RuleBinding::toRule);
}

bool FilterDialog::TransferDataFromWindow()
{
    TransferControlsToRules();
    // Always true, so OK is never held back here; the controls' values go into the working filter
    // as they are.
    return true;
}

void FilterDialog::ForgetRecord(const DatabaseRecord* record)
{
    // A null record is ignored, since no rule is compared with it.
    if (!record)
        return;
    bool forgot = false;
    for (size_t i = 0; i < m_filter.GetRuleCount(); ++i)
    {
        // Every record rule is checked, hidden ones included, unlike the transfers and Reset.
        auto* rule = dynamic_cast<DBRecordFilterRule*>(m_filter.GetRule(int(i)));
        if (rule && rule->GetRecord() == record)
        {
            rule->SetRecord(nullptr);
            forgot = true;
        }
    }
    // The controls are refilled only when a rule changed.
    if (forgot)
        TransferRulesToControls();
}

void FilterDialog::OnInitDialog(wxInitDialogEvent& event)
{
    // Every opening starts in the name. A book in the layout gave the first
    // control of its first page the focus as the page was added, with the
    // dialog hidden, and the toolkit keeps that focus when it shows it.
    if (wxWindow* name = FindWindow(XRCID("Name")))
        name->SetFocus();
    // Skip lets the default handling of the event run after the focus is set.
    event.Skip();
}

void FilterDialog::OnReset(wxCommandEvent&)
{
    // Only shown rules go back to their defaults; hidden rules keep their values.
    for (size_t i = 0; i < m_filter.GetRuleCount(); ++i)
    {
        FilterRule* rule = m_filter.GetRule(int(i));
        if (rule && !rule->IsHidden())
            rule->Reset();
    }
    TransferRulesToControls();
}

// Each dialog class differs only in its layout name and record kind.
PersonFilterDialog::PersonFilterDialog(wxWindow* parent, const Filter& filter)
    : FilterDialog(parent, filter, "PersonFilterDialog", kKindPerson)
{
}
ClubFilterDialog::ClubFilterDialog(wxWindow* parent, const Filter& filter)
    : FilterDialog(parent, filter, "ClubFilterDialog", kKindClub)
{
}
NationFilterDialog::NationFilterDialog(wxWindow* parent, const Filter& filter)
    : FilterDialog(parent, filter, "NationFilterDialog", kKindNation)
{
}
CityFilterDialog::CityFilterDialog(wxWindow* parent, const Filter& filter)
    : FilterDialog(parent, filter, "CityFilterDialog", kKindCity)
{
}
CompetitionFilterDialog::CompetitionFilterDialog(wxWindow* parent, const Filter& filter)
    : FilterDialog(parent, filter, "CompetitionFilterDialog", kKindCompetition)
{
}
StadiumFilterDialog::StadiumFilterDialog(wxWindow* parent, const Filter& filter)
    : FilterDialog(parent, filter, "StadiumFilterDialog", kKindStadium)
{
}
InjuryFilterDialog::InjuryFilterDialog(wxWindow* parent, const Filter& filter)
    : FilterDialog(parent, filter, "InjuryFilterDialog", kKindInjury)
{
}
MediaSourceFilterDialog::MediaSourceFilterDialog(wxWindow* parent, const Filter& filter)
    : FilterDialog(parent, filter, "MediaSourceFilterDialog", kKindMediaSource)
{
}
LanguageFilterDialog::LanguageFilterDialog(wxWindow* parent, const Filter& filter)
    : FilterDialog(parent, filter, "LanguageFilterDialog", kKindLanguage)
{
}
AwardFilterDialog::AwardFilterDialog(wxWindow* parent, const Filter& filter)
    : FilterDialog(parent, filter, "AwardFilterDialog", kKindAward)
{
}

FilterDialog* FilterDialogCache::GetFilterDialog(const Filter& filter)
{
    FilterDialog* found = nullptr;
    // The first live dialog of the kind that is not shown is reused; destroyed entries and shown
    // dialogs are passed over.
    for (const wxWeakRef<FilterDialog>& entry : m_dialogs)
        if (entry && entry->GetRecordKind() == filter.GetRecordKind() && !entry->IsShown())
        {
            found = entry.get();
            break;
        }
    if (!found)
    {
        found = CreateFilterDialog(filter);
        if (!found)
            return nullptr;
        // Entries of destroyed dialogs stay in the vector until DestroyAll clears it.
        m_dialogs.emplace_back(found);
    }
    // A reused dialog and a new one alike get a copy of the filter, so no earlier search's values
    // remain.
    found->SetFilter(filter);
    return found;
}

FilterDialog* FilterDialogCache::FindFilterDialog(uint32_t recordKind) const
{
    // Unlike GetFilterDialog, this returns a shown dialog too.
    for (const wxWeakRef<FilterDialog>& entry : m_dialogs)
        if (entry && entry->GetRecordKind() == recordKind)
            return entry.get();
    return nullptr;
}

FilterDialog* FilterDialogCache::CreateFilterDialog(const Filter& filter)
{
    FilterDialog* dialog = nullptr;
    switch (filter.GetRecordKind())
    {
    case kKindPerson:
        dialog = new PersonFilterDialog(nullptr, filter);
        break;
    case kKindClub:
        dialog = new ClubFilterDialog(nullptr, filter);
        break;
    case kKindNation:
        dialog = new NationFilterDialog(nullptr, filter);
        break;
    case kKindCity:
        dialog = new CityFilterDialog(nullptr, filter);
        break;
    case kKindCompetition:
        dialog = new CompetitionFilterDialog(nullptr, filter);
        break;
    case kKindStadium:
        dialog = new StadiumFilterDialog(nullptr, filter);
        break;
    case kKindInjury:
        dialog = new InjuryFilterDialog(nullptr, filter);
        break;
    case kKindMediaSource:
        dialog = new MediaSourceFilterDialog(nullptr, filter);
        break;
    case kKindLanguage:
        dialog = new LanguageFilterDialog(nullptr, filter);
        break;
    case kKindAward:
        dialog = new AwardFilterDialog(nullptr, filter);
        break;
    default:
        // A kind without its own class gets the generic layout, keeping the filter's kind so the
        // cache can find it again.
        dialog = new FilterDialog(nullptr, filter, "SimpleFilterDialog", filter.GetRecordKind());
        break;
    }
    // A failed layout is destroyed at once, so no dialog without a layout ever enters the cache.
    if (!dialog->IsLayoutLoaded())
    {
        dialog->Destroy();
        return nullptr;
    }
    return dialog;
}

void FilterDialogCache::DestroyAll()
{
    // Only live dialogs are destroyed; clearing afterwards drops the dead entries as well.
    for (wxWeakRef<FilterDialog>& entry : m_dialogs)
        if (entry)
            entry->Destroy();
    m_dialogs.clear();
}

void FilterDialogCache::ForgetRecord(const DatabaseRecord* record)
{
    for (wxWeakRef<FilterDialog>& entry : m_dialogs)
        if (entry)
            entry->ForgetRecord(record);
}

size_t FilterDialogCache::GetCount() const
{
    // Counts live dialogs only; entries of destroyed dialogs are in the vector but not counted.
    size_t count = 0;
    for (const wxWeakRef<FilterDialog>& entry : m_dialogs)
        if (entry)
            ++count;
    return count;
}

FilterDialogCache& GetFilterDialogCache()
{
    // A function-local static, made at the first call and shared by every caller.
    static FilterDialogCache cache;
    return cache;
}
