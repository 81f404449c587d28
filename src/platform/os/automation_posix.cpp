/*
 * Stands in where there is no COM: each create answers the error from componentNotInstalled,
 * whatever the name.
 */
#include "platform/os/automation.h"

namespace orvak::os {
namespace {

class NoAutomation final : public Automation {
public:
    Result<std::shared_ptr<Component>> create(std::string_view progId) override {
        return componentNotInstalled(progId);
    }
};

}  // namespace

std::unique_ptr<Automation> systemAutomation() {
    return std::make_unique<NoAutomation>();
}

}  // namespace orvak::os
