#include "engine/ui/RawImage.h"
