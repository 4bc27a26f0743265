#pragma once

// The tutorial's section of the state dump, "tutorial": whether a segment runs, the step
// and what it waits for, the accepted anchor, the bubble's text while it shows, and what
// the player can touch. Null while no match is loaded.
namespace TutorialStateDump {
void Register();
}  // namespace TutorialStateDump
