#pragma once

#include <EmbeddedResources.h>

// The application's images, compiled in from resources/: each as <name>_png with its size
// as <name>_pngSize.
namespace EngineImages = embedded::resources;
