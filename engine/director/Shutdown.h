// engine/director/Shutdown.h: the one teardown of the engine's process-wide state, in a written order.
#pragma once

namespace engine {

/// What shutdown() leaves in place.
enum class ShutdownScope {
    Everything,  // the frame state and the asset caches
    KeepCaches,  // the frame state only: parsed layouts, sprite frames, textures and fonts stay loaded
};

/// Returns the engine to the state of a fresh process, in this order:
///   1. the director ends the running scene (exit and cleanup, which stop its nodes' actions and
///      schedules), drops the scene stack, pending changes and the window view, and starts afresh;
///   2. the scheduler forgets every update, timer and queued main-thread function;
///   3. the action manager drops the actions still held;
///   4. the event dispatcher drops every listener and touch and takes input again;
///   5. the release pool is drained, so every node, action and listener no one holds is deleted;
///   6. unless the scope keeps them: the layout cache, the sprite frames, the textures and the fonts.
/// The caches go last, once no node can still point into them. Call it between frames (never from a
/// callback the frame is running). The application's services are the game's to delete before this.
void shutdown(ShutdownScope scope = ShutdownScope::Everything);

}  // namespace engine
