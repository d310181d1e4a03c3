#pragma once
// Moved to the engine; kept while game code switches over.
#include "engine/core/EnumNames.h"
