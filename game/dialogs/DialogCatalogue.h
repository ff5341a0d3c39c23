#pragma once

#include <string>
#include <vector>

class Popup;
class Level;

// Every dialog by its class name, made with sample content, so that all of them can be
// reviewed on any screen: the apps' --dialog option shows one over the play, and the dialog
// gallery test draws them all.
namespace dialogcatalogue {

// In the order the gallery shows them.
const std::vector<std::string>& names();
// A new dialog (autoreleased) for `level` (the one shown by the dialogs that show a level),
// or null for a name that is not in names() or a dialog that cannot be built.
Popup* make(const std::string& name, Level* level);

}  // namespace dialogcatalogue
