/*
 * Builds lists of property columns from two sources: the column lists file, read element by
 * element, and a layout's three parallel attribute strings. Both sources check widths with
 * ParseColumnWidth. The file's lists are keyed by the record kind that RecordTypeFromClassName
 * gives for their "type" attribute. GetDBClassColumnLists reads the file once, from the
 * application's data path, and keeps the result.
 */
#include "application/controls/PropertyColumns.h"

#include <climits>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/xml/xml.h>

#include "application/EditorApplication.h"
#include "database/DatabaseRecord.h"

namespace
{

// A column element with all three attributes and a numeric width.
bool ReadColumn(const wxXmlNode* node, PropertyColumn& column)
{
    wxString property, width, header;
    // Any missing attribute, a wrong element name or a non-element node fails the column.
    if (node->GetType() != wxXML_ELEMENT_NODE || node->GetName() != "column" ||
        !node->GetAttribute("property", &property) || !node->GetAttribute("width", &width) ||
        !node->GetAttribute("header", &header))
        return false;
    if (!ParseColumnWidth(width, column.width))
        return false;
    column.property = StringToPropertyTag(property);
    column.header = header;
    return true;
}

} // namespace

bool ParseColumnWidth(const wxString& text, int32_t& width)
{
    wxString trimmed = text;
    // Both ends are trimmed. ToLong fails on trailing text, and the range check covers a long
    // wider than 32 bits. Example: " 120 " gives 120, while "12px" and "3000000000" give false.
    trimmed.Trim(true).Trim(false);
    long value = 0;
    if (trimmed.empty() || !trimmed.ToLong(&value, 10) || value < INT32_MIN || value > INT32_MAX)
        return false;
    width = static_cast<int32_t>(value);
    return true;
}

bool PropertyColumnList::Read(const wxXmlNode* node)
{
    if (!node || node->GetName() != "column_list")
        return false;
    // Columns are appended to any the list already holds; nothing is cleared first.
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
    {
        // Text and comments between the columns are layout, not columns.
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        PropertyColumn column;
        if (!ReadColumn(child, column))
            return false;
        Add(column);
    }
    return true;
}

PropertyColumnList PropertyColumnList::FromAttributes(const wxString& headers, const wxString& properties,
                                                      const wxString& widths)
{
    PropertyColumnList list;
    // Empty tokens are kept so positions line up across the three strings. Example: headers
    // "Name|Age", properties "name,age" and widths "100,x" give one column, Name. The property
    // token is stripped of blanks; the header is not.
    wxStringTokenizer headerTokens(headers, "|", wxTOKEN_RET_EMPTY_ALL);
    wxStringTokenizer propertyTokens(properties, ",", wxTOKEN_RET_EMPTY_ALL);
    wxStringTokenizer widthTokens(widths, ",", wxTOKEN_RET_EMPTY_ALL);
    while (headerTokens.HasMoreTokens() && propertyTokens.HasMoreTokens() && widthTokens.HasMoreTokens())
    {
        PropertyColumn column;
        column.header = headerTokens.GetNextToken();
        const wxString property = propertyTokens.GetNextToken().Strip(wxString::both);
        if (!ParseColumnWidth(widthTokens.GetNextToken(), column.width))
            continue;
        column.property = StringToPropertyTag(property);
        list.Add(column);
    }
    return list;
}

int32_t PropertyColumnList::GetTotalWidth() const
{
    int64_t total = 0;
    for (const PropertyColumn& column : m_columns)
        total += column.width;
    // Summed in 64 bits and clamped, so many wide columns cannot wrap: a sum above INT32_MAX
    // returns INT32_MAX.
    return static_cast<int32_t>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, total)));
}

bool DBClassColumnList::Read(const wxXmlNode* node)
{
    if (!node)
        return false;
    // A missing "type" reads as an empty string, which maps to 0 and fails the list.
    m_recordType = RecordTypeFromClassName(node->GetAttribute("type", wxEmptyString));
    if (m_recordType == 0)
        return false;
    return PropertyColumnList::Read(node);
}

const DBClassColumnList* DBClassColumnListArray::FindByRecordType(uint32_t kind) const
{
    for (const auto& list : m_lists)
        if (list->GetRecordType() == kind)
            return list.get();
    return nullptr;
}

uint32_t RecordTypeFromClassName(const wxString& name)
{
    static const struct
    {
        const char* name;
        uint32_t kind;
    } kKinds[] = {
        {"People", kKindPerson},
        {"Club", kKindClub},
        {"Team", kKindTeam},
        {"Nation", kKindNation},
        {"Continent", kKindContinent},
        {"City", kKindCity},
        {"Competition", kKindCompetition},
        {"Stadium", kKindStadium},
        {"Weather", kKindWeather},
        {"Injury", kKindInjury},
        {"MediaSource", kKindMediaSource},
        {"Language", kKindLanguage},
        {"Award", kKindAward},
        {"StageName", kKindStageName},
        {"Region", kKindRegion},
    };
    // The compare is exact and case-sensitive: "people" gives 0.
    for (const auto& entry : kKinds)
        if (name == entry.name)
            return entry.kind;
    return 0;
}

void LoadEditorColumns(DBClassColumnListArray& lists, const wxString& path)
{
    if (!wxFileExists(path))
        return;
    wxXmlDocument document;
    {
        // Only the load's own log messages are silenced, within this block.
        wxLogNull quiet;
        if (!document.Load(path, "UTF-8"))
            return;
    }
    const wxXmlNode* root = document.GetRoot();
    if (!root || root->GetName() != "editor_columns")
        return;
    for (const wxXmlNode* child = root->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        auto list = std::make_unique<DBClassColumnList>();
        if (list->Read(child))
            lists.Add(std::move(list));
    }
}

const DBClassColumnListArray& GetDBClassColumnLists()
{
    // Initialised on the first call only; later changes to the file are not seen, and the lists
    // are empty when there is no EditorApplication or no data path.
    static const DBClassColumnListArray lists = [] {
        DBClassColumnListArray read;
        auto* app = dynamic_cast<EditorApplication*>(wxTheApp);
        if (app && !app->GetDataPath().empty())
            LoadEditorColumns(read, app->GetDataPath() + "EditorColumns.xml");
        return read;
    }();
    return lists;
}
