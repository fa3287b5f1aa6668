// engine/scene/detail/Create.h: the last step of two-phase creation shared by nodes and actions.
#pragma once

#include "engine/core/Ref.h"

namespace engine::detail {

/// Autoreleases and returns `object` when its init succeeded; otherwise releases it and returns nullptr.
template <typename T>
T* finishCreate(T* object, bool initialised) {
    if (initialised) {
        object->autorelease();
        return object;
    }
    object->release();
    return nullptr;
}

}  // namespace engine::detail
