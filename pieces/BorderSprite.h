// pieces/BorderSprite.h: border nodes: the outline parts of a cell border or a blob piece, shown by an
// eight-neighbour mask of missing neighbours (1 up, 2 left, 4 down, 8 right, 16 up-left, 32 down-left,
// 64 down-right, 128 up-right). BorderSprite draws cell borders and grass, BorderSprite2 bubbles and oil,
// BorderSprite3 sticky covers.
#pragma once

#include <string>

#include "engine/scene/Node.h"

class BorderSprite : public engine::Node {
public:
    static constexpr int kNoMask = int(0x80000000u);  // no mask has this value: the first setBorder updates

    static BorderSprite* create();
    const char* kindName() const override { return "BorderSprite"; }

    /// Moves every child of the layout file's root into this node, in order; true (a missing file gives no
    /// parts).
    virtual bool initWithCsb(const char* path);
    /// Shows the parts the mask calls for; nothing when the mask is the current one.
    virtual void setBorder(int mask);
    int getBorder() const { return _mask; }

protected:
    BorderSprite() = default;
    /// Loads the parts; each is made visible or hidden by `isShownAtLoad`.
    void loadParts(const char* path);
    virtual bool isShownAtLoad(const std::string& name) const { return name == "bg"; }
    void showOnly(const std::string& name);
    void show(const char* name, bool when);

    int _mask = kNoMask;
};

class BorderSprite2 : public BorderSprite {
public:
    static BorderSprite2* create();
    const char* kindName() const override { return "BorderSprite2"; }
    bool initWithCsb(const char* path) override;
    void setBorder(int mask) override;

protected:
    BorderSprite2() = default;
    bool isShownAtLoad(const std::string&) const override { return false; }
};

class BorderSprite3 : public BorderSprite {
public:
    static BorderSprite3* create();
    const char* kindName() const override { return "BorderSprite3"; }
    bool initWithCsb(const char* path) override;
    void setBorder(int mask) override;

protected:
    BorderSprite3() = default;
    bool isShownAtLoad(const std::string&) const override { return false; }
};
