#pragma once

// Every kind of action at once: over time, at once, made of others, and frame animations.
#include "engine/action/AnimationActions.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
