// app/services/AppGlobals.cpp: the screen-size globals and the free helpers shared by the home screens.
#include "app/services/AppGlobals.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "framework/Util.h"

// Holds the screen-size globals and the helpers that use them. The sizes start at 0 and are filled
// at launch; goCenter and fixScale read them afterwards, and fixScale also writes the scene size.
// The remaining helpers split text and paths, compute angles or return fixed answers.
int32_t SCREEN_WIDTH_1 = 0;
int32_t SCREEN_HEIGHT_1 = 0;
int32_t SCENE_WIDTH = 0;
int32_t SCENE_HEIGHT = 0;
int32_t g_ScreenOrientation = 0;
const char* const FONT_PATH1 = "fonts/Cooper Black.ttf";

std::string g_StrRoomBeginAndCompleteInfo;

std::vector<std::string> componentsSeparatedByString(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // The bound includes text.size() because a trailing separator leaves start there; find then
    // reports nothing and the loop ends. For "a,,b", start goes 0, 2, 3 and the empty piece at 2
    // is skipped.
    while (start <= text.size()) {
        std::size_t found = text.find(separator, start);
        std::size_t end = found == std::string::npos ? text.size() : found;
        if (end > start) pieces.push_back(text.substr(start, end - start));
        if (found == std::string::npos) break;
        start = found + 1;
    }
    return pieces;
}

std::string getCommaStr(int n) {
    return pro::Util::getCommaString(n, ",");
}

engine::Vec2 getPostionWithAdmobWidth(const engine::Node*, engine::Vec2 point) {
    return point;
}

int getAdmobWidth() {
    return 0;
}

void initialize_home() {
    // Cleared first, so a repeated call still gives 42 characters.
    g_StrRoomBeginAndCompleteInfo.clear();
    for (int i = 0; i < kRoomInfoSlotCount; ++i) g_StrRoomBeginAndCompleteInfo += "00";
}

std::string getResFileName(const std::string& path) {
    std::vector<std::string> pieces = componentsSeparatedByString(path, '/');
    // "a/b/" gives "b"; "/" has no pieces and comes back whole.
    return pieces.empty() ? path : pieces.back();
}

std::string getResPath(const std::string& path) {
    return path;
}

float LToD_X(float x) {
    return x;
}

float LToD_Y(float y) {
    return y;
}

float LToD_Size(float size) {
    return size;
}

float watchAngle(engine::Vec2 a, engine::Vec2 b) {
    float dx = b.x - a.x;
    float dy = b.y - a.y;
    // Vertical directions are settled here, since the slope below would divide by zero.
    if (dx == 0) {
        if (dy > 0) return 90;
        if (dy < 0) return 270;
        return 0;
    }
    float angle = std::atan(dy / dx) * 180 / 3.14159265f;
    // atan only covers -90 to 90, so the quadrant is restored from the signs. From (0,0), the
    // point (-1,1) gives -45 + 180 = 135 and (1,-1) gives -45 + 360 = 315.
    if (dx < 0)
        angle += 180;
    else if (dy < 0)
        angle += 360;
    return angle;
}

void goCenter(engine::Node* node) {
    if (!node) return;
    engine::Vec2 centre(static_cast<float>(SCREEN_WIDTH_1 / 2), static_cast<float>(SCREEN_HEIGHT_1 / 2));
    node->setPosition(getPostionWithAdmobWidth(node->getParent(), centre));
}

void fixScale(engine::Node* node, SCREEN_SCALE_MODE mode) {
    // Before launch there is no screen size, and every scale below would be 0 or divide by it.
    if (!node || SCREEN_WIDTH_1 <= 0 || SCREEN_HEIGHT_1 <= 0) return;
    const float width = static_cast<float>(SCREEN_WIDTH_1);
    const float height = static_cast<float>(SCREEN_HEIGHT_1);
    SCENE_WIDTH = VIRT_WIDTH;
    SCENE_HEIGHT = VIRT_HEIGHT;
    node->setScale(width / VIRT_WIDTH);
    if (mode == SCREEN_SCALE_ENLARGED) {
        node->setScale(height * 1.35f / VIRT_HEIGHT);
    } else if (mode == SCREEN_SCALE_FIT_HEIGHT) {
        float s = height / VIRT_HEIGHT;
        node->setScale(s);
        for (engine::Node* child : node->getChildren()) {
            // Dividing by s cancels the node's own scale. On a 1920 x 900 screen s is 1.25, and a
            // child at 640 moves to 768, shown at 960, the middle. The x is read as a position in
            // the 1280-wide layout, so a second call would move the children again.
            child->setPositionX(width * child->getPositionX() / VIRT_WIDTH / s);
        }
        SCENE_HEIGHT = VIRT_HEIGHT;
        // The width in unscaled units: 720 * 1920 / 900 = 1536 in the same case.
        SCENE_WIDTH = static_cast<int32_t>(static_cast<float>(VIRT_HEIGHT) * width / height);
    } else {
        node->setScale(width / VIRT_WIDTH, height / VIRT_HEIGHT);
    }
    node->setPositionX(0);
}

int getLifeCount(int n) {
    return n > 10 ? 1 : 0;
}

int updateLife(bool) {
    return 0;
}
