#pragma once
// A line of text in a TrueType font. With a box size, the text is aligned
// inside the box and the box is the label's content size; without one, the
// content size is the text's own size.

#include <string>

#include "engine/node/Node.h"

namespace engine {

class Texture;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
    friend class Node;

  public:
    static Label* createWithTTF(const std::string& text, const std::string& font, float size,
                                Size box = {0, 0}, TextHAlignment h = TextHAlignment::Left,
                                TextVAlignment v = TextVAlignment::Top);
    const char* typeName() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color4B c);
    Color4B getTextColor() const { return textColor_; }
    void setDimensions(float width, float height);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    const std::string& getFont() const { return font_; }
    float getFontSize() const { return size_; }
    TextHAlignment getHAlignment() const { return h_; }
    TextVAlignment getVAlignment() const { return v_; }

    // The text's own rectangle inside the label's content box.
    Rect textRect() const;

    void draw(RenderQueue& queue, const DrawState& state) override;

    // Set by the renderer: turns the label's text into a texture it can draw.
    // Without one (headless counting), a sized stand-in is submitted.
    static void setRasterizer(Texture* (*rasterize)(const Label& label));

  protected:
    Label() { setAnchorPoint({0.5f, 0.5f}); }
    bool init(const std::string& text, const std::string& font, float size, Size box,
              TextHAlignment h, TextVAlignment v);
    void relayout();

    std::string text_, font_;
    float size_ = 12;
    Size box_;
    Size textSize_;
    TextHAlignment h_ = TextHAlignment::Left;
    TextVAlignment v_ = TextVAlignment::Top;
    Color4B textColor_;
};

}  // namespace engine
