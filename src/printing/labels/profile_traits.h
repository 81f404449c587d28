#pragma once

#include "common/station/profile.h"

/// How the labels of particular firms differ.
namespace orvak::printing::labels::trait {

using common::ProfileTrait;

// The list screens' layouts.
inline constexpr ProfileTrait sarveloTags{89};
inline constexpr ProfileTrait tirvaliaStickers{19};
inline constexpr ProfileTrait foodLabels{138};
inline constexpr ProfileTrait productLabelList{89, 109, 116, 126, 129};
inline constexpr ProfileTrait productLabelSheet{17};

// The general list's layout, where it has one.
enum class ProductLayout { wqDialog, tolmaren, persiloSheet, selvanioDialog, sarveloSheet, general };
inline constexpr auto productLayouts = common::profileTable<ProductLayout>({
    {107, ProductLayout::wqDialog},
    {121, ProductLayout::tolmaren},
    {126, ProductLayout::persiloSheet},
    {135, ProductLayout::selvanioDialog},
    {89, ProductLayout::sarveloSheet},
    {0, ProductLayout::general},
    {998, ProductLayout::general},
});

// The tags.
inline constexpr ProfileTrait tagCutsTheCode{14, 514};
inline constexpr ProfileTrait tagShowsColour{516};
inline constexpr ProfileTrait tagPriceOnStubOnly{115};
inline constexpr ProfileTrait jewelleryTermPrice{210};
inline constexpr ProfileTrait brandTags{199, 201};
inline constexpr ProfileTrait brandStickers{200};

// The sender's sheet.
inline constexpr ProfileTrait senderSheetWithPostalCodeOnCity{129};

}  // namespace orvak::printing::labels::trait
