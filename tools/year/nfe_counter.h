#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "drive/cashier.h"

// The NF-e counter and what follows its notes: a sale to a registered customer, a correction letter, the customer's
// return of part of the sale, and a number skipped by a sale given up and then voided; each from the main screen
// back to it.
namespace orvak::year {

/// A sale of an NF-e: the customer, one piece of each bar code, and the keys from the number of instalments to the
/// type of the last one; the values are proposed and taken.
struct NfeSale {
    std::string_view customer;
    std::vector<std::string> barcodes;
    std::string_view instalments;
};

class NfeCounter {
public:
    explicit NfeCounter(drive::Cashier& cashier) : cashier_{cashier} {}

    /// Issues the note with the authority. Answers its NF-e number.
    int sell(const NfeSale& sale);
    /// Pays the stored sale `sale`, which another screen made, and issues its note. Answers its NF-e number.
    int issueStored(const std::string& sale, std::string_view instalments);
    /// A sale that the authority refuses, which the supervisor then cancels before it has its note: its NF-e number
    /// is skipped, which it answers.
    int giveUp(const NfeSale& sale, const std::string& supervisorPassword);
    /// Has the authority void the skipped NF-e number.
    void voidNumber(int number);
    /// The first correction letter of the note `number`. Answers the note's access key, which the letter names.
    std::string correct(int number, const std::string& correction);
    /// The customer's return of one piece of `barcode`, referring to the sale of that access key: a note of its own.
    int takeBack(std::string_view customer, const std::string& barcode, const std::string& saleKey);

private:
    void openCounter();
    void typeSale(const NfeSale& sale);
    void beginNote(std::string_view customer);
    void closeItems();
    void recall(const std::string& sale);
    void payAndSend(std::string_view instalments);
    void ringUp(const std::string& barcode);
    void payAndIssue(std::string_view instalments);

    drive::Cashier& cashier_;
    /// The NF-e numbers, which the counter gives one after the other from 1, returns included.
    int issued_ = 0;
};

}  // namespace orvak::year
