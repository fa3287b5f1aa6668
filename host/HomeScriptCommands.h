// host/HomeScriptCommands.h: script commands that play the room screen as a finger would (buy-item, finish-story).
#pragma once

class ScriptDriver;

/// Registers "buy-item" and "finish-story" on the driver (docs/scripts.md describes them).
void addHomeScriptCommands(ScriptDriver& driver);
