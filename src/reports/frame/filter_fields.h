#pragma once

#include <functional>
#include <string>

#include "reports/frame/report_screen.h"

// The filter fields that several reports share, with their checks and pick-lists.
namespace orvak::reports {

/// A supplier's code and, beside it, its name. F2 opens `tabfor`. A blank code passes by Enter or Tab and sets no
/// filter; a typed one is checked on Enter only ("Fornecedor Invalido "), and every other key keeps the focus.
forms::TextField& supplierField(ReportScreen& screen, std::string caption, std::string& code, std::string& name);

/// A subgroup's code. F2 opens `tabsgp`; Up goes back unchecked and the other keys but Enter keep the focus. On Enter
/// a blank passes; else some subgroup's code must begin with what was typed ("Grupo não cadastrado."), and the first
/// such subgroup's name goes to `name` where one is given.
forms::TextField& subgroupField(ReportScreen& screen, std::string caption, std::string& code,
                                std::string* name = nullptr);

/// A group's code. F2 opens `tabgrp`, and an Enter follows; Up goes back unchecked and the other keys but Enter keep
/// the focus. On Enter a blank passes; another must be a group's code ("Grupo não cadastrado.").
forms::TextField& groupField(ReportScreen& screen, std::string caption, std::string& code);

/// The check of a group field alone, for one that also runs the report.
std::function<forms::Verdict(forms::Key)> groupCheck(ReportScreen& screen, const std::string& code);

/// One letter, in capitals, that any answer fills: the reports read "S" or "N" from it.
forms::TextField& letterField(forms::Panel& fields, std::string caption, std::string& letter);

/// A customer's code of seven digits. F2 opens `clienteb`. A blank passes by Enter or Tab and sets no filter; a typed
/// code is checked on Enter ("Cliente Inválido"), and the arrows and page keys keep the focus.
forms::TextField& customerField(ReportScreen& screen, std::string caption, std::string& code);

/// A seller's code of three digits and, beside it while one is chosen, the seller's name. F2 opens `venda`. An
/// unknown code, or a blank one where `blankPasses` is false, says "Codigo do Vendedor Invalido", is cleared and keeps
/// the focus.
forms::TextField& sellerField(ReportScreen& screen, std::string caption, std::string& code, std::string& name,
                              bool blankPasses = true);

/// "TP<D,C,A,O,P,U,<ENTER> Todos": the payment-type letters, in capitals, blank for all. Leaving it runs the report,
/// but Up and Left go back.
forms::TextField& paymentTypeField(ReportScreen& screen, std::string& type, int length = 1);

/// The name of the subgroup whose code is `code`; blank when there is none.
std::string subgroupName(const common::Station& station, const std::string& code);

}  // namespace orvak::reports
