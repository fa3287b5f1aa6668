// framework/CsbButton.h: a clickable animated tile built from a downloaded layout in the writable folder.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

/// A tile that plays the looping timeline of "<writable folder>/<folder>/index.csb" (its "rootNode" scaled
/// to the tile's size) clipped to an invisible button; a click hands the tile's custom text to the stored
/// callback. The folder comes from downloaded data, so only a plain folder name directly inside the
/// writable folder is accepted.
class CsbButton : public engine::Node {
public:
    using Callback = std::function<void(const std::string& text)>;
    /// The picture of the invisible button, from the sprite-frame cache.
    static constexpr const char* kButtonFrame = "images/plist/UI/empty.png";

    /// An empty tile.
    static CsbButton* create();
    /// The tile of `folder`, fitted to `size`; nullptr (logged) when the folder name is refused, the layout
    /// does not load or has no "rootNode".
    static CsbButton* createWithCsb(const std::string& folder, engine::Size size);
    /// A non-empty name without "/", "\\" or "..": one folder directly inside the writable folder.
    static bool isSafeFolderName(const std::string& folder);

    /// Called with the custom text on a click, when set.
    Callback _callback;
    /// The text handed to the callback. The engine's layout format keeps no custom component data, so it
    /// is empty until the layout reader offers one.
    const std::string& getCustomProperty() const { return _customProperty; }

    const char* kindName() const override { return "CsbButton"; }

protected:
    CsbButton() = default;
    bool initWithCsb(const std::string& folder, engine::Size size);
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);

private:
    std::string _customProperty;
};
