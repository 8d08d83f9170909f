#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/runtime/Touch.h"
#include "shell/Button.h"
#include "shell/Selector.h"

/// A button target that notes every callback as "<what> <button name>".
class ButtonRecorder : public engine::Object {
public:
    void down(engine::Object* sender) { note("down", sender); }
    void up(engine::Object* sender) { note("up", sender); }
    void cancelled(engine::Object* sender) { note("cancel", sender); }

    /// Points the three callbacks of `button` at this recorder under `name`.
    void watch(Button* button, const std::string& name)
    {
        button->setTarget(this);
        button->setDownSelector(selectorOf(&ButtonRecorder::down));
        button->setSelector(selectorOf(&ButtonRecorder::up));
        button->setCancelSelector(selectorOf(&ButtonRecorder::cancelled));
        m_names.push_back({button, name});
    }

    std::vector<std::string> calls;

private:
    void note(const std::string& what, engine::Object* sender)
    {
        for (const auto& [button, name] : m_names) {
            if (button == sender) calls.push_back(what + " " + name);
        }
    }

    std::vector<std::pair<engine::Object*, std::string>> m_names;
};

/// A touch at a scene location, released at the end of the frame.
inline engine::Touch* touchAt(engine::Vec2 location)
{
    return engine::Touch::create(0, location);
}
