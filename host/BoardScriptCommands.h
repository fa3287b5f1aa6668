// host/BoardScriptCommands.h: script commands that aim at the board of the level screen (tap-cell ROW COL).
#pragma once

class ScriptDriver;

/// Registers "tap-cell" on the driver (docs/scripts.md describes it).
void addBoardScriptCommands(ScriptDriver& driver);
