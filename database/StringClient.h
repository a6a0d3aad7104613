// Anything that can name itself for display.
#pragma once

#include <wx/string.h>

class StringClient
{
public:
    virtual ~StringClient() = default;
    // The display name; false when there is none.
    virtual bool GetName(wxString& name) = 0;
};
