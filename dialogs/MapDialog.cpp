// dialogs/MapDialog.cpp: building the chapter navigator's list and opening a chapter on the map.
#include "dialogs/MapDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>

#include "app/services/GameData.h"
#include "dialogs/DialogClick.h"
#include "dialogs/DialogRoot.h"
#include "dialogs/LevelDialogParts.h"
#include "dialogs/LevelSelectScene.h"
#include "engine/action/Ease.h"
#include "engine/action/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "framework/LevelManager.h"
#include "framework/Util.h"

namespace {
// Builds a scrolling list of chapters and takes the map to the one chosen. init loads the layout,
// sizes the list, lays the background and adds one row per chapter from the bottom up, with the
// top level deciding which rows can be pressed. A press goes through openChapter, which sets the
// current level and has the map scene refresh itself to scroll there. The dialog slides in from
// the right and leaves the same way.
constexpr const char* kSliceFrame = "images/mapnav/slide_scene_slice.png";
constexpr const char* kLineFrame = "images/mapnav/map_line.png";
constexpr const char* kPlateFrame = "images/mapnav/map_level.png";
constexpr float kSliceHeight = 124;
constexpr float kSlicesPerChapter = 1.7741935f;
constexpr float kLineX = 80;
constexpr float kLineScaleX = 1.7f;
constexpr float kEntryX = -10;
constexpr float kPlateX = 170;
constexpr float kPlateXOdd = 250;
constexpr float kRoadX = 200;
constexpr float kBigLevelScale = 0.9f;
constexpr int kLandmarkCount = 5;

float windowWidth() {
    return engine::Director::instance().getWinSize().width;
}
}  // namespace

MapDialog* MapDialog::create() {
    return engine::createWithInit(new (std::nothrow) MapDialog());
}

int MapDialog::chapterCount(int levelCount) {
    // Rounds up so that a part-filled last chapter gets its row: if a chapter had 20 levels, 41
    // levels would make 3 chapters.
    return levelCount > 0 ? (levelCount + kLevelsPerChapter - 1) / kLevelsPerChapter : 0;
}

// Percent 0 is the list's top and 100 its bottom, where the first chapter is. With 20 levels per
// chapter and 9 chapters, top level 45 gives row 1 and 100 - 1 / 10 * 100 = 90. In the first
// chapter the row is -1 and the result of 110 is clamped to 100.
float MapDialog::scrollPercent(int topLevel, int chapters) {
    const float chapterRow = float(topLevel / kLevelsPerChapter - 1);
    return std::clamp(100 - chapterRow / float(chapters + 1) * 100, 0.f, 100.f);
}

bool MapDialog::init() {
    if (!initWithMask(true, kDefaultMaskColor)) return false;
    _closeOnBackKey = true;
    _closeOnTouchOutside = true;
    engine::RefPtr<engine::Node> layout = engine::LayoutReader::createNode(kLayoutFile);
    if (!layout) return true;  // logged by the reader; the mask still closes on a touch
    addRootChild(this, layout.get());
    level_dialog::bindPress(this, layout.get()->findByName<engine::Widget>("btn_close"), [this] { close(); });
    auto* list = layout->findByName<engine::ScrollView>("scroll");
    if (!list) return true;
    const int levelCount = pro::LevelManager::getInstance()->getLevelCount();
    const int chapters = chapterCount(levelCount);
    list->setContentSize(engine::Size(kListWidth, kListHeight));
    // The extra row leaves room for the last chapter's plate, which is centred on the upper edge
    // of its row.
    list->setInnerContainerSize(engine::Size(kListWidth, float(chapters + 1) * kEntryHeight));
    addBackground(list, chapters);
    for (int i = 0; i < chapters; ++i) addChapter(list, i, levelCount);
    // Needs the inner size set above, since the percentage applies to the scrollable height.
    list->jumpToPercentVertical(scrollPercent(GameData::getInstance()->topLevel.load(), chapters));
    return true;
}

void MapDialog::addBackground(engine::Node* list, int chapters) {
    // The product is cut to a whole number and the loop includes its upper bound: 5 chapters give
    // 8 + 2 = 10, hence 11 slices covering 1364 points.
    const int slices = int(float(chapters) * kSlicesPerChapter) + 2;
    for (int k = 0; k <= slices; ++k) {
        engine::Sprite* slice = engine::Sprite::createWithSpriteFrameName(kSliceFrame);
        const engine::Size size = slice->getContentSize();
        slice->setAnchorPoint(engine::Vec2(0.5f, 0));
        slice->setPosition(kListWidth / 2, kSliceHeight * float(k));
        if (size.width > 0) slice->setScaleX(kListWidth / size.width);
        list->addChild(slice);
    }
}

