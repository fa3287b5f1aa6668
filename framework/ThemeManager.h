// framework/ThemeManager.h: pro::ThemeManager, the theme service with its listener list (the game has no
// themes).
#pragma once

#include <string>

#include "framework/List.h"
#include "framework/ProcessService.h"

namespace pro {

/// Told when the theme changes. A themed object leaves the service's list when it is destroyed.
class IThemed {
public:
    virtual ~IThemed();
    virtual void onThemeChanged() = 0;
};

class ThemeManager : public ProcessService<ThemeManager> {
public:
    /// Settings key of the current theme when init is given none.
    static constexpr const char* kDefaultSettingsKey = "cur_theme";

    // The singleton (getInstance, destroyInstance) is made on first use with no themes, index 0 and an
    // empty key.

    /// Keeps the theme count and the key (kDefaultSettingsKey when empty); reads the current index.
    void init(int count, const std::string& key);
    /// False for an index outside 0..count-1 or equal to the current one; otherwise makes it current,
    /// stores it (flushed) and tells every listener.
    bool changeTheme(int index);

    int getCurrentTheme() const { return _currentIndex; }
    int getThemeCount() const { return _count; }
    const std::string& getSettingsKey() const { return _key; }

    /// Reads the current index from the store (default 0; 0 when outside the themes).
    void readSettings();
    /// Stores the current index and flushes.
    void saveSettings();
    /// Calls every listener's onThemeChanged in registration order.
    void onThemeChanged();

    /// Ignores none and a listener already registered.
    void registerThemed(IThemed* listener);
    /// Removes the listener when present. Static so that it does nothing once the service is gone.
    static void unregisterThemed(IThemed* listener);
    const List<IThemed*>& listeners() const { return _listeners; }

private:
    friend class ProcessService<ThemeManager>;
    ThemeManager() = default;

    int _count = 0;
    int _currentIndex = 0;
    std::string _key;
    List<IThemed*> _listeners;
};

}  // namespace pro
