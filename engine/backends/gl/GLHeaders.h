#pragma once

// OpenGL ES 2 on the desktop (Mesa's libGLESv2) and WebGL 1 under emscripten share one
// header and one set of entry points, so the renderer has a single code path.
#include <GLES2/gl2.h>
