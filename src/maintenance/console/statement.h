#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tables/row.h"

namespace orvak::maintenance {

using RowTest = std::function<bool(const tables::Row&)>;

/// One statement of the console, read from left to right. Its words are separated by blanks, or by a comma and a
/// blank; a text that has blanks goes in quotes. Whatever is not as expected throws, worded for the technician.
class Statement {
public:
    explicit Statement(std::string_view text);

    bool atEnd() const { return next_ == words_.size(); }
    bool isAt(std::string_view keyword) const;
    /// Passes the keyword if it comes next.
    bool accept(std::string_view keyword);
    void expect(std::string_view keyword);
    void expectEnd() const;

    std::string word();
    const tables::Column& field(const tables::Layout& layout);
    tables::Value value(const tables::FieldSpec& field);

    /// The rest of the statement: nothing, which all rows pass, or `FOR field op value [AND ...]` with the operators
    /// `= <> < <= > >=` and `$` (contains). Letter case does not count in texts.
    RowTest condition(const tables::Layout& layout);

private:
    struct Word {
        std::string text;
        bool quoted = false;
    };

    RowTest comparison(const tables::Layout& layout);
    [[noreturn]] void fail(std::string_view expected) const;

    std::vector<Word> words_;
    std::size_t next_ = 0;
};

}  // namespace orvak::maintenance
