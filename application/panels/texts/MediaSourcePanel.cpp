#include "application/panels/texts/MediaSourcePanel.h"

#include "database/Database.h"
#include "database/RecordTables.h"

namespace
{

// The table of the scope's area kind; none for a scope without an area.
BaseDatabaseTable* AreaTable(Database& database, const MediaSource& source)
{
    const int32_t kind = GetMediaSourceScopeKind(source.GetScope());
    if (kind == kKindNone)
        return nullptr;
    for (BaseDatabaseTable* table : database.GetRecordTables())
        if (table && table->GetKind() == kind)
            return table;
    return nullptr;
}

bool HasArea(const MediaSource& source)
{
    return GetMediaSourceScopeKind(source.GetScope()) != kKindNone;
}

// The area when it is of the scope's kind; none otherwise.
DatabaseRecord* Area(const MediaSource& source)
{
    DatabaseRecord* area = source.GetArea();
    return area && area->GetType() == GetMediaSourceScopeKind(source.GetScope()) ? area : nullptr;
}

} // namespace

MediaSourcePanel::MediaSourcePanel(wxWindow* parent)
{
    LoadLayout(this, parent, "MediaSourcePanel");
    using M = MediaSource;
    Rows()
        .LanguageText("ShortName", "EditShortName", "Edit Short Name", &MediaSourceLang::GetShortName,
                      &MediaSourceLang::SetShortName)
        .LanguageText("LongName", "EditLongName", "Edit Long Name", &MediaSourceLang::GetLongName,
                      &MediaSourceLang::SetLongName)
        .Text("Url", &M::GetUrl, &M::SetUrl)
        .Codes("Type", 0, 9, &GetMediaSourceTypeName, &M::GetMediaType, &M::SetType)
        .Codes("Period", 1, 15, &GetMediaSourcePeriodName, &M::GetPeriod, &M::SetPeriod);
    // A new scope drops the area and gives the picker the scope's table.
    Rows().Refilling().Codes("Scope", 1, 7, &GetMediaSourceScopeName, &M::GetScope, &M::SetScope);
    Rows().When(HasArea).Picker("Area", AreaTable, Area, &M::SetArea);
}
