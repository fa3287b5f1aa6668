// engine/backend/sdl/Screenshot.h: the current frame of the running scene written to a PNG file.
#pragma once

#include <string>

namespace engine {

class GLRenderer;

/// Draws the running scene once more (Director::drawScene) into an offscreen RGBA8 target with a
/// stencil buffer at the design height (720 for the game) and the window view's shape (1440 x 720 for an
/// 800 x 400 window), so a picture shows what the window shows and compares across machines and window
/// zooms; reads it back top row first and writes `path` as PNG.
/// The same frame gives the same bytes with the same GL driver. Uses `renderer`, whose context must be
/// current. False (logged) when there is no design size, the target cannot be made or the file not written.
bool saveScreenshot(GLRenderer& renderer, const std::string& path);
/// As above with the director's renderer, which must be a GLRenderer (a window's or the offscreen one).
bool saveScreenshot(const std::string& path);

}  // namespace engine
