#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "common/station/station.h"
#include "sales/tef/record.h"

namespace orvak::tef {

inline constexpr const char* clientProgram = "C:\\TEF_DIAL\\TEF_DIAL.EXE";
inline constexpr const char* requestFile = "C:\\TEF_DIAL\\REQ\\INTPOS.001";
inline constexpr const char* responseFile = "C:\\TEF_DIAL\\RESP\\INTPOS.001";
/// The client makes it whenever it takes a request.
inline constexpr const char* statusFile = "C:\\TEF_DIAL\\RESP\\INTPOS.STS";

/// The files through which the TEF client is reached, and the tables that mirror them.
class Exchange {
public:
    explicit Exchange(common::Station& station) : station_{station} {}

    bool responseWaits() const;
    /// `Tef_CriaReq`: starts a transaction. False while a response waits, or when it could not be delivered.
    [[nodiscard]] bool send(const Record& request);
    /// The same for a request that deals with the response that waits.
    [[nodiscard]] bool sendDespiteResponse(const Record& request);
    /// `TEF_RespDBF`: waits for a whole response and makes it the one in hand. False, with none in hand, after Esc
    /// or three minutes, or at once, told, for a file that is no response: too large, or no plain file. Its file
    /// stays.
    [[nodiscard]] bool receive();
    /// The one in hand, with its receipt laid out.
    Record response() const;

    /// Marks the rows of `tef_req`.
    void markApproved();
    /// Removes the response, file and table.
    void dropResponse();
    /// Also empties `tef_req`.
    void closeTransaction();
    /// Removes one of the client's files, even a read-only one. False if it is still there.
    bool remove(const os::Path& file) const;

    /// `wait_pausa`: waits until `done`, at most for `limit`. No key ends it, and what is typed meanwhile is dropped.
    bool pauseUntil(const std::function<bool()>& done, std::chrono::seconds limit, const std::string& text = {}) const;

private:
    /// The response's bytes; refused, naming the file, when it is too large or no plain file.
    Result<std::string> readResponse() const;
    void log(const tables::TableDef& table, const Record& record) const;

    common::Station& station_;
};

}  // namespace orvak::tef
