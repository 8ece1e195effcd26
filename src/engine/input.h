#pragma once
// Pointer and key input: events queued for their frame, handlers in order, and a surface that
// hands world clicks to a component.
#include "engine/input/Input.h"
