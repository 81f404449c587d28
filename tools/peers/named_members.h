#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "peers/world.h"
#include "platform/os/automation.h"

namespace orvak::peers {

/// A component that has exactly the members that it declares, in any letter case. A call to another, or with the
/// wrong number of arguments, throws.
class NamedMembers : public os::Component {
public:
    os::Variant get(std::string_view property) override;
    void set(std::string_view property, const os::Variant& value) override;
    os::Variant callByReference(std::string_view method, std::vector<os::Variant>& arguments) override;

protected:
    using Arguments = std::vector<os::Variant>;
    using Method = std::function<os::Variant(Arguments&)>;

    explicit NamedMembers(World& shared) : world{shared} {}

    void properties(std::initializer_list<const char*> names);
    /// One without arguments may also be read as a property.
    void method(std::string_view name, std::size_t argumentCount, Method body);

    /// Takes a member function, which may answer nothing.
    template <typename Self, typename Answer>
    void method(std::string_view name, std::size_t argumentCount, Answer (Self::*body)(Arguments&)) {
        method(name, argumentCount, [self = static_cast<Self*>(this), body](Arguments& arguments) -> os::Variant {
            if constexpr (std::is_void_v<Answer>) {
                (self->*body)(arguments);
                return {};
            } else {
                return (self->*body)(arguments);
            }
        });
    }

    World& world;

private:
    struct Declared {
        std::size_t argumentCount;
        Method body;
    };

    std::map<std::string, os::Variant> properties_;
    std::map<std::string, Declared> methods_;
};

}  // namespace orvak::peers
