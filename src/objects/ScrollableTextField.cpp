#include "objects/ScrollableTextField.h"

#include "Assets.h"
#include "Game.h"
#include "common/scroll/MomentumScrolling.h"
#include "engine/core/Clock.h"
#include "engine/core/Utf8.h"
#include "engine/display/TextField.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using engine::display::TextField;

namespace {
constexpr float kOpenHeight = 100000;
// Coloured text closes with a blank, so the next words stand apart from it.
constexpr const char* kColourEnd = "</color> ";
}

ScrollableTextField::ScrollableTextField(float width, float height, float fontSize) : _width(width), _height(height)
{
    _field = std::make_shared<TextField>(width, 1, "", Assets::FontRumpelName, fontSize, DefaultColour);
    _field->setHAlign(engine::display::HAlign::Left);
    _field->setVAlign(engine::display::VAlign::Top);
    _holder = std::make_shared<engine::display::Sprite>();
    _scroller = std::make_shared<MomentumScrolling>();
    setClipRect(engine::render::Rectangle{0, 0, width, height});
}

ScrollableTextField::~ScrollableTextField() = default;

void ScrollableTextField::onAddedToStage()
{
    _holder->addChild(_field);
    addChild(_holder);
    _scroller->attach(_holder, _holder, "", "y");
    _scroller->upperBoundY = 0;
    _scroller->setScaleFactor(2);
}

const std::string& ScrollableTextField::text() const { return _field->text(); }

void ScrollableTextField::setText(std::string text)
{
    // The box grows with the text so that the holder's height is the text's.
    _field->setBoxSize(_width, kOpenHeight);
    _field->setText(std::move(text));
    const float height = std::max(1.0f, _field->textBounds().height);
    _field->setBoxSize(_width, height);
}

std::string ScrollableTextField::trimRounds(const std::string& log, const std::string& appended,
    const std::string& roundWord)
{
    const auto word = appended.find(roundWord);
    if (word == std::string::npos || word == 0)
        return log;
    // The word, one character (the blank), then the number.
    const auto numberStart = engine::utf8::advance(appended, word + roundWord.size(), 1);
    if (numberStart == std::string::npos)
        return log;
    const auto dash = appended.find('-', numberStart);
    const std::string digits = appended.substr(numberStart, dash == std::string::npos ? std::string::npos
                                                                                       : dash - numberStart);
    char* end = nullptr;
    const long round = std::strtol(digits.c_str(), &end, 10);
    if (end == digits.c_str() || round <= 5)
        return log;
    const auto oldest = log.find(roundWord + " " + std::to_string(round - 5));
    const auto from = oldest == std::string::npos ? oldest : engine::utf8::advance(log, oldest, 30);
    if (from == std::string::npos)
        return log;
    // The cut is made where the next round's header begins (its run of dashes), never
    // at the next dash of the text: monster names may hold one ("гоблин-громила").
    auto cut = log.find(roundWord, from);
    if (cut == std::string::npos)
        return log;
    while (cut > 0 && (log[cut - 1] == '-' || log[cut - 1] == ' '))
        --cut;
    return log.substr(cut);
}

void ScrollableTextField::append(const std::string& text, uint32_t colour)
{
    std::string added = text;
    if (colour != DefaultColour) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(colour));
        added = "<color='0x" + std::string(hex) + "'>" + text + kColourEnd;
    } else if (!added.empty() && added.front() == ' ' && _field->text().ends_with(kColourEnd)) {
        // The blank after coloured text already parts it from what follows.
        added.erase(0, 1);
    }
    const std::string roundWord = Game::isEnglish() ? "ROUND" : "РАУНД";
    setText(trimRounds(_field->text() + added, text, roundWord));
    scheduleScroll();
}

void ScrollableTextField::newLine()
{
    setText(_field->text() + "\n");
}

void ScrollableTextField::scheduleScroll()
{
    (void)engine::Clock::instance().callLater(100, _guard.wrap([this] {
        _scroller->lowerBoundY = -(double(_field->textBounds().height) - _height) - 10;
        _scroller->scrollToBottom();
    }));
}
