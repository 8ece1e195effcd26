#pragma once
// Deferred work: timed routines (coroutines) and calls scheduled by name, in one due-time queue.
#include "engine/sched/Routine.h"
#include "engine/sched/Scheduler.h"
