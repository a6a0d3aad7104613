// The name of a stage of a competition, with its short and plural forms per
// language.
#pragma once

#include <cstdint>
#include <wx/string.h>

#include "database/DatabaseTable.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/LanguageTexts.h"
#include "database/RecordArrays.h"
#include "database/records/texts/TextsInMainFile.h"

// A stage name's three texts in one language.
class StageNameLang : public LangDBRecord
{
public:
    GS_POOLED(StageNameLang)

    explicit StageNameLang(Language* language) : LangDBRecord(language) {}
    static StageNameLang* Create(Language* language) { return new StageNameLang(language); }
    bool Serialize(DataArchive& archive) override;
    // Returns the full name; the short and plural forms are read through the public fields.
    const wxString& GetName() const { return name; }

    // Each text is followed by its byte, and Serialize handles them in this interleaved order, so
    // fields and archive calls must stay in step.
    wxString name;
    uint8_t nameByte = 0;
    wxString shortName;
    uint8_t shortNameByte = 0;
    wxString pluralName;
    uint8_t pluralNameByte = 0;
};
GS_DECLARE_POOL(StageNameLang, kStageNameLangPoolBlocks)
GS_LANGUAGE_ARRAY(StageNameLanguageArray, StageNameLang)

class StageName : public DatabaseRecord, public LanguageTexts<StageNameLanguageArray>
{
public:
    GS_POOLED(StageName)

    StageName() = default;

    bool GetName(wxString& name) override { return GetCurrentEntryName(name); }
    // Overridden so the old texts' bytes are zeroed before the base setup runs.
    bool InitNew() override;
    int32_t GetType() const override { return kKindStageName; }
    bool MatchesName(const wxString& text) override
    {
        // Checks the text against the name, short name and plural name members, passed as member
        // pointers in that order.
        return CurrentTextsMatch(text, &StageNameLang::name, &StageNameLang::shortName, &StageNameLang::pluralName);
    }
    bool GetSections(DBSectionArray& sections) override;
    int32_t GetDefaultSectionId() const override { return kSectionStageNameDetails; }
    int32_t GetImageIndex() const override { return 51; }
    bool Serialize(DataArchive& archive) override;

    // Texts read from a file before version 1042; never written.
    const StageNameLang& GetOldTexts() const { return m_old; }

private:
    // An entry with a null language, kept outside the language array; it holds the texts that
    // older files keep in the main file.
    StageNameLang m_old{nullptr};
};
GS_DECLARE_POOL(StageName, kStageNamePoolBlocks)

class StageNameTable : public DatabaseTable<StageName>
{
public:
    explicit StageNameTable(int32_t kind = kKindStageName) : DatabaseTable<StageName>(kind) {}
};
