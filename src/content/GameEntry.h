#pragma once

// Registers the game's scenes and loads the first one. Called once by the app after the
// window, renderer and event system exist.
void BootGame();
