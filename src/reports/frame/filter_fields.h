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

/// The name of the subgroup whose code is `code`; blank when there is none.
std::string subgroupName(const common::Station& station, const std::string& code);

}  // namespace orvak::reports
