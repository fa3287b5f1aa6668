// app/services/AppGlobals.h: the screen-size globals and the small free helpers the home screens share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

/// The design size, fixed.
constexpr int32_t VIRT_WIDTH = 1280;
constexpr int32_t VIRT_HEIGHT = 720;

/// The design resolution installed at launch (1280 x 720, not the device's pixels); 0 before launch.
extern int32_t SCREEN_WIDTH_1;
extern int32_t SCREEN_HEIGHT_1;
/// Written only by fixScale; 0 from the start.
extern int32_t SCENE_WIDTH;
extern int32_t SCENE_HEIGHT;
/// 0, landscape; nothing changes it.
extern int32_t g_ScreenOrientation;
/// A font path that nothing reads.
extern const char* const FONT_PATH1;

/// The home progress: two flag characters (begun, complete) per room slot, 21 slots; its default is set
/// at launch by initialize_home.
extern std::string g_StrRoomBeginAndCompleteInfo;
constexpr int kRoomInfoSlotCount = 21;

/// How fixScale fits a node to the screen. 1 keeps proportions at the height scale and spreads the
/// children's x; 3 scales uniformly by 1.35 times the height scale; any other value stretches each axis.
enum SCREEN_SCALE_MODE : int32_t {
    SCREEN_SCALE_STRETCH = 0,
    SCREEN_SCALE_FIT_HEIGHT = 1,
    SCREEN_SCALE_ENLARGED = 3,
};

/// `text` split at every `separator`, empty pieces dropped ("a,,b" gives a and b; "" gives none).
std::vector<std::string> componentsSeparatedByString(const std::string& text, char separator);
/// Decimal text of n with "," between groups of three digits from the right (1000000 gives 1,000,000);
/// a negative n gives "-" and its grouped magnitude.
std::string getCommaStr(int n);
/// The point unchanged: the banner advertisement takes no room in landscape.
engine::Vec2 getPostionWithAdmobWidth(const engine::Node* node, engine::Vec2 point);
/// Width reserved for the banner advertisement: 0.
int getAdmobWidth();
/// Gives g_StrRoomBeginAndCompleteInfo its default: "00" for each of the 21 room slots.
void initialize_home();
/// The last piece of `path` split at "/" (empty pieces dropped); the path itself when it has none.
std::string getResFileName(const std::string& path);
/// The path itself.
std::string getResPath(const std::string& path);
/// Design-to-device conversions; they return their argument.
float LToD_X(float x);
float LToD_Y(float y);
float LToD_Size(float size);
/// Direction from a to b in degrees, counter-clockwise from +x, 0 to 360 (90 for straight up; 0 when a = b).
float watchAngle(engine::Vec2 a, engine::Vec2 b);
/// Places the node at the centre of the design screen (integer halves), in its parent's space.
void goCenter(engine::Node* node);
/// Fits a node to the screen by `mode` (see SCREEN_SCALE_MODE) and sets its x to 0. Nothing happens for a
/// null node or before the screen size is known.
void fixScale(engine::Node* node, SCREEN_SCALE_MODE mode);
/// 1 when n > 10, else 0.
int getLifeCount(int n);
/// 0.
int updateLife(bool changed);
