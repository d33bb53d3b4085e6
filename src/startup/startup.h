#pragma once

namespace qvn {

class AppContext;

// The start procedure: reads qvn.cfg into the settings, loads the main window,
// fills the Wi-Fi boxes, reads the click interface and shows the main window.
void Main(AppContext& ctx);

} // namespace qvn
