// Rows of code-text tables: a text function, a code and the text it gives.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/string.h>

namespace record_tests
{
using CodeTextFunction = std::function<bool(int, wxString&)>;

// Adapts a text function of a narrower code type.
template <class Code>
CodeTextFunction CodeTexts(bool (*get)(Code, wxString&))
{
    return [get](int code, wxString& text) { return get(static_cast<Code>(code), text); };
}

struct CodeTextCase
{
    const char* table;
    CodeTextFunction get;
    int code;
    const char* text; // null: no text, and the text is left unchanged
};

inline void RunCodeTextCases(const std::vector<CodeTextCase>& cases)
{
    for (const CodeTextCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.code));
        wxString text = "unchanged";
        EXPECT_EQ(c.get(c.code, text), c.text != nullptr);
        EXPECT_EQ(text, c.text ? c.text : "unchanged");
    }
}
}
