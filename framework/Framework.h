// framework/Framework.h: the framework's start-up hook, called first at launch.
#pragma once

/// Starts the framework: seeds the random source from the clock (`pro::Math::randomize`).
void RorAvo_Initialize();
