// The OpenGL declarations the renderer draws with; the platform layer chooses them.
#pragma once

#include "engine/platform/OpenGL.h"
