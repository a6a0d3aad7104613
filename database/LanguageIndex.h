// The index at the front of the language file: each language with the
// position of its block.
#pragma once

#include "database/DatabaseRecord.h"
#include "database/RecordArrays.h"

class Database;
class Language;

class LanguageIndex : public Streamable
{
public:
    LanguageIndex() = default;

    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    // The stored unique id becomes the language of that id (null if none).
    void ResolvePointers(Database& database);

    Language* GetLanguage() const { return m_language.Get(); }
    void SetLanguage(Language* language) { m_language = language; }
    uint32_t GetOffset() const { return m_offset; }
    void SetOffset(uint32_t offset) { m_offset = offset; }

private:
    RecordRef<Language> m_language;
    uint32_t m_offset = 0;
};

class LanguageIndexArray : public DatabaseObjectArray<LanguageIndex, CountWidth::U8>
{};
