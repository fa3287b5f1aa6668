// engine/core/MessageBox.h: a modal message to the player; the backend shows it, headless records it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class MessageBox {
public:
    using Presenter = std::function<void(const std::string& text, const std::string& title)>;

    /// Shows the message through the installed presenter (the desktop's native box), and records it.
    static void show(const std::string& text, const std::string& title);
    static void setPresenter(Presenter presenter);
    /// Every message shown since the last clear, as "title: text".
    static const std::vector<std::string>& shown();
    static void clearShown();
};

}  // namespace engine
