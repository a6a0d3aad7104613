/*
 * Implements the media source record: text tables for its type, period and scope codes, resolution
 * of its club list and its area, and the table hook that drops a deleted record from every source.
 * The area is one untyped reference whose kind follows the scope: ResolvePointers picks the
 * resolver by m_scope, SetArea refuses a record of another kind, and SetScope clears the area when
 * the scope changes. Period, scope and area are stored only when the archive is not a client
 * archive.
 */
#include "database/records/texts/MediaSource.h"
#include "database/records/competitions/Competition.h"
#include "database/records/nations/Nation.h"
#include "database/records/places/Continent.h"
#include "database/records/places/City.h"
#include "database/records/places/Region.h"
#include "database/records/clubs/Club.h"
#include "database/Database.h"
#include "database/search/KindFilters.h"

#include <algorithm>
#include <wx/intl.h>

#include "database/records/texts/CodeTexts.h"

GS_DEFINE_POOL(MediaSourceLang, kMediaSourceLangPoolBlocks)
GS_DEFINE_POOL(MediaSourceLanguageArray, kMediaSourceLanguageArrayPoolBlocks)
GS_DEFINE_POOL(ClubUniqueArray, kClubUniqueArrayPoolBlocks)
GS_DEFINE_POOL(MediaSource, kMediaSourcePoolBlocks)

namespace
{
// From code 0.
const char* const kSourceTypeNames[] = {
    wxTRANSLATE("Not Set"),        wxTRANSLATE("Newspaper"),   wxTRANSLATE("Magazine"), wxTRANSLATE("Fanzine"),
    wxTRANSLATE("Radio"),          wxTRANSLATE("TV"),          wxTRANSLATE("Website"),  wxTRANSLATE("Bookmaker"),
    wxTRANSLATE("Injury Sponsor"), wxTRANSLATE("Kit Sponsor"),
};
// From code 1.
const char* const kPeriodNames[] = {
    wxTRANSLATE("Anytime"),         wxTRANSLATE("Weekday Morning"), wxTRANSLATE("Sunday"),    wxTRANSLATE("Weekly"),
    wxTRANSLATE("Monthly"),         wxTRANSLATE("Bi Monthly"),      wxTRANSLATE("Quarterly"), wxTRANSLATE("Yearly"),
    wxTRANSLATE("Weekday Evening"), wxTRANSLATE("Monday"),          wxTRANSLATE("Tuesday"),   wxTRANSLATE("Wednesday"),
    wxTRANSLATE("Thursday"),        wxTRANSLATE("Friday"),          wxTRANSLATE("Saturday"),
};
// From code 1.
const char* const kScopeNames[] = {
    wxTRANSLATE("Club"),        wxTRANSLATE("Local"),     wxTRANSLATE("Regional"),    wxTRANSLATE("National"),
    wxTRANSLATE("Continental"), wxTRANSLATE("Worldwide"), wxTRANSLATE("Competition"),
};

// Resolves the area's stored unique id against one table.
template <class T>
void ResolveArea(RecordRef<DatabaseRecord>& area, const Database& database,
                 void (Database::*resolve)(RecordRef<T>&) const)
{
    // An area that is already resolved is kept, so a second ResolvePointers call leaves it alone.
    if (area.IsResolved())
        return;
    // The raw id goes through a typed reference so that the table's own resolver can look it up;
    // the result is then stored back as a generic record.
    RecordRef<T> ref;
    ref.SetRawId(area.GetRawId());
    (database.*resolve)(ref);
    area = const_cast<DatabaseRecord*>(AsRecord(ref.Get()));
}
}

int32_t GetMediaSourceScopeKind(uint8_t scope)
{
    switch (scope)
    {
    case kMediaScopeClub:
        return kKindClub;
    case kMediaScopeLocal:
        return kKindCity;
    case kMediaScopeRegional:
        return kKindRegion;
    case kMediaScopeNational:
        return kKindNation;
    case kMediaScopeContinental:
        return kKindContinent;
    case kMediaScopeCompetition:
        return kKindCompetition;
    // Scopes without a case map to kKindNone, just as ResolvePointers drops the area for them.
    default:
        return kKindNone;
    }
}

bool GetMediaSourceTypeName(uint8_t code, wxString& text)
{
    // Ten entries from code 0: code 9 is the last type, and code 10 returns false.
    return GetCodeText(kSourceTypeNames, 0, code, text);
}

bool GetMediaSourcePeriodName(uint8_t code, wxString& text)
{
    // Fifteen entries from code 1: codes 1 to 15 have texts, while 0 and 16 return false.
    return GetCodeText(kPeriodNames, 1, code, text);
}

