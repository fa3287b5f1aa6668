// framework/ThemeManager.cpp: the current theme, its stored index and the listeners told of a change.
#include "framework/ThemeManager.h"

#include "engine/store/Settings.h"

namespace pro {

IThemed::~IThemed() {
    ThemeManager::unregisterThemed(this);
}

void ThemeManager::init(int count, const std::string& key) {
    _count = count > 0 ? count : 0;
    _key = key.empty() ? kDefaultSettingsKey : key;
    readSettings();
}

bool ThemeManager::changeTheme(int index) {
    if (index < 0 || index >= _count || index == _currentIndex) return false;
    _currentIndex = index;
    saveSettings();
    onThemeChanged();
    return true;
}

void ThemeManager::readSettings() {
    int index = _key.empty() ? 0 : engine::Settings::instance().getInteger(_key, 0);
    _currentIndex = (index >= 0 && index < _count) ? index : 0;
}

void ThemeManager::saveSettings() {
    if (_key.empty()) return;
    engine::Settings& settings = engine::Settings::instance();
    settings.setInteger(_key, _currentIndex);
    settings.flush();
}

void ThemeManager::onThemeChanged() {
    // A listener may unregister others while being told: walk a copy and skip the ones that left.
    List<IThemed*> snapshot = _listeners;
    for (IThemed* listener : snapshot) {
        if (_listeners.indexOf(listener) >= 0) listener->onThemeChanged();
    }
}

void ThemeManager::registerThemed(IThemed* listener) {
    if (listener && _listeners.indexOf(listener) < 0) _listeners.add(listener);
}

void ThemeManager::unregisterThemed(IThemed* listener) {
    if (ThemeManager* themes = _instance.load()) themes->_listeners.removeAt(themes->_listeners.indexOf(listener));
}

}  // namespace pro
