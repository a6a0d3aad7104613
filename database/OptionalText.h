// A text most records leave empty: one pointer, the text made only when it
// is not empty.
#pragma once

#include <memory>
#include <wx/string.h>

#include "database/DataStream.h"

class OptionalText
{
public:
    OptionalText() = default;
    OptionalText(const OptionalText& other) { Set(other.Get()); }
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
            m_text.reset();
        else if (m_text)
            *m_text = text;
        else
            m_text = std::make_unique<wxString>(text);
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
    std::unique_ptr<wxString> m_text;
};
