/*
 * Supplies the second help page's content; with six body texts it is likelier than a shorter page
 * to need a smaller size.
 */
#include "objects/help/help2.h"

#include "common/AssetNames.h"

static const AssetNames::Registration assetNames("help2", {
    {AssetKind::Texture, "help/help2_bg2"},
    {AssetKind::TextKey, "Shelp2_title"},
    {AssetKind::TextKey, "Shelp2_t1"},
    {AssetKind::TextKey, "Shelp2_t2"},
    {AssetKind::TextKey, "Shelp2_t3"},
    {AssetKind::TextKey, "Shelp2_t4"},
    {AssetKind::TextKey, "Shelp2_t5"},
    {AssetKind::TextKey, "Shelp2_t6"},
    {AssetKind::TextKey, "Shelp2_t7"},
    {AssetKind::TextKey, "Shelp2_t8"},
});

// Body keys are laid out from top to bottom in this order; t8 is the link's wording.
help2::help2()
    : HelpPage({"Shelp2_title", "Shelp2_t1", {"Shelp2_t2", "Shelp2_t3", "Shelp2_t4", "Shelp2_t5", "Shelp2_t6", "Shelp2_t7"}, "help/help2_bg2", "Shelp2_t8"})
{
}
