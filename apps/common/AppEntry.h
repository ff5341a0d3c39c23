#pragma once

#include <memory>
#include <string>

#include "apps/common/AppOptions.h"
#include "apps/common/PlayProbe.h"
#include "engine/platform/Application.h"

// What the platform starts. `application` is null when the options cannot be served;
// the platform then prints `message` and exits with `exitCode`.
struct AppLaunch {
    std::unique_ptr<engine::Application> application;
    // Part of `application` when it plays levels; null for the engine demo.
    PlayProbe* probe = nullptr;
    int exitCode = 0;
    std::string message;
};

// The game's start-up (apps/common/game), or the engine demo with --demo. Called once,
// before the window exists.
AppLaunch createApplication(const AppOptions& options);
