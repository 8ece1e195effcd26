#pragma once
// UI widgets on a canvas of the logical screen, and pointer input.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Event.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputSurface.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
