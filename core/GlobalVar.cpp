/*
 * Writes numbers and times into labels, draws and shuffles random values, and corrects node
 * positions when a parent or anchor changes. The label functions ignore a null label, while the
 * node helpers need valid nodes.
 */
#include "core/GlobalVar.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/node/Label.h"
#include "engine/platform/Random.h"

void GlobalVar::setLabelWithValue(engine::Label* label, int value, int digits) {
    if (!label || digits < 1 || digits > 4) return;
    // Leading zeros up to the digit count, decided on the signed value.
    int zeros = 0;
    // Negative values land here too, so -3 with 2 digits gives "0-3".
    if (value <= 9)
        zeros = digits - 1;
    else if (value <= 99)
        zeros = digits - 2;
    else if (value <= 999)
        zeros = digits - 3;
    // A value wider than its field is printed whole: 12 with 1 digit gives -1 here, which would
    // become a huge size_t below.
    if (zeros < 0) zeros = 0;
    label->setString(std::string(static_cast<size_t>(zeros), '0') + std::to_string(value));
}

void GlobalVar::setLabelTimer(engine::Label* label, int seconds) {
    if (!label) return;
    const int minutes = seconds / 60, rest = seconds % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%s%d:%s%d", minutes > 9 ? "" : "0", minutes,
                  rest > 9 ? "" : "0", rest);
    label->setString(text);
}

int GlobalVar::getRandom(int first, int last) {
    return engine::Random::between(first, last);
}

void GlobalVar::shuffle(int* values, unsigned count) {
    if (!values || count < 2) return;
    for (unsigned i = 0; i + 1 < count; ++i) {
        const unsigned long r = static_cast<unsigned long>(lrand48());
        // Scales r to 0..count-i-1. With two values left the divisor is 1073741824, so the largest
        // r, 2147483647, gives 1; without the + 1 it could give 2, past the end.
        const unsigned j = i + static_cast<unsigned>(r / (2147483647UL / (count - i) + 1));
        std::swap(values[i], values[j]);
    }
}

void GlobalVar::addChildFromParent(engine::Node* child, engine::Node* parent) {
    parent->addChild(child);
    const engine::Size ps = parent->getContentSize();
    // The child's position was measured from the parent's centre; half the parent's size converts
    // it to the corner origin.
    child->setPosition(child->getPositionX() + ps.width * 0.5f,
                       child->getPositionY() + ps.height * 0.5f);
}

void GlobalVar::setAnchor(engine::Node* node, engine::Vec2 anchor) {
    const engine::Vec2 old = node->getAnchorPoint();
    const engine::Size cs = node->getContentSize();
    node->setAnchorPoint(anchor);
    node->setPosition(node->getPositionX() + (anchor.x - old.x) * cs.width,
                      node->getPositionY() + (anchor.y - old.y) * cs.height);
}
