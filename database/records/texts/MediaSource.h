// A newspaper, magazine, station, website, bookmaker or sponsor: its type,
// period, the scope of its coverage and the area that scope refers to.
#pragma once

#include <cstdint>
#include <memory>
#include <wx/string.h>

#include "database/DatabaseTable.h"
#include "database/LanguageTexts.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/RecordArrays.h"
#include "database/records/texts/TwoTextLang.h"

class Club;

// Coverage scopes; each but worldwide names the kind of its area.
enum MediaSourceScope : uint8_t
{
    kMediaScopeClub = 1,
    kMediaScopeLocal = 2,
    kMediaScopeRegional = 3,
    kMediaScopeNational = 4,
    kMediaScopeContinental = 5,
    kMediaScopeWorldwide = 6,
    kMediaScopeCompetition = 7,
};

// The record kind of a scope's area; kKindNone for a scope without one.
int32_t GetMediaSourceScopeKind(uint8_t scope);

// Translated texts of the codes; false for a code without one.
bool GetMediaSourceTypeName(uint8_t code, wxString& text);
bool GetMediaSourcePeriodName(uint8_t code, wxString& text);
bool GetMediaSourceScopeName(uint8_t code, wxString& text);

// A media source's short and long names in one language.
class MediaSourceLang : public TwoTextLang
{
public:
    GS_POOLED(MediaSourceLang)

    explicit MediaSourceLang(Language* language) : TwoTextLang(language) {}
    static MediaSourceLang* Create(Language* language) { return new MediaSourceLang(language); }

    const wxString& GetShortName() const { return m_text1; }
    void SetShortName(const wxString& name) { m_text1 = name; }
    const wxString& GetLongName() const { return m_text2; }
    void SetLongName(const wxString& name) { m_text2 = name; }
};
GS_DECLARE_POOL(MediaSourceLang, kMediaSourceLangPoolBlocks)
GS_LANGUAGE_ARRAY(MediaSourceLanguageArray, MediaSourceLang)

// Clubs stored by unique id with a u8 count.
class ClubUniqueArray : public DatabaseRecordArray<Club, CountWidth::U8, true>
{
    GS_POOLED(ClubUniqueArray)
};
GS_DECLARE_POOL(ClubUniqueArray, kClubUniqueArrayPoolBlocks)

class MediaSource : public DatabaseRecord, public LanguageTexts<MediaSourceLanguageArray>
{
public:
    GS_POOLED(MediaSource)

    MediaSource();
    ~MediaSource() override;
    MediaSource(const MediaSource&) = delete;
    MediaSource& operator=(const MediaSource&) = delete;

    // The current language's long name; false without an entry.
    bool GetName(wxString& name) override;
    // Clubs and the area by unique id; the area against the table of its
    // scope, none for any other scope.
    void ResolvePointers(Database& database) override;
    int32_t GetType() const override { return kKindMediaSource; }
    // The current language's short name, then its long name.
    bool MatchesName(const wxString& text) override;
    int32_t GetDeleteMode() const override { return kDeleteWithAllLanguages; }
    bool GetSections(DBSectionArray& sections) override;
    int32_t GetDefaultSectionId() const override { return kSectionMediaSourceDetails; }
    int32_t GetImageIndex() const override { return 47; }
    bool GetProperty(uint32_t tag, PropertyValue& value) override;
    // The client form leaves out the period, the scope and the area.
    bool Serialize(DataArchive& archive) override;

    uint8_t GetMediaType() const { return m_type; }
    void SetType(uint8_t type) { m_type = type; }
    const wxString& GetUrl() const { return m_url; }
    void SetUrl(const wxString& url) { m_url = url; }
    uint8_t GetPeriod() const { return m_period; }
    void SetPeriod(uint8_t period) { m_period = period; }
    uint8_t GetScope() const { return m_scope; }
    // A changed scope drops the area; the same scope keeps it.
    void SetScope(uint8_t scope);
    DatabaseRecord* GetArea() const { return m_area; }
    // Only a record of the kind the scope names, or null; false, nothing
    // changed, for any other.
    bool SetArea(DatabaseRecord* area);
    ClubUniqueArray& GetClubs() { return *m_clubs; }

private:
    friend class MediaSourceTable;

    wxString m_text1;
    uint8_t m_byte1 = 0;
    wxString m_text2;
    uint8_t m_byte2 = 0;
    uint8_t m_type = 0;
    std::unique_ptr<ClubUniqueArray> m_clubs;
    wxString m_url;
    uint8_t m_period = 1;
    uint8_t m_scope = kMediaScopeWorldwide;
    RecordRef<DatabaseRecord> m_area;
};
GS_DECLARE_POOL(MediaSource, kMediaSourcePoolBlocks)

class MediaSourceTable : public DatabaseTable<MediaSource>
{
public:
    explicit MediaSourceTable(int32_t kind = kKindMediaSource) : DatabaseTable<MediaSource>(kind) {}

    Filter CreateFilter() const override;

    // Every media source forgets a deleted area (club, city or nation) and
    // a deleted club of its list.
    void ForgetSubject(const DatabaseRecord* record);
};
