#pragma once
// Drawing: sprites by key, sprite and line renderers, the camera, sorting layers, the logical screen.
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
