/*
 * Supplies the first help page's picture and text keys to HelpPage, which does the layout.
 */
#include "objects/help/help1.h"

#include "common/AssetNames.h"

static const AssetNames::Registration assetNames("help1", {
    {AssetKind::Texture, "help/help1_bg2"},
    {AssetKind::TextKey, "Shelp1_title"},
    {AssetKind::TextKey, "Shelp1_t1"},
    {AssetKind::TextKey, "Shelp1_t2"},
    {AssetKind::TextKey, "Shelp1_t3"},
    {AssetKind::TextKey, "Shelp1_t4"},
    {AssetKind::TextKey, "Shelp1_t5"},
});

// The second key is the subtitle, t2 to t4 the body, t5 the link line.
help1::help1()
    : HelpPage({"Shelp1_title", "Shelp1_t1", {"Shelp1_t2", "Shelp1_t3", "Shelp1_t4"}, "help/help1_bg2", "Shelp1_t5"})
{
}
