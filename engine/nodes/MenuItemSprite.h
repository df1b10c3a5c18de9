// A menu button made of up to three pictures: normal, pressed and disabled.
#pragma once

#include "engine/nodes/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    // Child tags of the three pictures.
    static constexpr int kNormalTag = 1;
    static constexpr int kPressedTag = 2;
    static constexpr int kDisabledTag = 3;

    // Any picture may be null; without a normal one the item has no size and cannot be hit.
    static MenuItemSprite* create(Node* normal, Node* pressed, Node* disabled = nullptr,
                                  Callback callback = {});

    void highlight() override;
    void unhighlight() override;
    void setUsable(bool usable) override;
    // Shows the picture that matches the usable state.
    virtual void refreshImages();

    // Each replaces the current picture (removed with clean-up); the normal one sets the size.
    void setNormalImage(Node* image);
    void setPressedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* normalImage() const { return idleImage_; }
    Node* pressedImage() const { return pressedImage_; }
    Node* disabledImage() const { return unusableImage_; }

protected:
    MenuItemSprite();
    bool initialiseWithImages(Node* normal, Node* pressed, Node* disabled, Callback callback);

    // Plain references; the child list retains the pictures.
    Node* idleImage_ = nullptr;
    Node* pressedImage_ = nullptr;
    Node* unusableImage_ = nullptr;

private:
    void replaceImage(Node*& slot, Node* image, int tag);
};

}  // namespace engine
