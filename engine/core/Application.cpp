/*
 * Holds the one state shared by Application's static methods, starting at its defaults.
 */
#include "engine/core/Application.h"

namespace Engine {

Application::State Application::state;

}  // namespace Engine
