#include "application/controls/RecolourImage.h"

#include <wx/log.h>

namespace
{

// One channel: the foreground over the background by green, then the trim
// over both by blue.
unsigned char Blend(unsigned background, unsigned foreground, unsigned trim, unsigned green, unsigned blue)
{
    const unsigned base = ((foreground * green + background * (255 - green)) >> 8) & 0xFF;
    return static_cast<unsigned char>((base * (255 - blue) + trim * blue) >> 8);
}

} // namespace

RecolourImage::RecolourImage(const wxString& fileName)
{
    // A damaged picture is no picture; the caller shows nothing for it.
    wxLogNull quiet;
    LoadFile(fileName, wxBITMAP_TYPE_ANY);
}

void RecolourImage::Recolour(const wxColour& background, const wxColour& foreground, const wxColour& trim)
{
    if (!IsOk())
        return;
    unsigned char* pixel = GetData();
    const long count = long(GetWidth()) * GetHeight();
    for (long i = 0; i < count; ++i, pixel += 3)
    {
        const unsigned green = pixel[1];
        const unsigned blue = pixel[2];
        pixel[0] = Blend(background.Red(), foreground.Red(), trim.Red(), green, blue);
        pixel[1] = Blend(background.Green(), foreground.Green(), trim.Green(), green, blue);
        pixel[2] = Blend(background.Blue(), foreground.Blue(), trim.Blue(), green, blue);
    }
}
