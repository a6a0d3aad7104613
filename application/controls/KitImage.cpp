/*
 * Draws a kit picture lazily. Each setter stores its value and marks the cached bitmap out of
 * date, and the next paint rebuilds it through GetBitmap and LoadKitBitmap. The picture is read
 * from the kits folder of the data path, named by the design number, then recoloured. Design 0, a
 * missing data path, or a missing or unreadable file gives a fully masked square of
 * kKitPictureSize.
 */
#include "application/controls/KitImage.h"

#include <wx/dcclient.h>
#include <wx/filename.h>

#include "application/EditorApplication.h"
#include "application/controls/RecolourImage.h"

wxIMPLEMENT_DYNAMIC_CLASS(KitImage, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(KitImageXmlHandler, wxXmlResourceHandler);

namespace
{

// Black everywhere, and the black is the mask: nothing shows.
wxBitmap TransparentPicture()
{
    // The true argument clears the image to black, which the mask then hides entirely.
    wxImage image(kKitPictureSize, kKitPictureSize, true);
    image.SetMaskColour(0, 0, 0);
    image.InitAlpha();
    return wxBitmap(image);
}

wxString KitPicturePath(int design)
{
    auto* app = dynamic_cast<EditorApplication*>(wxTheApp);
    // Design 0 is none set: it has no picture.
    if (design == 0 || !app || app->GetDataPath().empty())
        return wxString();
    // For example, design 7 becomes 7.png, and AppendDir puts the kits folder between the data
    // path and that name.
    wxFileName path(app->GetDataPath(), wxString::Format("%d.png", design));
    path.AppendDir("kits");
    return path.GetFullPath();
}

} // namespace

bool KitImage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                      const wxString& name)
{
    if (!wxPanel::Create(parent, id, pos, size, style, name))
        return false;
    // Sizers give the panel at least the picture's side, 80 by 80.
    SetMinSize(wxSize(kKitPictureSize, kKitPictureSize));
    Bind(wxEVT_PAINT, &KitImage::OnPaint, this);
    return true;
}

void KitImage::SetDesign(uint8_t design)
{
    m_design = design;
    Invalidate();
}

bool KitImage::SetForegroundColour(const wxColour& colour)
{
    m_foreground = colour;
    Invalidate();
    return true;
}

bool KitImage::SetBackgroundColour(const wxColour& colour)
{
    m_background = colour;
    Invalidate();
    return true;
}

void KitImage::SetTrimColour(const wxColour& colour)
{
    m_trim = colour;
    Invalidate();
}

void KitImage::Invalidate()
{
    m_valid = false;
    // Before the native window exists there is nothing to repaint, and the cleared flag alone
    // makes the first paint rebuild.
    if (GetHandle())
        Refresh(true);
}

const wxBitmap& KitImage::GetBitmap()
{
    if (!m_valid)
    {
        // Rebuilding here rather than in each setter means several changes in a row load and
        // recolour the file once.
        LoadKitBitmap(m_bitmap, m_design, m_background, m_foreground, m_trim);
        m_valid = true;
    }
    return m_bitmap;
}

void KitImage::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.DrawBitmap(GetBitmap(), 0, 0, true);
}

void KitImage::LoadKitBitmap(wxBitmap& bitmap, int design, const wxColour& background, const wxColour& foreground,
                             const wxColour& trim)
{
    const wxString path = KitPicturePath(design);
    RecolourImage image;
    // An absent file skips the load, so image stays not OK and falls to the transparent picture
    // below.
    if (!path.empty() && wxFileName::FileExists(path))
        image = RecolourImage(path);
    if (!image.IsOk())
    {
        bitmap = TransparentPicture();
        return;
    }
    image.Recolour(background, foreground, trim);
    bitmap = wxBitmap(image);
}
