// pieces/TravelTargets.h: the cells that planes and thrown drops in flight are heading for, shared by every
// piece of the level on screen. The board layer empties both whenever it builds a level, so a flight cut
// short by leaving a level never keeps a cell taken in the next one.
#pragma once

#include "framework/IntVec2.h"
#include "framework/List.h"

/// Cells (row, column) that planes in flight are heading for; a plane's target choice avoids them.
inline pro::List<pro::IntVec2> gPlaneTargets;
/// Cells that thrown drops are flying to; a new throw avoids them.
inline pro::List<pro::IntVec2> gDropTargetCells;
