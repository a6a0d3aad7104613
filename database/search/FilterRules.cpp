/*
 * Implements the general rule families. Range, boolean and record-property rules ask the record
 * for a tagged property through AskProperty. The name rule passes folded text to the record's
 * MatchesName, and the person rules cast to ActualPerson; each Matches fails on a null record.
 * Filter::Matches calls a rule only while IsActive holds, and the range, text, boolean, list and
 * record families are inactive at their neutral setting: limits, empty text, false, the any code
 * or no record.
 */
#include "database/search/FilterRules.h"

#include <wx/translation.h>

#include "database/DatabaseRecord.h"
#include "database/FileHelpers.h"
#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/people/ActualPerson.h"

namespace
{
// The value a record gives for a tag; false when it does not answer.
bool AskProperty(const DatabaseRecord* record, uint32_t tag, PropertyValue& value)
{
    // GetProperty is not const, hence the cast; a null record gives false, so the asking rule
    // fails instead of dereferencing it.
    return record && const_cast<DatabaseRecord*>(record)->GetProperty(tag, value);
}

bool AnswerName(const wxString& own, wxString& name)
{
    name = own;
    return true;
}
}

MinMaxFilterRule::MinMaxFilterRule(int32_t lowerLimit, int32_t upperLimit, bool hidden)
    : FilterRule(hidden), m_lowerLimit(lowerLimit), m_upperLimit(upperLimit), m_minimum(lowerLimit),
      m_maximum(upperLimit)
{
}

void MinMaxFilterRule::Reset()
{
    m_minimum = m_lowerLimit;
    m_maximum = m_upperLimit;
}

bool MinMaxFilterRule::IsActive() const
{
    // The rule becomes active once either end moves inward: with limits 0 and 20, a maximum of 15
    // makes it active, and it then passes 0 through 15.
    return m_minimum > m_lowerLimit || m_maximum < m_upperLimit;
}

PropertyFilterRule::PropertyFilterRule(uint32_t tag, const wxString& name, int32_t lowerLimit, int32_t upperLimit,
                                       bool hidden)
    : MinMaxFilterRule(lowerLimit, upperLimit, hidden), m_tag(tag), m_name(name)
{
}

bool PropertyFilterRule::Matches(const DatabaseRecord* record)
{
    PropertyValue value;
    return AskProperty(record, m_tag, value) && InRange(value.GetWideInt());
}

bool PropertyFilterRule::GetName(wxString& name) const
{
    return AnswerName(m_name, name);
}

StringFilterRule::StringFilterRule(const wxString& text, bool hidden) : FilterRule(hidden), m_text(text) {}

NameRule::NameRule(const wxString& text, bool hidden) : StringFilterRule(wxString(), hidden)
{
    // The base gets an empty text; the qualified call then stores the text and builds the folded
    // copy together.
    NameRule::SetText(text);
}

bool NameRule::Matches(const DatabaseRecord* record)
{
    // The record receives the folded copy, never the raw text.
    return record && const_cast<DatabaseRecord*>(record)->MatchesName(m_folded);
}

bool NameRule::GetName(wxString& name) const
{
    return AnswerName("Name", name);
}

void NameRule::SetText(const wxString& text)
{
    // Lowered and folded as the records lower and fold their names.
    RemoveAccents(LowerCase(text), m_folded);
    StringFilterRule::SetText(text);
}

BooleanPropertyFilterRule::BooleanPropertyFilterRule(uint32_t tag, const wxString& name, bool hidden)
    : BooleanFilterRule(hidden), m_tag(tag), m_name(name)
{
}

bool BooleanPropertyFilterRule::Matches(const DatabaseRecord* record)
{
    PropertyValue value;
    // The rule is active only when its value is true, so inside a filter this passes only records
    // whose property reads true.
    return AskProperty(record, m_tag, value) && value.GetBool() == GetValue();
}

bool BooleanPropertyFilterRule::GetName(wxString& name) const
{
    return AnswerName(m_name, name);
}

ListFilterRule::ListFilterRule(int32_t anyValue, bool hidden)
    : FilterRule(hidden), m_value(anyValue), m_anyValue(anyValue)
{
}

void ListFilterRule::AddItem(int code, const wxString& label)
{
    AddNamedItem(code, wxGetTranslation(label));
}

void ListFilterRule::AddNamedItem(int code, const wxString& label)
{
    m_codes.push_back(code);
    m_labels.push_back(label);
}

int ListFilterRule::GetItemCode(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_codes.size())
        return -1;
    return m_codes[index];
}

wxString ListFilterRule::GetItemLabel(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_labels.size())
        return wxString();
    return m_labels[index];
}

bool DBRecordFilterRule::GetName(wxString&) const
{
    return false;
}

DBRecordPropertyFilterRule::DBRecordPropertyFilterRule(uint32_t tag, const wxString& name, BaseDatabaseTable* table,
                                                       bool hidden)
    : DBRecordFilterRule(table, hidden), m_tag(tag), m_name(name)
{
}

bool DBRecordPropertyFilterRule::Matches(const DatabaseRecord* record)
{
    PropertyValue value;
    if (!AskProperty(record, m_tag, value))
        return false;
    const StringClient* chosen = GetRecord();
    return value.GetRecord() == chosen;
}

bool DBRecordPropertyFilterRule::GetName(wxString& name) const
{
    return AnswerName(m_name, name);
}

PersonClubRule::PersonClubRule(Club* club, bool hidden) : DBRecordFilterRule(GetDatabase()->clubTable, hidden)
{
    SetRecord(AsTarget(club));
}

bool PersonClubRule::Matches(const DatabaseRecord* record)
{
    const auto* person = dynamic_cast<const ActualPerson*>(record);
    // Non-persons fail; a person passes when AsRecord of its club is the same pointer as the
    // chosen record.
    return person && AsRecord(person->GetClub()) == GetRecord();
}

bool PersonClubRule::GetName(wxString& name) const
{
    return AnswerName("Club", name);
}

bool TeamTypeRule::Matches(const DatabaseRecord* record)
{
    return record && record->GetSubtype() == m_subtype;
}

PersonTypeRule::PersonTypeRule(int32_t personType, bool hidden) : ListFilterRule(0, hidden)
{
    // Codes are added out of numeric order; the default value 0 is the any code and leaves the
    // rule inactive.
    AddItem(0, "Any");
    AddItem(2, "Player");
    AddItem(1, "Non Player");
    AddItem(3, "Player/Non Player");
    AddItem(4, "Official");
    SetValue(personType);
}

bool PersonTypeRule::Matches(const DatabaseRecord* record)
{
    const auto* person = dynamic_cast<const ActualPerson*>(record);
    if (!person)
        return false;
    const int32_t type = person->GetSubtype();
    // Every chosen bit must be set: value 3 passes type 3 (3 & 3 == 3) but not type 2 (2 & 3 ==
    // 2).
    return (type & GetValue()) == GetValue();
}

bool PersonTypeRule::GetName(wxString& name) const
{
    return AnswerName("PersonType", name);
}
