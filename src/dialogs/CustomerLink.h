#pragma once

#include <QString>

#include <string>
#include <vector>

namespace zarv {

class Dialog;

/// A customer the invoice dialog can complete: the name and the billing address (UTF-8).
struct KnownCustomer {
    std::string name;
    std::string address;
};

/// Makes `customers` the ones the invoice dialog completes from while this object lives.
class ScopedCustomerLink final {
public:
    explicit ScopedCustomerLink(const std::vector<KnownCustomer>& customers);
    ScopedCustomerLink(const ScopedCustomerLink&) = delete;
    ScopedCustomerLink& operator=(const ScopedCustomerLink&) = delete;
    ~ScopedCustomerLink();

private:
    const std::vector<KnownCustomer>* previous_;
};

/// Whether a word of `name` starts with `typed`, in any case: "and" starts "Mary Anderson".
[[nodiscard]] bool startsAWord(const QString& name, const QString& typed);

/// Completes the dialog's "customerField" from the linked customers whose name has a word that
/// starts with what is typed, in any case. Choosing one fills "addressField" with their address,
/// still editable; a kept name typed out in full brings its address into an empty address
/// field. Nothing without a link.
void offerCustomers(Dialog& dialog);

} // namespace zarv
