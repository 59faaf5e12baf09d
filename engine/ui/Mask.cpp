#include "engine/ui/Mask.h"
