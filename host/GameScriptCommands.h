// host/GameScriptCommands.h: the game's own script commands: start-level N and autoplay [MAX_SECONDS].
#pragma once

class ScriptDriver;

/// Registers "start-level" and "autoplay" on the driver (docs/scripts.md describes them).
void addGameScriptCommands(ScriptDriver& driver);

/// What the room screen does to start a level: makes level `level` current and fades for 1 s to the loading
/// scene of the level screen. False (nothing changes) when the level list has no such level.
bool startLevelFromHome(int level);
