// A window test whose controls live in a frame made from a layout given as
// text, next to the editor's own layouts.
#pragma once

#include <wx/frame.h>
#include <wx/xrc/xmlres.h>

#include "gui/support/WindowTest.h"
#include "support/SourcePaths.h"

class LayoutHostTest : public WindowTest
{
protected:
    // Loads the editor's layouts from the source folder, then the layout
    // text, and makes the frame of that name; null when any step fails.
    wxFrame* LoadHost(const char* layout, const char* name = "Host")
    {
        ChangeDirectory(SourceDir());
        if (!App().LoadResources() || !LoadLayoutText(layout, name))
        {
            ADD_FAILURE() << "the layouts of " << name << " do not load";
            return nullptr;
        }
        return wxXmlResource::Get()->LoadFrame(nullptr, name);
    }
};
