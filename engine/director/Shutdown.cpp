// engine/director/Shutdown.cpp: the engine teardown in its written order.
#include "engine/director/Shutdown.h"

#include "engine/action/ActionManager.h"
#include "engine/assets/FontCache.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Ref.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/schedule/Scheduler.h"

namespace engine {

// Resets the engine's singletons one after another, then destroys the asset caches unless told to
// keep them. The director goes first, so scenes get their exit and cleanup before the scheduler,
// action manager and event dispatcher are reset.
void shutdown(ShutdownScope scope) {
    Director::instance().reset();
    Scheduler::instance().reset();
    ActionManager::instance().reset();
    EventDispatcher::instance().reset();
    // The director's reset has already drained once; this drain takes whatever the later resets
    // queued.
    ReleasePool::drain();
    if (scope == ShutdownScope::KeepCaches) return;
    LayoutReader::clearCache();
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    FontCache::destroyInstance();
}

}  // namespace engine
