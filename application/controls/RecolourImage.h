// Kit pictures: a template picture coloured with a kit's three colours.
#pragma once

#include <wx/colour.h>
#include <wx/image.h>

// A template picture whose green channel says where the foreground colour
// lies over the background colour and whose blue channel marks the trim;
// red and the transparency do not change the colours.
class RecolourImage : public wxImage
{
public:
    RecolourImage() = default;
    // Loads the file (any picture type); not Ok when it cannot be read.
    explicit RecolourImage(const wxString& fileName);

    void Recolour(const wxColour& background, const wxColour& foreground, const wxColour& trim);
};
