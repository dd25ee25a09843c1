#pragma once
// The renderer of tests and simulations: draws nothing and takes no screenshots.
#include "engine/Log.h"
#include "engine/Renderer.h"

class NullRenderer : public Renderer {
public:
    Kind kind() const override { return Kind::NONE; }
    void DrawFrame() override {}
    bool Screenshot(const std::string& path) override {
        Debug::LogError("No screenshot " + path + ": nothing is drawn in this run");
        return false;
    }
};
