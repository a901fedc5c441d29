// Entry points of the stage features (items, energy, bosses, creatures, tutorial) that the
// core calls. Each does nothing yet; the feature work fills them in.
#include "stage/HelloWorld.h"

