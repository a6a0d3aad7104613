// Client objects that carry records, dates, colours and kits in events and
// tie list rows and choice entries to what they show.
#pragma once

#include <wx/clntdata.h>
#include <wx/colour.h>

#include "database/Dates.h"
#include "database/records/teams/Colours.h"

// Declared only, since these types are held by pointer and never used through.
class DatabaseRecord;
class Propertied;

// A code or a part pointer: T is char, unsigned char, int or a pointer.
template <class T>
class TemplateClientData : public wxClientData
{
public:
    // A default one holds T(): a null pointer, or zero for a code.
    explicit TemplateClientData(T value = T()) : m_value(value) {}
    T GetData() const { return m_value; }
    void SetData(T value) { m_value = value; }

private:
    // A pointer is kept, not owned: deleting the client data, as a list or choice does with its
    // entries, leaves what it points at alive.
    T m_value;
};

class DBRecordClientData : public TemplateClientData<DatabaseRecord*>
{
public:
    // The record is borrowed the same way; GetRecord and SetRecord only rename GetData and
    // SetData.
    explicit DBRecordClientData(DatabaseRecord* record = nullptr) : TemplateClientData(record) {}
    DatabaseRecord* GetRecord() const { return GetData(); }
    void SetRecord(DatabaseRecord* record) { SetData(record); }
};

class PropertiedClientData : public TemplateClientData<Propertied*>
{
public:
    explicit PropertiedClientData(Propertied* item = nullptr) : TemplateClientData(item) {}
    Propertied* GetItem() const { return GetData(); }
    void SetItem(Propertied* item) { SetData(item); }
};

// The date, colour and kit holders keep their value as a member rather than behind a pointer, so
// none of them refers back to where the value came from.
class DateClientData : public wxClientData
{
public:
    DateClientData() = default;
    explicit DateClientData(const ShortDate& date) { m_date.Set(date); }
    const ShortDate& GetDate() const { return m_date; }
    void SetDate(const ShortDate& date) { m_date.Set(date); }

private:
    ShortDate m_date;
};

class ColourClientData : public wxClientData
{
public:
    ColourClientData() = default;
    explicit ColourClientData(const wxColour& colour) : m_colour(colour) {}
    const wxColour& GetColour() const { return m_colour; }
    void SetColour(const wxColour& colour) { m_colour = colour; }

private:
    wxColour m_colour;
};

class KitClientData : public wxClientData
{
public:
    KitClientData() = default;
    explicit KitClientData(const ColourPair& kit) : m_kit(kit) {}
    const ColourPair& GetKit() const { return m_kit; }
    void SetKit(const ColourPair& kit) { m_kit = kit; }

private:
    ColourPair m_kit;
};
