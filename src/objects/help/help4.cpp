/*
 * Supplies the fourth help page's picture and text keys to HelpPage.
 */
#include "objects/help/help4.h"

#include "common/AssetNames.h"

static const AssetNames::Registration assetNames("help4", {
    {AssetKind::Texture, "help/help4_bg2"},
    {AssetKind::TextKey, "Shelp4_title"},
    {AssetKind::TextKey, "Shelp4_t1"},
    {AssetKind::TextKey, "Shelp4_t2"},
    {AssetKind::TextKey, "Shelp4_t3"},
    {AssetKind::TextKey, "Shelp4_t4"},
});

// Here the last numbered key, t4, is a body text, unlike on the other pages, where it words the
// link.
help4::help4()
    : HelpPage({"Shelp4_title", "Shelp4_t1", {"Shelp4_t2", "Shelp4_t3", "Shelp4_t4"}, "help/help4_bg2", ""})
{
}
