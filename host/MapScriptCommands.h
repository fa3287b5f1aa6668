// host/MapScriptCommands.h: script commands that open the level map (open-map) and, for looking at them, the
// shops (open-shop).
#pragma once

class ScriptDriver;

/// Registers "open-map" and "open-shop" on the driver (docs/scripts.md describes them).
void addMapScriptCommands(ScriptDriver& driver);
