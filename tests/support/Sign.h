// The sign of a comparison's answer: -1, 0 or 1.
#pragma once

inline int Sign(int value)
{
    return (value > 0) - (value < 0);
}
