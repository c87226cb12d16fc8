#pragma once
#include "base/SpriteAddedToStage.h"

#include <functional>
#include <string>
#include <vector>

// One page of the help screen, built in the current language: a large title, a
// subtitle, body texts beside one picture, and on most pages a link line at the bottom
// that opens the community page of the current language; with no page set for the
// language, or one the browser may not be given, there is no link line. The five pages
// differ only in their keys and picture.
class HelpPage : public SpriteAddedToStage {
public:
    static constexpr const char* LINK_NAME = "link";
    static constexpr const char* BODY_NAME = "body";

    void onAddedToStage() override;
    void onTouched(const std::shared_ptr<DisplayObject>& target) override;

    const std::shared_ptr<engine::display::TextField>& linkLine() const { return _linkLine; }
    // The size of the body texts: the largest at which they fit the page, until the help
    // screen gives all its pages one size.
    float bodySize() const { return _bodySize; }
    void setBodySize(float size);

    // The community page of a language: the setting "communityLinkEnglish" or
    // "communityLinkRussian" (environment or the storage's services.xml); empty when unset.
    static std::string communityLink(bool english);
    // Whether a link line is shown: a page is set for the language and may be opened.
    static bool hasCommunityLink(bool english);
    // How a link reaches the browser; tests replace it.
    static std::function<void(const std::string& link)> openLink;

protected:
    struct Content {
        std::string title;
        std::string subtitle;
        std::vector<std::string> body;
        std::string picture;
        std::string link;  // empty: no link line
    };
    explicit HelpPage(Content content);

private:
    void layOutBody();
    // Lays the body out at `size`; false when it runs past the page's bottom.
    bool layOutBodyAt(float size);

    Content _content;
    std::vector<std::shared_ptr<engine::display::TextField>> _bodyFields;
    float _bodySize = 0;
    std::shared_ptr<engine::display::TextField> _linkLine;
};
