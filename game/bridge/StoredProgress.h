#pragma once

#include <string>

namespace bridge {

// Name of the settings file in the writable folder, shared by the apps that keep the
// player's progress in a file and by the bridge, which reads the top level from it when a
// Java host asks before the game has started.
constexpr const char* kSettingsFileName = "settings.store";

// The writable folder's settings file (engine::FileUtils' writable path).
std::string defaultStoredProgressPath();

// "toplevel" from a settings file, read without the settings store object (that belongs to
// the main thread); 1 when the file is missing, unreadable, damaged or holds less than 1.
int readStoredTopLevel(const std::string& path);

}  // namespace bridge
