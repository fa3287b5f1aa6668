// engine/backend/sdl/Screenshot.cpp: capturing the running scene at the design size.
#include "engine/backend/sdl/Screenshot.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/director/WindowView.h"
#include "engine/render/GLRenderer.h"

namespace engine {

bool saveScreenshot(GLRenderer& renderer, const std::string& path) {
    Director& director = Director::instance();
    const Size design = director.getWinSize();
    // The picture has the window's shape at the design height: the design area is stretched over it as the
    // window stretches it, so the screen's layers (scaled for the window's shape) look as they do there.
    float pictureWidth = design.width;
    if (const WindowView* view = director.getWindowView()) {
        const Size frame = view->getFrameSize();
        if (frame.width > 0 && frame.height > 0) pictureWidth = design.height * frame.width / frame.height;
    }
    const int width = static_cast<int>(std::lround(pictureWidth));
    const int height = static_cast<int>(std::lround(design.height));
    if (width <= 0 || height <= 0) {
        Log::error("screenshot", "no design size to capture for %s (no window view?)", path.c_str());
        return false;
    }
    std::optional<Image> image =
        renderer.renderToImage(width, height, [&director](Renderer& r) { director.drawScene(r); });
    return image && image->savePng(path);
}

bool saveScreenshot(const std::string& path) {
    auto* renderer = dynamic_cast<GLRenderer*>(Director::instance().getRenderer());
    if (!renderer) {
        Log::error("screenshot", "no GL renderer to capture %s with", path.c_str());
        return false;
    }
    return saveScreenshot(*renderer, path);
}

}  // namespace engine
