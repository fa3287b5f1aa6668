// framework/Localization.cpp: language list, per-language text data, the stored index and the listeners.
#include "framework/Localization.h"

#include <optional>
#include <string>

#include <rapidjson/document.h>

#include "engine/assets/FileSystem.h"
#include "engine/assets/JsonText.h"
#include "engine/core/Log.h"
#include "engine/store/Settings.h"

namespace pro {
namespace {
constexpr const char* kTag = "Localization";

std::string trimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

std::string trimLeft(const std::string& text) {
    size_t start = text.find_first_not_of(" \t");
    // Text of blanks alone has no start position, and substr would throw on npos, so it becomes an
    // empty string.
    return start == std::string::npos ? std::string() : text.substr(start);
}
}  // namespace

ILocalized::~ILocalized() {
    // By now the derived part is already destroyed; the call only compares the pointer and removes
    // it from the list.
    Localization::unregisterLocalized(this);
}

Localization::Localization() : _document(std::make_unique<rapidjson::Document>()) {
    readSettings();
}

Localization::~Localization() = default;

// The stored index is not read here. readSettings does that, and it changes only the index,
// without loading that language's data.
void Localization::init(int count, const LanguageCode* languages, const char* const* files, DataFormat format,
                        const std::string& key) {
    _languages.clear();
    _files.clear();
    for (int i = 0; i < count; ++i) {
        _languages.add(languages[i]);
        // A std::string cannot be built from a null pointer, so a missing name is kept as an empty
        // one, which also keeps both lists the same length.
        _files.add(files[i] ? files[i] : "");
    }
    _format = format;
    _key = key.empty() ? kDefaultSettingsKey : key;
    _currentIndex = 0;
    loadData(0);
}

void Localization::loadData(int index) {
    if (index < 0 || index >= _files.count()) return;
    const std::string& file = _files[index];
    std::optional<std::string> text = engine::FileSystem::instance().readText(file);
    if (_format == DataFormat::Json) {
        // Replacing the document ends the life of every pointer that getString handed out from the
        // old one. When the file is missing the new document stays null, and getString answers
        // nullptr for each key.
        _document = std::make_unique<rapidjson::Document>();
        if (!text) return;
        if (!engine::parseJsonText(*_document, *text, file, kTag) || !_document->IsObject()) {
            engine::Log::error(kTag, "language file is not a JSON object: %s", file.c_str());
            _document = std::make_unique<rapidjson::Document>();
        }
        return;
    }
    _strings.clear();
    if (text) parseTextLines(*text);
}

// Splits at the first '=' and trims only around it: "title = a=b" stores "a=b" under "title".
// Blanks before the key or after the value are kept, lines without '=' are skipped, and a repeated
// key takes its last value.
void Localization::parseTextLines(const std::string& text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack a newline; it then runs to the end of the text.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Matches only at the very start of the line, so an indented "//" or one inside a value
        // does not make a comment.
        if (line.rfind("//", 0) == 0) continue;
        size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        _strings[trimRight(line.substr(0, equals))] = trimLeft(line.substr(equals + 1));
    }
}

const char* Localization::getString(const std::string& key) {
    if (_format == DataFormat::Json) {
        if (!_document->IsObject()) return nullptr;
        auto member = _document->FindMember(key.c_str());
        if (member == _document->MemberEnd() || !member->value.IsString()) return nullptr;
        return member->value.GetString();
    }
    // An unknown key is inserted so that there is a string to point to. Map nodes do not move on
    // later insertions, so earlier pointers stay valid until loadData clears the map.
    return _strings[key].c_str();
}

LanguageCode Localization::getCurrentLanguage() const {
    return getSupportedLanguage(_currentIndex);
}

LanguageCode Localization::getSupportedLanguage(int i) const {
    return (i >= 0 && i < _languages.count()) ? _languages[i] : LanguageCode{0};
}

bool Localization::changeLanguage(LanguageCode language) {
    int index = _languages.indexOf(language);
    if (index < 0) return false;
    return changeLanguage(index);
}

bool Localization::changeLanguage(int index) {
    if (index < 0 || index >= _languages.count() || index == _currentIndex) return false;
    // Data and index are both in place before the listeners are told, so a listener that calls
    // getString or getCurrentLanguage already gets the new language.
    loadData(index);
    _currentIndex = index;
    saveSettings();
    onLanguageChanged();
    return true;
}

void Localization::onLanguageChanged() {
    // A listener may unregister others while being told: walk a copy and skip the ones that left.
    List<ILocalized*> snapshot = _listeners;
    for (ILocalized* listener : snapshot) {
        // The pointer is looked up before it is used, since a listener destroyed during the walk
        // has left the list. One registered during the walk is not in the copy and is not told
        // this time.
        if (_listeners.indexOf(listener) >= 0) listener->onLanguageChanged();
    }
}

void Localization::saveSettings() {
    if (_key.empty()) return;
    engine::Settings& settings = engine::Settings::instance();
    settings.setInteger(_key, _currentIndex);
    settings.flush();
}

void Localization::readSettings() {
    int index = _key.empty() ? 0 : engine::Settings::instance().getInteger(_key, 0);
    // The stored number may not fit the present list: with 3 languages a stored 5 becomes 0.
    // Before init there are no languages, so the result is 0.
    _currentIndex = (index >= 0 && index < _languages.count()) ? index : 0;
}

void Localization::registerLocalized(ILocalized* listener) {
    if (listener && _listeners.indexOf(listener) < 0) _listeners.add(listener);
}

void Localization::unregisterLocalized(ILocalized* listener) {
    // Reads the instance pointer directly, because getInstance would create the service just to
    // remove a listener. For one that is not registered indexOf gives -1, which removeAt ignores.
    if (Localization* texts = _instance.load()) texts->_listeners.removeAt(texts->_listeners.indexOf(listener));
}

}  // namespace pro
