#pragma once
// The one include of the GL API, for engine/render sources only.

#include <epoxy/gl.h>
