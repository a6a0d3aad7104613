// A player type: one stored byte, with per-language texts.
#pragma once

#include <cstdint>

#include "database/DatabaseTable.h"
#include "database/LanguageTexts.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/RecordArrays.h"

class PlayerTypeLang : public LangDBRecord
{
public:
    GS_POOLED(PlayerTypeLang)

    explicit PlayerTypeLang(Language* language) : LangDBRecord(language) {}
    static PlayerTypeLang* Create(Language* language) { return new PlayerTypeLang(language); }

    // u8, then the text list.
    bool Serialize(DataArchive& archive) override { return archive(value) && archive(texts); }

    uint8_t value = 0;
    StringArray texts;
};
GS_DECLARE_POOL(PlayerTypeLang, kPlayerTypeLangPoolBlocks)

GS_LANGUAGE_ARRAY(PlayerTypeLanguageArray, PlayerTypeLang)

class PlayerType : public DatabaseRecord, public LanguageTexts<PlayerTypeLanguageArray>
{
public:
    GS_POOLED(PlayerType)

    PlayerType() = default;

    bool InitNew() override;
    // u8 value, then the two ids, in both forms of the main file.
    bool Serialize(DataArchive& archive) override { return archive(m_value) && DatabaseRecord::Serialize(archive); }

    uint8_t GetValue() const { return m_value; }
    void SetValue(uint8_t value) { m_value = value; }

private:
    uint8_t m_value = 0;
};
GS_DECLARE_POOL(PlayerType, kPlayerTypePoolBlocks)

class PlayerTypeTable : public DatabaseTable<PlayerType>
{
public:
    explicit PlayerTypeTable(int32_t kind = 0) : DatabaseTable<PlayerType>(kind) {}
};
