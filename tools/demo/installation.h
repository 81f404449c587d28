#pragma once

#include <string>

#include "common/station/station.h"

// A ready installation with a small shop in it, made as the program's own first start makes one.
namespace orvak::demo {

inline constexpr char companyCnpj[] = "11222333000181";
inline constexpr char userName[] = "OPERADOR";
inline constexpr char userCode[] = "001";
inline constexpr char userPassword[] = "demo";
inline constexpr char supervisorName[] = "GERENTE";
inline constexpr char supervisorPassword[] = "chefe";

/// What can be chosen about the company.
struct Firm {
    std::string sender = "A";  ///< `config.tipoint`: A, U, S, T or N
    std::string regime = "1";  ///< `config.simples`: 1 Simples Nacional, 2 above its limit, 3 normal
    std::string uf = "ES";     ///< The company stands in this state's capital.
    std::string profile = {};  ///< "clothing" adds a clothing maker's references, materials and bills

    friend bool operator==(const Firm&, const Firm&) = default;
};

/// Rows made up in bulk, on top of the handful that every demonstration has.
struct Volume {
    int products = 0;
    /// Of past sales, spread over the last year.
    int saleItems = 0;
};

/// Refuses a choice that does not exist, and drives that hold a company list already.
Result<void> install(const common::Devices& devices, const Firm& firm = {}, const Volume& volume = {});

/// As `install`, on the drives under the folder `root` of this computer, with its own shell, on the day of `now`.
Result<void> installIn(const std::string& root, const Firm& firm, const Volume& volume, const DateTime& now);

/// Makes an installed company that firm.
Result<void> configure(const common::Station& station, const Firm& firm);

}  // namespace orvak::demo
