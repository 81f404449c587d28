#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace orvak::peers {

inline constexpr const char* noteSchema = "nfe_v4.00.xsd";

/// The tax authority's published schemas of the NF-e. Any thread may use it.
class Schemas {
public:
    /// `folder` is a native name. Where it lacks a schema, documents need only be well-formed.
    explicit Schemas(std::string folder);

    /// Compiles a schema ahead of its first use.
    void prepare(const std::string& schema);
    /// The first thing that is wrong with the document; empty when it is valid.
    std::string faultIn(std::string_view xml, const std::string& schema);

private:
    struct Compiled;
    const Compiled& compiled(const std::string& schema);

    std::string folder_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Compiled>> compiled_;
};

}  // namespace orvak::peers
