#pragma once

#include <cstdlib>

#include "data/tables/conect.h"
#include "data/tables/config.h"
#include "support/basics/mariadb_server.h"
#include "support/shop/shop.h"

namespace orvak::remote {

/// A shop whose remote databases, the copy database, the customer base and that of the whole receivables copy, are
/// one private MariaDB server, emptied before each test. Without the server the tests are skipped, but not under CI.
class RemoteTest : public support::ShopTest {
protected:
    static support::MariaDbServer& server() {
        static support::MariaDbServer running;
        return running;
    }

    void SetUp() override {
        if (!support::MariaDbServer::installed()) {
            if (std::getenv("CI") != nullptr) FAIL() << "MariaDB is not installed: run scripts/install-packages";
            GTEST_SKIP() << "MariaDB is not installed";
        }
        server().sql(
            "TRUNCATE cliente; TRUNCATE forneced; TRUNCATE notasaid; TRUNCATE saida; TRUNCATE receber;"
            "TRUNCATE apagar; TRUNCATE filial; TRUNCATE nfiscal; TRUNCATE entra;");
        shop.setting("remoto.driver", support::MariaDbServer::driver());
        shop.setting("remoto.titulos", server().connectionString());
        shop.config(data::config::conexao, server().connectionString());
        shop.config(data::config::dadosnanet, "S");
        shop.set(data::conect::table, data::conect::conexao, server().connectionString());
    }

    std::string sql(const std::string& statements) { return server().sql(statements); }
    /// The connection string of a server that is not there.
    std::string nowhere() const {
        return "DRIVER={MySQL ODBC 3.51 Driver};Server=localhost;Socket=/nonexistent/socket;Database=web;Uid=loja;"
               "PASSWORD=" +
               support::MariaDbServer::password();
    }
};

}  // namespace orvak::remote
