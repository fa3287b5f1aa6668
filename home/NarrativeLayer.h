// home/NarrativeLayer.h: the story overlay: black bands, speakers with their lines, the curtain.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "home/RoomData.h"

namespace engine {
class ImageView;
class LayerColor;
class Text;
}  // namespace engine
class RoomItem;

/// Made once by the room screen as a hidden child. It plays a list of story lines from its back: a
/// spoken line shows its speaker and waits for a tap, a blueprint line opens the blueprint view, a
/// curtain line closes the curtain on the finished room (and opens the next room), a camera line hands
/// over to the room's final camera tour. When the list is used up the room screen takes the next step or,
/// after the room's last item, completes the room.
class NarrativeLayer : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "Dwellcraft/roomUIs/NarrativeDlg.csb";
    static constexpr const char* kCurtainFile = "Dwellcraft/anims/curtain.csb";
    static constexpr const char* kCharacterFolder = "Dwellcraft/images/ui_characters/";
    static constexpr const char* kHintFont = "fonts/Berlin Sans FB Demi.ttf";
    static constexpr float kBandHeight = 80;
    static constexpr float kBandSeconds = 0.5f;
    static constexpr float kFirstLineDelaySeconds = 1.0f;
    static constexpr float kEndDelaySeconds = 1.0f;
    static constexpr int kLastRoomIndex = 20;

    static NarrativeLayer* create();  ///< autoreleased; nullptr when set-up fails
    /// The overlay made last, or nullptr once it is destroyed.
    static NarrativeLayer* getInstance();
    ~NarrativeLayer() override;
    const char* kindName() const override { return "NarrativeLayer"; }

    /// Replaces the list with `lines` (played from the back); the mode is not used.
    void setNarratives(const std::vector<NARRATIVEINFO>& lines, int mode);
    /// Appends the room's closing lines (for the room's last item) and the item's spoken lines.
    void setRoomItem(RoomItem* item);
    /// Bands in, the first line after 1 s.
    void start();
    /// Plays the next line (nothing while the camera tour runs).
    void OnNext();
    /// The list is used up: bands out, then the room's next step or its completion.
    void end();
    void showBlack();
    void hideBlack();
    void leftshow();
    void lefthide();
    void rightshow();
    void righthide();
    void showCurtain();
    void onCurtainShown();
    void onCurtainHidden();

    void setLastItem(bool last) { _isLastItem = last; }
    bool isLastItem() const { return _isLastItem; }
    int getCurrentMode() const { return _currentMode; }
    const std::vector<NARRATIVEINFO>& getNarratives() const { return _narratives; }
    bool isLeftShown() const { return _isLeftShown; }
    bool isRightShown() const { return _isRightShown; }
    engine::Node* getLayoutNode() const { return _layoutNode.get(); }
    engine::Node* getCurtainNode() const { return _curtainNode.get(); }
    engine::Text* getLeftName() const { return _leftName.get(); }
    engine::Text* getLeftLine() const { return _leftLine.get(); }
    engine::Text* getRightName() const { return _rightName.get(); }
    engine::Text* getRightLine() const { return _rightLine.get(); }
    engine::Node* getTopBar() const;
    engine::Node* getBottomBar() const;

    /// The shown name of a speaker: its "CHARACTER:" text, or the bare name when the table has none.
    static std::string speakerName(const std::string& name);

protected:
    NarrativeLayer() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);

private:
    static NarrativeLayer* g_this;

    void buildBands(float x0);
    void buildLayout(float x0);
    void speak(const NARRATIVEINFO& line);
    void setSide(bool left, bool shown);

    engine::RefPtr<engine::Node> _layoutNode;
    engine::RefPtr<engine::ImageView> _leftPicture;
    engine::RefPtr<engine::ImageView> _rightPicture;
    engine::RefPtr<engine::Text> _leftName;
    engine::RefPtr<engine::Text> _leftLine;
    engine::RefPtr<engine::Text> _rightName;
    engine::RefPtr<engine::Text> _rightLine;
    engine::RefPtr<engine::LayerColor> _topBar;
    engine::RefPtr<engine::LayerColor> _bottomBar;
    engine::RefPtr<engine::Text> _tapHint;
    engine::RefPtr<engine::Node> _curtainNode;
    std::vector<NARRATIVEINFO> _narratives;
    int _currentMode = NARRATIVE_SPOKEN;
    bool _isLastItem = false;
    bool _isLeftShown = false;
    bool _isRightShown = false;
};
