// Folders the tests find by path: the source tree (its "editor data" and
// fuzz inputs) and the build's screenshot folder. Compiled into one small
// source file, so that the paths of a checkout reach no other object and a
// compiler cache serves every other object to another checkout.
#pragma once

const char* SourceDir();
const char* ScreenshotDir();
