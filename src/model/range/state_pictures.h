#pragma once
// The twelve state pictures: Friend, Foe, Edge and Down in the three icon
// sizes (90 x 105, 60 x 70 and 45 x 53 pixels, 24-bit). Each stands on the
// colour the program grid gives its state (Friend red, Foe green, Edge
// yellow, Down the button face), so one colour means one state throughout
// the program; the drawings on it differ in shape and brightness too, so
// that an operator tells the states apart in grey-scale as well:
//   Friend  a white figure with a dark outline and a check mark
//   Foe     a black figure with a white cross
//   Edge    the target turned edge-on: a narrow black post between two
//           arrowheads
//   Down    the target lowered: a dark slab at the foot under a downward
//           arrow
#include "base/range_vocabulary.h"
#include "model/range/range_constants.h"

#include <QImage>

namespace qvn {

// A freshly drawn picture; a null image for a size without pictures or an
// action that is no state.
QImage drawStatePicture(Action state, IconSize size);

// The picture every icon of that state and size shares (drawn once).
const QImage& statePicture(Action state, IconSize size);

} // namespace qvn
