// A menu button showing a text label, which zooms while pressed and greys out when disabled.
#pragma once

#include <string>

#include "engine/nodes/MenuItem.h"

namespace engine {

class TextLabel;

class MenuItemLabel : public MenuItem {
public:
    // Tag of the press zoom action, so a second press finds and stops the running one.
    static constexpr int kZoomActionTag = 0x7A6E5002;

    // The label is any node; setText reaches it when it also offers the text-label interface.
    static MenuItemLabel* create(Node* label, Callback callback = {});

    void trigger() override;
    void highlight() override;
    void unhighlight() override;
    void setUsable(bool usable) override;

    // Sets the label's text and takes its new size as the item's.
    void setText(const std::string& text);
    // Replaces the label shown (the old one is removed with clean-up).
    void setLabel(Node* label);
    Node* label() const { return textNode_; }
    float restScale() const { return restScale_; }

protected:
    MenuItemLabel();
    bool initialiseWithLabel(Node* label, Callback callback);

    Color3B savedColor_;
    float restScale_ = 1.0f;
    Color3B greyedColor_{126, 126, 126};
    Node* textNode_ = nullptr;        // plain reference; the child list retains it
    TextLabel* textLabel_ = nullptr;  // the same node seen as text, or null
};

}  // namespace engine
