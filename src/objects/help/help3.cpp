/*
 * Supplies the third help page's content, whose body has just two texts.
 */
#include "objects/help/help3.h"

#include "common/AssetNames.h"

static const AssetNames::Registration assetNames("help3", {
    {AssetKind::Texture, "help/help3_bg2"},
    {AssetKind::TextKey, "Shelp3_title"},
    {AssetKind::TextKey, "Shelp3_t1"},
    {AssetKind::TextKey, "Shelp3_t2"},
    {AssetKind::TextKey, "Shelp3_t3"},
    {AssetKind::TextKey, "Shelp3_t4"},
});

// The key after the picture, t4, words the link line, not the body.
help3::help3()
    : HelpPage({"Shelp3_title", "Shelp3_t1", {"Shelp3_t2", "Shelp3_t3"}, "help/help3_bg2", "Shelp3_t4"})
{
}
