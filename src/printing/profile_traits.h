#pragma once

#include "common/station/profile.h"

/// How the prints of particular firms differ. Variants with contents of their own (column titles, description
/// columns, page breaks) are tables beside the layout that they shape.
namespace orvak::printing::trait {

using common::ProfileTrait;

// Which layout.
inline constexpr ProfileTrait preprintedStationery{19};
inline constexpr ProfileTrait sizeGridOnPrinter{23};
inline constexpr ProfileTrait sizeGridAsPdf{199};
inline constexpr ProfileTrait continuousBooklet{124};
inline constexpr ProfileTrait signedA4Order{124};
inline constexpr ProfileTrait groupsItemsByReference{514};

// The header of the text sale prints.
inline constexpr ProfileTrait noFormFeed{105};
inline constexpr ProfileTrait forcesCondensed{2, 84};
inline constexpr ProfileTrait letterhead{114, 120, 127};
inline constexpr ProfileTrait wideOpeningRule{140};
inline constexpr ProfileTrait sellerIsWorkshop{11};
inline constexpr ProfileTrait printsCustomerNotes{88};
inline constexpr ProfileTrait titlesNameShelf{20};

// Their items and totals.
inline constexpr ProfileTrait descriptionOnOwnLine{2};
inline constexpr ProfileTrait uncutCode{17};
inline constexpr ProfileTrait narrowPaper{84};
inline constexpr ProfileTrait noReturnPercentage{47};
inline constexpr ProfileTrait noDiscountPercentage{5, 12};
inline constexpr ProfileTrait bareTotal{12};
inline constexpr ProfileTrait negativeDiscountIsCredit{60};

// Proposals.
inline constexpr ProfileTrait proposalOnLetterhead{5};
inline constexpr ProfileTrait proposalWithoutFreight{5};
inline constexpr ProfileTrait proposalShortCode{4};
inline constexpr ProfileTrait proposalCodeFirst{86};
inline constexpr ProfileTrait proposalOpensInEditor{120};

}  // namespace orvak::printing::trait
