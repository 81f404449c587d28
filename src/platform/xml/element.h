#pragma once

#include <initializer_list>
#include <list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvak::xml {

/// Where an element stands in a layout of lines; the one-line layout ignores it.
enum class LineStyle {
    usual,
    /// The element with all that it holds on one line of its own, not indented.
    whole,
    /// On a line of its own, not indented, and what follows it comes on the same line.
    runOn,
};

struct Attribute {
    std::string name;
    std::string value;

    friend bool operator==(const Attribute&, const Attribute&) = default;
};

/// An element with its attributes and either text or children. It holds plain UTF-8: escaping is the writer's job.
///
///     Element emit{"emit"};
///     emit.add("CNPJ", cnpj).add("xNome", name).addOptional("xFant", tradeName);
///     emit.group("enderEmit").add("xLgr", street).add("nro", number);
///     emit.addOptional(Element{"fat", {{"nFat", invoice}, {"vLiq", net}}});
///
/// References to children stay valid while others are added.
class Element {
public:
    Element(std::string_view name, std::string_view text = {}) : name_{name}, text_{text} {}
    Element(std::string_view name, std::initializer_list<Element> children) : name_{name}, children_{children} {}
    explicit Element(const char* name) : name_{name} {}

    // Building. All but `group` answer this element, so that calls chain.

    /// Adds `<name>text</name>`, even when the text is empty.
    Element& add(std::string_view name, std::string_view text);
    Element& add(Element child);
    /// Adds the child unless its text is blank.
    Element& addOptional(std::string_view name, std::string_view text);
    /// Adds the child unless it `isBlank`.
    Element& addOptional(Element child);
    Element& addIf(bool condition, std::string_view name, std::string_view text);
    /// Adds an empty child and answers *the child*.
    Element& group(std::string_view name);
    /// Sets an attribute. They are written in the order in which they were first set.
    Element& set(std::string_view attribute, std::string_view value);
    Element& setText(std::string_view text);
    /// Removes every child of that name.
    Element& remove(std::string_view name);
    Element& lineStyle(LineStyle style);

    // Reading. A name without a prefix also finds elements that have one: `Body` finds `soap:Body`.

    const std::string& name() const { return name_; }
    const std::string& text() const { return text_; }
    const std::vector<Attribute>& attributes() const { return attributes_; }
    const std::list<Element>& children() const { return children_; }
    LineStyle lineStyle() const { return lineStyle_; }
    std::list<Element>& children() { return children_; }
    /// Whether there is no attribute and nothing but white space in it or anywhere below it.
    bool isBlank() const;
    bool isNamed(std::string_view name) const;

    /// The attribute's value; empty when there is none.
    std::string attribute(std::string_view name) const;
    /// The first element that a path of child names leads to (`infNFe/ide/nNF`; `*` is any name), or null.
    const Element* find(std::string_view path) const;
    Element* find(std::string_view path);
    /// Every element that the path leads to, in document order.
    std::vector<const Element*> findAll(std::string_view path) const;
    /// The text of `find(path)`; empty when there is none.
    std::string textOf(std::string_view path) const;
    /// As `find`, but the path may start at any depth, this element included.
    const Element* search(std::string_view path) const;
    /// As `findAll`, from any depth.
    std::vector<const Element*> searchAll(std::string_view path) const;
    /// The text of `search(path)`; empty when there is none.
    std::string searchText(std::string_view path) const;

    friend bool operator==(const Element&, const Element&) = default;

private:
    std::string name_;
    std::string text_;
    std::vector<Attribute> attributes_;
    std::list<Element> children_;
    LineStyle lineStyle_ = LineStyle::usual;
};

}  // namespace orvak::xml