bool GetMediaSourceScopeName(uint8_t code, wxString& text)
{
    // Seven entries from code 1, so valid codes run from 1 to 7.
    return GetCodeText(kScopeNames, 1, code, text);
}

// The source owns its club list, created once here and freed with the source.
MediaSource::MediaSource() : m_clubs(new ClubUniqueArray()) {}

MediaSource::~MediaSource() = default;

bool MediaSource::GetName(wxString& name)
{
    const MediaSourceLang* entry = GetCurrentLanguage();
    // Without an entry for the current language the name is left unchanged and false is returned.
    if (!entry)
        return false;
    name = entry->GetLongName();
    return true;
}

void MediaSource::ResolvePointers(Database& database)
{
    // Each club is resolved by unique id, whatever the scope.
    for (RecordRef<Club>& club : m_clubs->Refs())
        database.ResolveClubByUniqueId(club);
    switch (m_scope)
    {
    case kMediaScopeClub:
        ResolveArea(m_area, database, &Database::ResolveClubByUniqueId);
        break;
    case kMediaScopeLocal:
        ResolveArea(m_area, database, &Database::ResolveCityByUniqueId);
        break;
    case kMediaScopeRegional:
        ResolveArea(m_area, database, &Database::ResolveRegionByUniqueId);
        break;
    case kMediaScopeNational:
        ResolveArea(m_area, database, &Database::ResolveNationByUniqueId);
        break;
    case kMediaScopeContinental:
        ResolveArea(m_area, database, &Database::ResolveContinentByUniqueId);
        break;
    case kMediaScopeCompetition:
        ResolveArea(m_area, database, &Database::ResolveCompetitionByUniqueId);
        break;
    default:
        // For an unknown scope the stored area id is thrown away, not kept for later.
        m_area = nullptr;
        break;
    }
}

bool MediaSource::MatchesName(const wxString& text)
{
    // Matches on either the short or the long name of the current language entry.
    return CurrentTextsMatch(text, &MediaSourceLang::GetShortName, &MediaSourceLang::GetLongName);
}

bool MediaSource::GetSections(DBSectionArray& sections)
{
    return AddSections(sections, {kSectionMediaSourceDetails});
}

bool MediaSource::GetProperty(uint32_t tag, PropertyValue& value)
{
    switch (tag)
    {
    case PropertyTag("area"):
        value.SetRecord(m_area.Get());
        return true;
    case PropertyTag("mdty"):
    {
        wxString text;
        // An unknown type code leaves text empty, so the property becomes an empty string.
        GetMediaSourceTypeName(m_type, text);
        value.SetString(text);
        return true;
    }
    default:
        return DatabaseRecord::GetProperty(tag, value);
    }
}

bool MediaSource::Serialize(DataArchive& archive)
{
    // Shared read and write order; the first failing field stops the rest.
    if (!(archive(m_text1) && archive(m_byte1) && archive(m_text2) && archive(m_byte2) && archive(m_type) &&
          archive(*m_clubs) && archive(m_url)))
        return false;
    // With a client archive these three fields are neither read nor written and keep their values
    // in memory.
    if (!archive.IsClient() && !(archive(m_period) && archive(m_scope) && TransferReference(archive, m_area, true)))
        return false;
    return DatabaseRecord::Serialize(archive);
}

void MediaSource::SetScope(uint8_t scope)
{
    // Setting the same scope keeps the area; a real change clears it, because the old area's kind
    // no longer matches.
    if (scope == m_scope)
        return;
    m_scope = scope;
    m_area = nullptr;
}

bool MediaSource::SetArea(DatabaseRecord* area)
{
    // Null is always accepted; otherwise the kind must fit the scope, so a local scope takes only
    // a city.
    if (area && area->GetType() != GetMediaSourceScopeKind(m_scope))
        return false;
    m_area = area;
    return true;
}

void MediaSourceTable::ForgetSubject(const DatabaseRecord* record)
{
    if (!record)
        return;
    // Clears the area of every source that points at the record.
    ClearReferencesTo(record, &MediaSource::m_area);
    for (DatabaseRecord* base : Records())
    {
        auto& clubs = static_cast<MediaSource*>(base)->m_clubs->Refs();
        clubs.erase(std::remove_if(clubs.begin(), clubs.end(),
                                   [record](const RecordRef<Club>& club) {
                                       // Unresolved references are skipped, and the erase-remove
                                       // keeps the remaining clubs in their order.
                                       return club.IsResolved() && club.Get() && AsRecord(club.Get()) == record;
                                   }),
                    clubs.end());
    }
}

Filter MediaSourceTable::CreateFilter() const
{
    return MediaSourceFilter();
}
