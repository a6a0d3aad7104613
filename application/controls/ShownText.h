// Texts as the toolkit can show them.
#pragma once

#include <wx/string.h>

// The text with each lone surrogate (which stored texts may hold, and the
// toolkit cannot encode) as the replacement character; the stored text
// itself is left as it is.
inline wxString ShownText(const wxString& text)
{
    const auto isSurrogate = [](wxUniChar c) { return c.GetValue() >= 0xD800 && c.GetValue() <= 0xDFFF; };
    wxString::const_iterator it = text.begin();
    while (it != text.end() && !isSurrogate(*it))
        ++it;
    if (it == text.end())
        return text;
    wxString shown;
    shown.reserve(text.length());
    for (wxUniChar c : text)
        shown += isSurrogate(c) ? wxUniChar(0xFFFD) : c;
    return shown;
}
