#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "fiscal/senders/outcome.h"
#include "platform/base/error.h"

namespace orvak::forms {
class Desktop;
}

namespace orvak::senders {

/// The title of a message box; left out, the program's own.
using Title = std::optional<std::string>;
inline constexpr const char* attention = "Atenção";
inline constexpr const char* plainAttention = "Atencao";
inline constexpr const char* untitled = "";

/// What the operator is told after leaving a wait: for a query or an event, for a step of the monitor, for a document.
inline constexpr const char* operationCancelled = "operacao Cancelada";
inline constexpr const char* cancelledByOperator = "Operacao Cancelada pelo operador";
inline constexpr const char* processingCancelled = "Processamento Cancelado";

using Limit = std::optional<std::chrono::milliseconds>;
enum class Waited { done, cancelled, timedOut };
enum class Preset { yes, no };

/// The operator's side of an exchange with an outside program: messages, questions, progress and waiting.
class Attendant {
public:
    virtual ~Attendant() = default;

    virtual void tell(const std::string& text, const Title& title = {}) = 0;
    virtual bool confirm(const std::string& question, Preset preset = Preset::yes) = 0;
    /// An empty text clears it.
    virtual void status(const std::string& text) = 0;
    /// A note that holds nothing up, and stays until the next key.
    virtual void notice(const std::string& text) = 0;
    virtual void awaitKey(const std::string& text) = 0;
    /// Shows the screen `id`, with a heading and the status, for as long as `work` runs.
    virtual void showDuring(const std::string& id, const std::string& heading, const std::function<void()>& work) = 0;

    /// Looks at `done` until it is true, the limit passes or Esc is pressed. What has arrived wins over Esc.
    Waited wait(const std::function<bool()>& done, Limit limit = {});
    /// Lets that much time go by. False when Esc cut it short.
    bool pause(std::chrono::milliseconds time);
    /// Tells why an exchange ended: `onEscape`, if any, when the operator left it, else the error's text.
    Outcome report(const Error& error, const std::string& onEscape = operationCancelled);

private:
    virtual Waited poll(const std::function<bool()>& done, Limit limit) = 0;
};

/// The failure of an exchange that the operator left.
Error escaped();

/// The real operator.
std::shared_ptr<Attendant> attendantAt(forms::Desktop& desktop, StatusLine status = {});

/// `Guardajanela`, `voltajanela`: remembers the program's window now, and brings it back before each message and
/// question that `inner` shows, since an outside component may have taken the focus meanwhile. It must not outlive
/// `inner`.
std::shared_ptr<Attendant> keepingWindow(Attendant& inner, forms::Desktop& desktop);

}  // namespace orvak::senders
