// The per-language texts of a record: its owned language array and the
// accessor family shared by every language-bearing record. The language
// file reads and writes the entries through the table (ReadLanguageTexts,
// WriteLanguageTexts), which relies on LangType, GetLanguage and AddLanguage.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <wx/string.h>

#include "database/DataStream.h"
#include "database/PoolAllocator.h"
#include "database/RecordArrays.h"

class Language;

// The database's current language; null when none.
Language* GetCurrentDatabaseLanguage();

// Whether the pattern (lower-cased and accent-folded by the caller) occurs
// in the text, lower-cased and accent-folded.
bool TextMatches(const wxString& text, const wxString& pattern);

// The pooled language array class of a record, e.g.
// GS_LANGUAGE_ARRAY(CityLanguageArray, CityLang); its pool is defined with
// GS_DEFINE_POOL(CityLanguageArray, kCityLanguageArrayPoolBlocks).
#define GS_LANGUAGE_ARRAY(Array, Lang) \
    class Array : public DatabaseLanguageArray<Lang> \
    { \
        GS_POOLED(Array) \
    }; \
    GS_DECLARE_POOL(Array, k##Array##PoolBlocks)

// Array is a DatabaseLanguageArray of the record's entry class; the entry
// class provides a static Create(Language*).
template <class Array>
class LanguageTexts
{
public:
    using LangType = typename Array::EntryType;

    LanguageTexts() : m_languages(new Array()) {}

    size_t GetLanguageCount() const { return m_languages->GetCount(); }
    // Null when out of range.
    LangType* GetLanguageAt(size_t index) const { return m_languages->GetAt(index); }
    // The entry of a language; null when none.
    LangType* GetLanguage(const Language* language) const { return m_languages->Find(language); }
    // The entry of the database's current language; null when none.
    LangType* GetCurrentLanguage() const { return GetLanguage(GetCurrentDatabaseLanguage()); }
    // Appends a new entry for the language and returns it.
    LangType* AddLanguage(Language* language)
    {
        LangType* entry = LangType::Create(language);
        if (entry)
            m_languages->Add(entry);
        return entry;
    }

protected:
    // The current language's name (the entry's GetName); false without an
    // entry.
    bool GetCurrentEntryName(wxString& name) const
    {
        const LangType* entry = GetCurrentLanguage();
        if (!entry)
            return false;
        name = entry->GetName();
        return true;
    }
    // A text (a field or getter of the entry) of the current language's
    // entry; the shared empty text without an entry.
    template <class Text>
    const wxString& GetCurrentText(Text text) const
    {
        const LangType* entry = GetCurrentLanguage();
        return entry ? std::invoke(text, *entry) : GetEmptyString();
    }
    // Whether the pattern occurs in one of the entry's texts (fields or
    // getters), tried in order;
    // false without an entry for the current language.
    template <class... Texts>
    bool CurrentTextsMatch(const wxString& pattern, Texts... texts) const
    {
        const LangType* entry = GetCurrentLanguage();
        return entry && (TextMatches(std::invoke(texts, *entry), pattern) || ...);
    }

private:
    std::unique_ptr<Array> m_languages;
};
