// engine/core/MessageBox.cpp: message presenter and record.
#include "engine/core/MessageBox.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
// Keeps the presenter and the record in function-local statics, created on first use. show()
// records and logs the message before calling the presenter, so the record is complete even with
// no presenter installed or while a modal one blocks.
MessageBox::Presenter& presenter() {
    static MessageBox::Presenter p;
    return p;
}
std::vector<std::string>& record() {
    static std::vector<std::string> r;
    return r;
}
}  // namespace

void MessageBox::show(const std::string& text, const std::string& title) {
    record().push_back(title + ": " + text);
    Log::info("messagebox", "%s: %s", title.c_str(), text.c_str());
    if (presenter()) presenter()(text, title);
}

void MessageBox::setPresenter(Presenter p) { presenter() = std::move(p); }
const std::vector<std::string>& MessageBox::shown() { return record(); }
void MessageBox::clearShown() { record().clear(); }

}  // namespace engine
