// framework/LevelManager.cpp: reading the level list and making, resetting and replacing the current level.
#include "framework/LevelManager.h"

#include <optional>
#include <utility>

#include <rapidjson/document.h>

#include "engine/assets/FileSystem.h"
#include "engine/assets/JsonText.h"
#include "engine/core/Log.h"

namespace pro {
namespace {
constexpr const char* kTag = "LevelManager";
constexpr const char* kLevelsMember = "levels";
}  // namespace

LevelManager::LevelManager() : _document(std::make_unique<rapidjson::Document>()) {
    load(kLevelListFile);
}

LevelManager::~LevelManager() {
    // The level may have been made from the list: let it go before the list and the factory.
    _currentLevel.reset();
}

void LevelManager::init(std::unique_ptr<ILevelFactory> factory, const std::string& listFile) {
    setFactory(std::move(factory));
    load(listFile);
}

void LevelManager::setFactory(std::unique_ptr<ILevelFactory> factory) {
    _factory = std::move(factory);
}

void LevelManager::load(const std::string& listFile) {
    // Zeroed before anything can fail, so every early return leaves 0 levels and getLevel then
    // refuses each index before it touches the document.
    _levelCount = 0;
    _document = std::make_unique<rapidjson::Document>();
    std::optional<std::string> text = engine::FileSystem::instance().readText(listFile);
    if (!text) return;  // the file system has logged the missing file
    if (!engine::parseJsonText(*_document, *text, listFile, kTag) || !_document->IsObject()) {
        engine::Log::error(kTag, "level list is not a JSON object: %s", listFile.c_str());
        // Whatever the failed parse left behind is dropped for a fresh, null document.
        _document = std::make_unique<rapidjson::Document>();
        return;
    }
    auto levels = _document->FindMember(kLevelsMember);
    if (levels == _document->MemberEnd() || !levels->value.IsArray()) {
        engine::Log::error(kTag, "level list has no \"levels\" array: %s", listFile.c_str());
        return;
    }
    _levelCount = int(levels->value.Size());
}

std::unique_ptr<ILevel> LevelManager::getLevel(int index) const {
    if (index < 0 || index >= _levelCount || !_factory) return nullptr;
    std::unique_ptr<ILevel> level = _factory->createLevel();
    if (!level) return nullptr;
    // The range check above is what makes this lookup valid: the count is above 0 only after load
    // has found a "levels" array of that size. The entry is a reference into the document, so it
    // lasts only until the next load replaces the document.
    const rapidjson::Value& entry = (*_document)[kLevelsMember][rapidjson::SizeType(index)];
    // The array counts from 0 and levels from 1: getLevel(0) sets up level 1 from entry 0. On
    // failure the unique_ptr destroys the level that was just made.
    if (!level->init(index + 1, entry)) return nullptr;
    return level;
}

bool LevelManager::setCurrentLevel(int n) {
    if (_currentLevel && _currentLevel->getIndex() == n) {
        _currentLevel->reset();
        return true;
    }
    // The old level goes before the new one is made, so the manager never holds two at once; the
    // price is that a failed set-up leaves no current level.
    _currentLevel.reset();
    _currentLevel = getLevel(n - 1);
    return _currentLevel != nullptr;
}

bool LevelManager::gotoNextLevel() {
    if (!_currentLevel || _currentLevel->getIndex() >= _levelCount) return false;
    // Read before the reset below, which destroys the level that supplies the number.
    int next = _currentLevel->getIndex() + 1;
    _currentLevel.reset();
    _currentLevel = getLevel(next - 1);
    return _currentLevel != nullptr;
}

}  // namespace pro
