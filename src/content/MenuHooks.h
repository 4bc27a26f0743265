#pragma once

// Joins the menus and the rotate top-up to the match: the forced-update check when the
// match starts, and the out-of-rotate offer at a rotate button that has no rotate left.
namespace MenuHooks {

void Link();

}  // namespace MenuHooks
