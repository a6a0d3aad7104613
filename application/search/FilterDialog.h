// The filter dialogs: one generic dialog that binds every shown rule of a
// filter to the control named after the rule, the dialogs of each record
// kind, and the cache that keeps one dialog per kind between uses.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/dialog.h>
#include <wx/weakref.h>

#include "database/search/Filter.h"

class DatabaseRecord;

// Works on its own copy of the filter; the caller takes the copy back when
// the dialog ends with OK. Hidden rules, rules without a name and rules
// whose control the layout lacks are neither shown nor changed. Every
// opening starts in the name.
class FilterDialog : public wxDialog
{
public:
    FilterDialog(wxWindow* parent, const Filter& filter, const wxString& layout, uint32_t recordKind);
    ~FilterDialog() override;

    Filter& GetFilter() { return m_filter; }
    uint32_t GetRecordKind() const { return m_recordKind; }
    // False when the layout failed to load: such a dialog is never shown.
    bool IsLayoutLoaded() const { return m_layoutLoaded; }

    // The working filter becomes a copy of the filter; the controls follow.
    void SetFilter(const Filter& filter);
    void TransferRulesToControls();
    void TransferControlsToRules();
    // OK takes the controls into the working filter.
    bool TransferDataFromWindow() override;

    // Clears the record from every record rule and its control, before the
    // record is deleted.
    void ForgetRecord(const DatabaseRecord* record);

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnReset(wxCommandEvent& event);

    Filter m_filter;
    uint32_t m_recordKind;
    bool m_layoutLoaded = false;
};

class PersonFilterDialog : public FilterDialog
{
public:
    PersonFilterDialog(wxWindow* parent, const Filter& filter);
};
class ClubFilterDialog : public FilterDialog
{
public:
    ClubFilterDialog(wxWindow* parent, const Filter& filter);
};
class NationFilterDialog : public FilterDialog
{
public:
    NationFilterDialog(wxWindow* parent, const Filter& filter);
};
class CityFilterDialog : public FilterDialog
{
public:
    CityFilterDialog(wxWindow* parent, const Filter& filter);
};
class CompetitionFilterDialog : public FilterDialog
{
public:
    CompetitionFilterDialog(wxWindow* parent, const Filter& filter);
};
class StadiumFilterDialog : public FilterDialog
{
public:
    StadiumFilterDialog(wxWindow* parent, const Filter& filter);
};
class InjuryFilterDialog : public FilterDialog
{
public:
    InjuryFilterDialog(wxWindow* parent, const Filter& filter);
};
class MediaSourceFilterDialog : public FilterDialog
{
public:
    MediaSourceFilterDialog(wxWindow* parent, const Filter& filter);
};
class LanguageFilterDialog : public FilterDialog
{
public:
    LanguageFilterDialog(wxWindow* parent, const Filter& filter);
};
class AwardFilterDialog : public FilterDialog
{
public:
    AwardFilterDialog(wxWindow* parent, const Filter& filter);
};

// The dialogs made so far, hidden between uses, without parent.
class FilterDialogCache
{
public:
    // A dialog of the filter's kind that is not shown, made when there is
    // none, holding a copy of the filter; null when no dialog can be made.
    // A shown dialog is never handed out again, so a nested search of the
    // same kind gets a dialog of its own.
    FilterDialog* GetFilterDialog(const Filter& filter);
    // The first cached dialog of the kind, as it is; null when none.
    FilterDialog* FindFilterDialog(uint32_t recordKind) const;
    // A new dialog of the filter's kind; null when its layout fails.
    static FilterDialog* CreateFilterDialog(const Filter& filter);
    // Destroys every dialog: before a database is loaded and when the main
    // frame closes, as their filters hold that database's records.
    void DestroyAll();
    // Takes the record out of every dialog's working filter.
    void ForgetRecord(const DatabaseRecord* record);

    // Dialogs still alive.
    size_t GetCount() const;

private:
    // Entries turn null when their dialog is destroyed elsewhere.
    std::vector<wxWeakRef<FilterDialog>> m_dialogs;
};

// The process-wide cache.
FilterDialogCache& GetFilterDialogCache();
