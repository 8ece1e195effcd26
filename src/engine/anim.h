#pragma once
// Animation: named clips of keyed properties and events, played by an animator.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
