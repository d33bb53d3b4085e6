#pragma once
// The twelve state pictures: Friend, Foe, Edge and Down in the three icon
// sizes (90 x 105, 60 x 70 and 45 x 53 pixels, 24-bit). They differ in shape,
// fill and mark, not in colour alone, so that an operator tells them apart
// at a glance and in grey-scale too:
//   Friend  a light figure with a dark outline and a check mark, on white
//   Foe     a dark red figure with a white cross, on white
//   Edge    the target turned edge-on: a narrow amber post between two
//           arrowheads, on white
//   Down    the target lowered: a grey slab at the foot under a downward
//           arrow, on a dark ground
#include "base/range_vocabulary.h"
#include "range/range_constants.h"

#include <QImage>

namespace qvn {

// A freshly drawn picture; a null image for a size without pictures or an
// action that is no state.
QImage drawStatePicture(Action state, IconSize size);

// The picture every icon of that state and size shares (drawn once).
const QImage& statePicture(Action state, IconSize size);

} // namespace qvn
