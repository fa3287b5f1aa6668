// framework/Localization.h: pro::Localization, the language service and its listener list (pro::ILocalized).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <rapidjson/fwd.h>

#include "framework/List.h"
#include "framework/ProcessService.h"

namespace pro {

/// A language as a number (the codes the platform reports); compared, stored and passed as it is.
enum class LanguageCode : int32_t {};

/// Told when the language changes. Localized dialogs register when they are created; a localized object
/// also leaves the service's list when it is destroyed, so the list never holds a dead listener.
class ILocalized {
public:
    virtual ~ILocalized();
    /// Refresh the texts.
    virtual void onLanguageChanged() = 0;
};

class Localization : public ProcessService<Localization> {
public:
    enum class DataFormat : int32_t {
        Text = 0,  ///< lines of key "=" value
        Json = 1,  ///< one JSON object of string members
    };

    /// Settings key of the current language when init is given none.
    static constexpr const char* kDefaultSettingsKey = "cur_lang_index";

    // The singleton (getInstance, destroyInstance) is made on first use: no languages, text format,
    // index 0.

    /// Replaces the languages and their data files (count entries each; none when count <= 0), keeps the
    /// format and the key (kDefaultSettingsKey when empty), makes language 0 current and loads its data.
    void init(int count, const LanguageCode* languages, const char* const* files, DataFormat format,
              const std::string& key);
    /// Reads the data file of the language at `index` (ignored outside the list).
    void loadData(int index);

    /// The text of a key: text format, the value (an unknown key is added with an empty value); JSON
    /// format, the string member of that name, nullptr when there is none. Valid until the next loadData.
    const char* getString(const std::string& key);

    /// The code at the current index; 0 when the index is outside the list.
    LanguageCode getCurrentLanguage() const;
    /// The i-th supported code; 0 outside the list.
    LanguageCode getSupportedLanguage(int i) const;
    int getCurrentIndex() const { return _currentIndex; }
    int getLanguageCount() const { return _languages.count(); }

    /// False when the code is the current language or not supported; otherwise as changeLanguage(index).
    bool changeLanguage(LanguageCode language);
    /// False for an index outside the list or equal to the current one; otherwise loads its data, makes it
    /// current, stores it (flushed) and tells every listener in registration order.
    bool changeLanguage(int index);
    /// Calls every listener's onLanguageChanged in registration order.
    void onLanguageChanged();

    /// Stores the current index under the key and flushes.
    void saveSettings();
    /// Reads the current index from the store; 0 when outside the list.
    void readSettings();

    /// Ignores none and a listener already registered.
    void registerLocalized(ILocalized* listener);
    /// Removes the listener when present, keeping the others' order. Static so that it does nothing once
    /// the service is gone.
    static void unregisterLocalized(ILocalized* listener);
    const List<ILocalized*>& listeners() const { return _listeners; }

    ~Localization();
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

private:
    friend class ProcessService<Localization>;
    Localization();
    void parseTextLines(const std::string& text);

    List<LanguageCode> _languages;
    List<std::string> _files;
    std::string _key;
    int _currentIndex = 0;
    DataFormat _format = DataFormat::Text;
    std::unique_ptr<rapidjson::Document> _document;
    std::map<std::string, std::string> _strings;
    List<ILocalized*> _listeners;
};

}  // namespace pro
