// One program issuing one cheap invoice with its backup, for the tests that fail or kill it at
// a system call: zarv-issue-once REGISTER MEMORY FOLDER STEM.

#include "persist/InvoiceService.h"

#include "support/CheapIssue.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: zarv-issue-once REGISTER MEMORY FOLDER STEM\n", stderr);
        return 2;
    }
    zarv::InvoiceService::Options options;
    options.memory = argv[2];
    auto service = zarv::InvoiceService::open(argv[1], options);
    if (!service.ok()) {
        std::fprintf(stderr, "%s\n", service.reason().reason.text.c_str());
        return 1;
    }
    const auto issued = service->issue(zarv::test::cheapRequest(argv[3], "Smith", argv[4]));
    if (!issued.ok()) {
        std::fprintf(stderr, "%s\n", issued.reason().reason.text.c_str());
        return 1;
    }
    std::printf("Invoice No. %s %s\n", zarv::invoiceNumberText(issued->number).c_str(),
                issued->warning.c_str());
    return 0;
}
