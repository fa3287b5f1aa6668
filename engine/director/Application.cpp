// engine/director/Application.cpp: the single application object.
#include "engine/director/Application.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
// Tracks the application object constructed last. The destructor clears the pointer only if it
// still names the dying object, so a replaced one leaves its successor registered.
Application* s_application = nullptr;
}

Application::Application() {
    if (s_application) Log::warning("app", "a second application object replaces the first");
    s_application = this;
}

Application::~Application() {
    if (s_application == this) s_application = nullptr;
}

Application* Application::getInstance() { return s_application; }

}  // namespace engine
