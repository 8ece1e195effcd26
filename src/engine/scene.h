#pragma once
// Scene objects and their components, the scenes that own them and the manager that switches them.
#include "engine/scene/Component.h"
#include "engine/scene/FrameTicker.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
