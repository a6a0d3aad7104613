// The columns of a property list: which property each column shows, its
// width and its header, read from a layout's attributes or from the column
// lists file of the editor data folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "database/PropertyValue.h"

class wxXmlNode;

struct PropertyColumn
{
    uint32_t property = PropertyTag("NULL");
    int32_t width = 0;
    wxString header;
};

class PropertyColumnList
{
public:
    PropertyColumnList() = default;
    PropertyColumnList(const PropertyColumnList&) = default;
    PropertyColumnList& operator=(const PropertyColumnList&) = default;
    virtual ~PropertyColumnList() = default;

    // Reads a "column_list" element: every child must be a "column" with
    // "property", "width" and "header". The first bad child ends the read
    // with false; the columns before it stay.
    virtual bool Read(const wxXmlNode* node);

    // Columns from a layout's "Headers" (split at "|"), "Properties" and
    // "ColumnWidths" (split at ","): one column per triple while each has a
    // token left. A width that is not a decimal number drops its triple.
    static PropertyColumnList FromAttributes(const wxString& headers, const wxString& properties,
                                             const wxString& widths);

    size_t GetCount() const { return m_columns.size(); }
    bool IsEmpty() const { return m_columns.empty(); }
    // Null past the end.
    const PropertyColumn* GetAt(size_t index) const { return index < m_columns.size() ? &m_columns[index] : nullptr; }
    void Add(const PropertyColumn& column) { m_columns.push_back(column); }
    void Clear() { m_columns.clear(); }
    int32_t GetTotalWidth() const;

private:
    std::vector<PropertyColumn> m_columns;
};

// The columns meant for the records of one kind.
class DBClassColumnList : public PropertyColumnList
{
public:
    // Reads the "type" attribute, then the columns; false for a type that
    // names no record kind.
    bool Read(const wxXmlNode* node) override;

    uint32_t GetRecordType() const { return m_recordType; }

private:
    uint32_t m_recordType = 0;
};

class DBClassColumnListArray
{
public:
    // The first list, in file order, for the kind; null when none.
    const DBClassColumnList* FindByRecordType(uint32_t kind) const;

    size_t GetCount() const { return m_lists.size(); }
    const DBClassColumnList* GetAt(size_t index) const
    {
        return index < m_lists.size() ? m_lists[index].get() : nullptr;
    }
    void Add(std::unique_ptr<DBClassColumnList> list) { m_lists.push_back(std::move(list)); }
    void Clear() { m_lists.clear(); }

private:
    std::vector<std::unique_ptr<DBClassColumnList>> m_lists;
};

// The record kind code of a class name in the column lists file ("People",
// "Club", ...), matched exactly; 0 for any other text.
uint32_t RecordTypeFromClassName(const wxString& name);

// Reads the column lists file at path into lists: nothing for a missing or
// unreadable file or a root other than "editor_columns"; each list that
// fails to read is left out, the others load.
void LoadEditorColumns(DBClassColumnListArray& lists, const wxString& path);

// The lists of the editor data folder's "EditorColumns.xml", read on the
// first call and kept until exit.
const DBClassColumnListArray& GetDBClassColumnLists();

// A decimal integer of 32 bits, the whole text (surrounding blanks aside).
bool ParseColumnWidth(const wxString& text, int32_t& width);
