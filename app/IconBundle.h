#pragma once
// The application icon: the window icon of the main window and of every dialog, and the
// information dialog's logo. Our own images of 16 to 256 pixels, built into the program.
class wxIconBundle;

namespace Zorvel {

// Made from the built-in images at the first call, which must come after the toolkit is up
// (GTK aborts when images are made earlier); the same bundle for the rest of the run.
const wxIconBundle& iconBundle();

} // namespace Zorvel
