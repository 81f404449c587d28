/*
 * Builds trees of XML elements and finds elements in them by paths of names. All lookups come down
 * to `follow`, which uses up one name of the path per level: `find` and `findAll` start it at the
 * children, `search` and `searchAll` at the element itself and at everything below it. The lookups
 * for a single element gather all matches and take the first. The pointers they give lead into the
 * tree, so they last only as long as the elements found.
 */
#include "platform/xml/element.h"

#include <algorithm>
#include <utility>

#include "platform/base/text.h"

namespace orvak::xml {
namespace {

using Matches = std::vector<const Element*>;

/// Collects what `path` leads to when its first name is taken to be that of `element`.
void follow(const Element& element, std::string_view path, Matches& found) {
    // For `Body/ret/det`, `first` is `Body` and the children are asked for `ret/det`. Without a
    // slash, `substr(0, npos)` takes the whole path, and a match is a result.
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    if (first != "*" && !element.isNamed(first)) return;
    if (slash == std::string_view::npos) {
        found.push_back(&element);
        return;
    }
    for (const Element& child : element.children()) follow(child, path.substr(slash + 1), found);
}

void followFromAnyDepth(const Element& element, std::string_view path, Matches& found) {
    // An element is tried before those below it, and a match does not end the descent, so matches
    // nested in one another are all found.
    follow(element, path, found);
    for (const Element& child : element.children()) followFromAnyDepth(child, path, found);
}

const Element* firstOf(const Matches& found) {
    return found.empty() ? nullptr : found.front();
}

std::string textOrNothing(const Element* element) {
    return element != nullptr ? element->text() : "";
}

}  // namespace

Element& Element::add(std::string_view name, std::string_view text) {
    children_.emplace_back(name, text);
    return *this;
}

Element& Element::add(Element child) {
    children_.push_back(std::move(child));
    return *this;
}

Element& Element::addOptional(std::string_view name, std::string_view text) {
    return addIf(!orvak::isBlank(text), name, text);
}

Element& Element::addOptional(Element child) {
    // An attribute, even one with an empty value, is enough to keep the child.
    return child.isBlank() ? *this : add(std::move(child));
}

Element& Element::addIf(bool condition, std::string_view name, std::string_view text) {
    return condition ? add(name, text) : *this;
}

Element& Element::group(std::string_view name) {
    return children_.emplace_back(name);
}

Element& Element::set(std::string_view attribute, std::string_view value) {
    // The full name is compared, prefix included, unlike in `isNamed`. A known attribute keeps its
    // place and only changes its value.
    const auto known = std::ranges::find(attributes_, attribute, &Attribute::name);
    if (known != attributes_.end()) {
        known->value = value;
    } else {
        attributes_.push_back({std::string{attribute}, std::string{value}});
    }
    return *this;
}

Element& Element::setText(std::string_view text) {
    text_ = text;
    return *this;
}

Element& Element::remove(std::string_view name) {
    // Only direct children go, those with a prefix too: `Body` also removes `s:Body`. References
    // to them are invalid afterwards.
    children_.remove_if([&](const Element& child) { return child.isNamed(name); });
    return *this;
}

bool Element::isBlank() const {
    return attributes_.empty() && orvak::isBlank(text_) && std::ranges::all_of(children_, &Element::isBlank);
}

bool Element::isNamed(std::string_view name) const {
    // In `s:Body` the colon is at 1, so the rest from 2 on is compared. Without a colon, `npos +
    // 1` wraps to 0 and the whole name is compared again.
    return name_ == name || std::string_view{name_}.substr(name_.find(':') + 1) == name;
}

std::string Element::attribute(std::string_view name) const {
    const auto known = std::ranges::find(attributes_, name, &Attribute::name);
    return known != attributes_.end() ? known->value : "";
}

const Element* Element::find(std::string_view path) const {
    return firstOf(findAll(path));
}

Element* Element::find(std::string_view path) {
    // `std::as_const` picks the const overload; without it this method would call itself without
    // end.
    return const_cast<Element*>(std::as_const(*this).find(path));
}

Matches Element::findAll(std::string_view path) const {
    Matches found;
    // Starting at the children means that a path never names this element itself.
    for (const Element& child : children_) follow(child, path, found);
    return found;
}

std::string Element::textOf(std::string_view path) const {
    return textOrNothing(find(path));
}

const Element* Element::search(std::string_view path) const {
    return firstOf(searchAll(path));
}

Matches Element::searchAll(std::string_view path) const {
    Matches found;
    followFromAnyDepth(*this, path, found);
    return found;
}

std::string Element::searchText(std::string_view path) const {
    return textOrNothing(search(path));
}

Element& Element::lineStyle(LineStyle style) {
    lineStyle_ = style;
    return *this;
}

}  // namespace orvak::xml
