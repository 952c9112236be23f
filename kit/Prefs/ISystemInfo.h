#pragma once
// Marks a system record: one per record class, kept in the stored settings under the class's
// simple name. Record classes register with ReflectionUtility under this interface so that
// PresistentCollection::Initialize finds them.

#include "kit/Prefs/IInfo.h"

namespace Lumo {

class ISystemInfo : public IInfo {};

}  // namespace Lumo
