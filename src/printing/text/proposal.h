#pragma once

#include <string>

#include "printing/document.h"

// A commercial proposal is a quote written as a letter to the customer. A quote without items gives an empty text.

namespace orvak::printing {

struct ProposalTerms {
    std::string payment;   ///< `vcondicao`
    std::string delivery;  ///< `vprazoen`
    std::string validity;  ///< `vvalidade`
};

/// `proposta`, under the header `c_rel2`.
std::string layOutProposal(const Document& quote, const ProposalTerms& terms);

/// `proposta3`: the same with the terms stored in the quote, a line for the freight and a closing form feed.
std::string layOutSecondProposal(const Document& quote);

/// `probrumo`, under the header `c_brumo`: wider, and with an attention line.
std::string layOutWideProposal(const Document& quote);

}  // namespace orvak::printing
