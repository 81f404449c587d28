#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "schema/model.h"

namespace orvak::schema {

/// One line of a schema with its continuations, read word by word.
class Statement {
public:
    Statement(std::string where, std::string_view text, std::string comment);

    /// The `///` lines before it.
    const std::string& comment() const { return comment_; }

    bool atEnd() const { return next_ == words_.size(); }
    /// Empty beyond the end.
    std::string_view peek(std::size_t ahead = 0) const;
    /// Takes the next word if it is this one.
    bool accept(std::string_view word);
    void expect(std::string_view word);
    void expectEnd() const;

    std::string name();
    int integer();
    /// A text in double quotes, without them.
    std::string quoted();

    [[noreturn]] void fail(const std::string& message) const;

private:
    [[noreturn]] void failExpecting(std::string_view wanted) const;

    std::string where_;
    std::string comment_;
    std::vector<std::string> words_;
    std::size_t next_ = 0;
};

std::vector<Statement> statementsOf(const SourceFile& file);

}  // namespace orvak::schema
