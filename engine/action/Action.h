#pragma once
// The base of every action lives with the node that runs it.
#include "engine/node/Action.h"