void MapDialog::addChapter(engine::Node* list, int chapter, int levelCount) {
    const int first = kLevelsPerChapter * chapter + 1;
    const int last = std::min(levelCount, first + kLevelsPerChapter - 1);
    // A chapter is ahead until the top level reaches its first level; it then gets the other road
    // picture, shows no stars and has its button disabled.
    const bool ahead = GameData::getInstance()->topLevel.load() < first;
    const float top = float(chapter + 1) * kEntryHeight;
    const bool odd = chapter % 2 == 1;

    engine::Sprite* road = engine::Sprite::createWithSpriteFrameName(
        std::string("images/mapnav/map_road_") + (ahead ? "0" : "1") + (odd ? "b" : "a") + ".png");
    road->setAnchorPoint(engine::Vec2(0.5f, 0));
    road->setPosition(kRoadX, kEntryHeight * float(chapter));
    list->addChild(road);

    engine::Sprite* line = engine::Sprite::createWithSpriteFrameName(kLineFrame);
    line->setScaleX(kLineScaleX);
    line->setPosition(kLineX, top);
    list->addChild(line);

    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName(kPlateFrame);
    plate->setPosition(odd ? kPlateXOdd : kPlateX, top);
    if (engine::Label* number = engine::Label::createWithBMFont(kFontFile, pro::Util::getString(last))) {
        const engine::Size size = plate->getContentSize();
        // The number is a child of the plate, so its position is relative to the plate's corner.
        number->setPosition(size.width / 2, size.height / 2);
        if (last > 99) number->setScale(kBigLevelScale);
        plate->addChild(number);
    }
    // Plates and entries are one layer up, so the next chapter's road and line, added later, do
    // not cover them.
    list->addChild(plate, 1);

    engine::Node* entry = engine::LayoutReader::createNode(kEntryFile);
    if (!entry) return;
    entry->setPosition(kEntryX, kEntryHeight * float(chapter) + kEntryHeight / 2);
    list->addChild(entry, 1);
    const int stars = ahead ? 0 : GameData::getInstance()->getTotalStar(first, last);
    char starText[32];
    // Three stars per level, counted over the levels that exist: a last chapter of 5 levels shows
    // a total of 15.
    std::snprintf(starText, sizeof starText, "%d / %d", stars, 3 * (last - first + 1));
    if (engine::Node* label = entry->findByName("label_star")) {
        dialog_click::setText(label->findByName("lbl_starnumber"), starText);
    }
    auto* button = entry->findByName<engine::Button>("btn_mapnav");
    if (!button) return;
    button->setTag(first);
    // The pictures repeat every five chapters: chapters 0 to 4 use 1 to 5, and chapter 5 uses 1
    // again.
    button->loadTextureNormal(
        "images/mapnav/BC_landmark_symbol_" + std::to_string(chapter % kLandmarkCount + 1) + ".png",
        engine::TextureSource::Frame);
    button->setEnabled(!ahead);
    level_dialog::bindPress(this, button, [this, first] { openChapter(first); });
}

void MapDialog::openChapter(int firstLevel) {
    // A second press while the closing animation runs must not change the level again.
    if (isClosing()) return;
    close();
    // If the level cannot be set, the dialog still closes and the map stays where it is.
    if (!pro::LevelManager::getInstance()->setCurrentLevel(firstLevel)) return;
    if (LevelSelectScene* map = LevelSelectScene::getInstance()) map->refresh(false);
}

void MapDialog::onBeforeShow() {
    // Starts one window width to the right. The show action is a relative move of the same width
    // to the left, so it ends at 0 only from here.
    setPosition(windowWidth(), 0);
}

engine::FiniteTimeAction* MapDialog::getDefaultShowAction() {
    return engine::EaseBounceIn::create(
        engine::MoveBy::create(kSlideSeconds, engine::Vec2(-windowWidth(), 0)));
}

engine::FiniteTimeAction* MapDialog::getDefaultCloseAction() {
    return engine::EaseBounceOut::create(
        engine::MoveBy::create(kSlideSeconds, engine::Vec2(windowWidth(), 0)));
}
