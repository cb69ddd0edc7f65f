#pragma once

// The drawing toolkit in one include: fonts, shapes, numbers from text and the two dialogs.
#include "engine/gfx/Dialogs.h"
#include "engine/gfx/FontStyle.h"
#include "engine/gfx/FontTable.h"
#include "engine/gfx/Numbers.h"
#include "engine/gfx/Shapes.h"
