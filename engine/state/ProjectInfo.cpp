/*
 * Defines the application's name and the dotted version text that appInfo splits into numbers.
 */
#include "engine/state/ProjectInfo.h"

const char* const ProjectInfo::projectName_   = "Quillmere - Noxara";
const char* const ProjectInfo::versionString_ = "2026.09.01";
