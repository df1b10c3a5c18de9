// The OpenGL declarations the renderer draws with (entry points loaded by the platform layer).
#pragma once

#include <GL/glew.h>
