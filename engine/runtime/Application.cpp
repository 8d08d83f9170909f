#include "engine/runtime/Application.h"

#include <cassert>

namespace engine {

namespace {
Application* current = nullptr; // the host owns the application object
}

Application::Application()
{
    assert(!current && "one application object at a time");
    current = this;
}

Application::~Application()
{
    if (current == this) current = nullptr;
}

Application* Application::instance()
{
    return current;
}

} // namespace engine
