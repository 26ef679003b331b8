// The browser build's stand-in for the desktop's GL loader: WebGL 2 is GL ES 3.0, linked directly.
#pragma once
#include <GLES3/gl3.h>
