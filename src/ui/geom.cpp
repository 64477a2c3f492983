// The shared page geometry.
#include "ui/geom.h"

namespace ui {

Geom geo;

} // namespace ui
