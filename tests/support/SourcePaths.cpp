/*
 * Hands out the two folder paths the build defines as macros.
 */
#include "support/SourcePaths.h"

const char* SourceDir()
{
    return GS_SOURCE_DIR_PATH;
}

const char* ScreenshotDir()
{
    return GS_SCREENSHOT_DIR_PATH;
}
