/*
 * Separates what a caption shows from the key that it names or answers to. Marked captions lose
 * their `&`, and key hints lose the key's name where it is the key they were given.
 */
#include "platform/forms/model/caption.h"

#include "platform/base/text.h"

namespace orvak::forms::detail {

// Only the first mark gives the letter, counted before its character is added: "A&&B &Cor" becomes
// "A&B Cor" with the letter at 4.
Caption::Caption(std::string_view marked) {
    for (std::size_t at = 0; at < marked.size(); ++at) {
        if (marked[at] == '&' && at + 1 < marked.size() && marked[at + 1] != ' ') {
            ++at;
            if (marked[at] != '&' && !letter) letter = length(text);
        }
        text += marked[at];
    }
}

bool Caption::answersTo(Key key) const {
    return letter && isCharacter(key) && equalIgnoringCase(mid(text, *letter, 1), characterOf(key));
}

Key withoutAlt(Key key) {
    const auto code = static_cast<std::uint32_t>(key);
    const auto rest = static_cast<Key>(code & ~altBit);
    return (code & altBit) && isCharacter(rest) ? rest : Key::none;
}

bool sameCaption(std::string_view one, std::string_view other) {
    const auto bare = [](std::string_view caption) {
        std::string text = trim(caption);
        if (text.ends_with(':')) text.pop_back();
        return trimRight(text);
    };
    return bare(one) == bare(other);
}

KeyHint::KeyHint(Key key, std::string_view caption) : cap{nameOf(key)}, text{trim(caption)} {
    std::string spelt;
    for (std::size_t end = 0; end < text.size(); ++end) {
        if (!contains("<>[] ", text.substr(end, 1))) spelt += text[end];
        // A name is compared only where a word ends, so F1 does not match the start of "F-10
        // Ajuda". A caption that holds nothing but its key ends up empty.
        const bool wordEnds = end + 1 == text.size() || contains(">] -=:", text.substr(end + 1, 1));
        // Old screens write the key with a dash too: "F-2", "Ctrl-N".
        const std::string bare = replaceAll(spelt, "-", "");
        const bool namesKey = keyNamed(bare) == key || equalIgnoringCase(bare, replaceAll(cap, "+", ""));
        if (!wordEnds || !namesKey) continue;
        text.erase(0, text.find_first_not_of(">] -=:", end + 1));
        return;
    }
}

}  // namespace orvak::forms::detail
