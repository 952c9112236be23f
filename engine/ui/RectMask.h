#pragma once
// Clips what is drawn below its element to the element's rectangle, and pointers outside it
// miss what is below (a scroll view's viewport). Masks nest: the clip is their intersection.

#include "engine/core/Component.h"

namespace Engine {

class RectMask : public Component {};

}  // namespace Engine
