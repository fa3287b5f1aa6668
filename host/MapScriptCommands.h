// host/MapScriptCommands.h: script commands that open the level map (open-map), show the shops to look at
// them (open-shop) and let the sandbox store's purchases come back (finish-purchases).
#pragma once

class ScriptDriver;

/// Registers "open-map", "open-shop" and "finish-purchases" on the driver (docs/scripts.md describes them).
void addMapScriptCommands(ScriptDriver& driver);
