// engine/scene/Scene.h: the root node of a screen, sized to the design area, with its cameras.
#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Camera;

/// The root of a node tree that the director runs. Its content size is the design size; it ignores
/// its anchor, so its origin sits at its position (0, 0 by default).
class Scene : public Node {
public:
    static Scene* create();
    /// The size new scenes and layers take: the design size. The director sets it from the window
    /// view's design resolution; 1280 x 720 until then.
    static void setDefaultSize(Size size);
    static Size getDefaultSize();

    const char* kindName() const override { return "Scene"; }
    void visit(Renderer& renderer, const AffineTransform& parentWorld) override;

    /// Running cameras in this scene, in the order they entered (see Camera).
    const std::vector<Camera*>& getCameras() const { return _cameras; }
    /// The transform a node with `cameraMask` draws with, given its world transform: through the first
    /// camera of the scene being drawn whose flag shares a bit with the mask; unchanged otherwise.
    static AffineTransform cameraView(uint16_t cameraMask, const AffineTransform& world);

    // used by Camera as it enters and exits
    void addCamera(Camera* camera);
    void removeCamera(Camera* camera);

protected:
    Scene() = default;
    ~Scene() override;
    bool init() override;

private:
    std::vector<Camera*> _cameras;  // borrowed: a camera removes itself as it exits
};

}  // namespace engine
