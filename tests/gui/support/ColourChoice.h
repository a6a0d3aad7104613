// Answers the colour chooser of colour panels with a colour of the test
// while it lives.
#pragma once

#include "application/controls/ColourEditPanel.h"

class ColourChoice
{
public:
    explicit ColourChoice(const wxColour& colour)
        : m_old(SetColourChooser([this, colour](wxWindow*, wxColour& chosen) {
              chosen = colour;
              ++asked;
              return true;
          }))
    {
    }
    ~ColourChoice() { SetColourChooser(m_old); }
    ColourChoice(const ColourChoice&) = delete;
    ColourChoice& operator=(const ColourChoice&) = delete;

    int asked = 0;

private:
    ColourChooser m_old;
};
