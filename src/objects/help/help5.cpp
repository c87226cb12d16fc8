/*
 * Supplies the fifth help page's content, with the longest list of body texts among the pages.
 */
#include "objects/help/help5.h"

#include "common/AssetNames.h"

static const AssetNames::Registration assetNames("help5", {
    {AssetKind::Texture, "help/help5_bg2"},
    {AssetKind::TextKey, "Shelp5_title"},
    {AssetKind::TextKey, "Shelp5_t1"},
    {AssetKind::TextKey, "Shelp5_t2"},
    {AssetKind::TextKey, "Shelp5_t3"},
    {AssetKind::TextKey, "Shelp5_t4"},
    {AssetKind::TextKey, "Shelp5_t5"},
    {AssetKind::TextKey, "Shelp5_t6"},
    {AssetKind::TextKey, "Shelp5_t7"},
    {AssetKind::TextKey, "Shelp5_t8"},
    {AssetKind::TextKey, "Shelp5_t9"},
});

// Seven body texts leave six gaps of 14, so 84 of the 320 units of body height go to spacing at
// whatever size is chosen.
help5::help5()
    : HelpPage({"Shelp5_title", "Shelp5_t1", {"Shelp5_t2", "Shelp5_t3", "Shelp5_t4", "Shelp5_t5", "Shelp5_t6", "Shelp5_t7", "Shelp5_t8"}, "help/help5_bg2", "Shelp5_t9"})
{
}
