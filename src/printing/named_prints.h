#pragma once

#include <string>

#include "printing/text/proposal.h"

// Text prints that no screen selects yet. Each reads the stored document, writes the print file and hands it on.

namespace orvak::printing {

/// `proposta`: a quote as a letter to the customer, opened as PRO<number>.PDF.
void printProposal(common::Station& station, const std::string& nota, const ProposalTerms& terms);

/// `probrumo`, `probrumo3`: the wider letter with an attention line, copied to \LER and opened in WordPad.
void printWideProposal(common::Station& station, const std::string& nota);

/// `proposta3`: the letter with the terms stored in the quote, copied to \LER and printed on request.
void printSecondProposal(common::Station& station, const std::string& nota);

/// `lestrami`: two copies of an order with its weights.
void printWeighedOrderTwice(common::Station& station, const std::string& nota);

/// `melvor`: one copy, with a notice about returns.
void printWeighedOrder(common::Station& station, const std::string& nota);

/// `PRGEAN`: a quote on 132 columns, with each product's manufacturer.
void printWideQuote(common::Station& station, const std::string& nota);

/// `cmat`: an order on 132 columns.
void printWideOrder(common::Station& station, const std::string& nota);

/// `cmvcamp`: an order on 80 columns. An order without a date is given the working day's.
void printNarrowOrder(common::Station& station, const std::string& nota, std::string_view extraMessage = {});

/// What the customer still owes on other sales, for `writeInstalmentsWithArrears`.
Decimal openAmountElsewhere(const common::Station& station, const Document& sale);

}  // namespace orvak::printing
