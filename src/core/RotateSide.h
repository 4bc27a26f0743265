#pragma once

// Where the out-of-rotate offer points from.
enum class Side { Left = 0, Right = 1, Middle = 2 };
