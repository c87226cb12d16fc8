#include "objects/help/HelpPage.h"

#include "Game.h"
#include "common/AssetNames.h"
#include "engine/device/LinkOpener.h"
#include "engine/device/ServiceSettings.h"
#include "engine/io/Folders.h"

#include <algorithm>

using namespace engine::display;

namespace {

// The page's place on the help screen's sheet (design units).
constexpr float left = 70;
constexpr float bodyTop = 170;
constexpr float bodyBottom = 490;
constexpr float bodyWidth = 480;
constexpr float bodyGap = 14;
constexpr float pictureX = 568;
constexpr float pictureY = 175;
constexpr uint32_t linkColour = 0x2F5F94;

void openInBrowser(const std::string& link)
{
    engine::device::LinkOpener(engine::io::Folders::instance().application()).open(link);
}

}

std::function<void(const std::string&)> HelpPage::openLink = openInBrowser;

HelpPage::HelpPage(Content content) : _content(std::move(content))
{
    setHandleTouch(true);
}

void HelpPage::onAddedToStage()
{
    addLTextBlack(100, 46, 760, 70, _content.title, 52);
    addLTextBlack(100, 116, 760, 46, _content.subtitle, 32);
    layOutBody();
    addImage(_content.picture, pictureX, pictureY);
    if (!_content.link.empty() && hasCommunityLink(Game::isEnglish())) {
        _linkLine = addLText(160, 548, 640, 48, _content.link, linkColour, 26);
        // one line between the page buttons: a longer wording takes a smaller size
        _linkLine->setAutoScale(true);
        _linkLine->setName(LINK_NAME);
    }
}

void HelpPage::layOutBody()
{
    // A page whose texts run too long in one language takes a smaller size; the help
    // screen then gives every page the smallest of their sizes (setBodySize).
    for (float size : {26.f, 24.f, 22.f, 20.f, 18.f})
        if (layOutBodyAt(size))
            return;
}

bool HelpPage::layOutBodyAt(float size)
{
    // The texts follow one another at their laid-out heights.
    for (const auto& field : _bodyFields)
        removeChild(field, true);
    _bodyFields.clear();
    _bodySize = size;
    float y = bodyTop;
    for (const auto& key : _content.body) {
        auto field = addLTextBlack(left, y, bodyWidth, bodyBottom - bodyTop, key, size, true);
        field->setName(BODY_NAME);
        _bodyFields.push_back(field);
        y += field->textBounds().height + bodyGap;
    }
    return y - bodyGap <= bodyBottom;
}

void HelpPage::setBodySize(float size)
{
    if (size != _bodySize)
        layOutBodyAt(size);
}

void HelpPage::onTouched(const std::shared_ptr<DisplayObject>& target)
{
    // Without the null check, a null target would equal the missing link line of a page that has
    // none.
    if (!_linkLine || target != _linkLine)
        return;
    if (openLink)
        openLink(communityLink(Game::isEnglish()));
}

std::string HelpPage::communityLink(bool english)
{
    engine::device::ServiceSettings settings(engine::io::Folders::instance().inStorage("services.xml"));
    return settings.get(english ? "communityLinkEnglish" : "communityLinkRussian");
}

bool HelpPage::hasCommunityLink(bool english)
{
    const engine::device::LinkOpener opener(engine::io::Folders::instance().application());
    return !opener.target(communityLink(english)).empty();
}
