#include "engine/KitApp.h"

START_JUCE_APPLICATION (KitApp)
