// A text most records leave empty: one pointer, the text made only when it
// is not empty. A text inside an arena is known to it, which frees the text
// when it lets its objects go whole.
#pragma once

#include <memory>
#include <wx/string.h>

#include "database/DataStream.h"
#include "database/PoolArena.h"

class OptionalText
{
public:
    OptionalText() = default;
    OptionalText(const OptionalText& other) { Set(other.Get()); }
    ~OptionalText()
    {
        if (m_text)
            PoolArena::TextGone(this);
    }
    OptionalText& operator=(const OptionalText& other)
    {
        if (this != &other)
            Set(other.Get());
        return *this;
    }

    // The text, or the shared empty text.
    const wxString& Get() const { return m_text ? *m_text : GetEmptyString(); }
    operator const wxString&() const { return Get(); }
    bool IsEmpty() const { return !m_text; }

    void Set(const wxString& text)
    {
        if (text.empty())
        {
            if (m_text)
                PoolArena::TextGone(this);
            m_text.reset();
        }
        else if (m_text)
            *m_text = text;
        else
        {
            m_text = std::make_unique<wxString>(text);
            PoolArena::TextMade(this);
        }
    }
    OptionalText& operator=(const wxString& text)
    {
        Set(text);
        return *this;
    }

    // Stored as a text.
    bool Serialize(DataArchive& archive)
    {
        if (!archive.IsReading())
            return archive.GetOutput()->WriteString(Get());
        wxString text;
        if (!archive(text))
            return false;
        Set(text);
        return true;
    }

private:
    friend class PoolArena;

    std::unique_ptr<wxString> m_text;
};
