#pragma once

#include <string_view>

// What zarv-cfg and its Qt helper zarv-render agree on. The helper is run as
// `zarv-render COMMAND`, reads one JSON request on standard input and writes the document on
// standard output; it exits 0, or 2 with one line "zarv-render: REASON" on standard error.
// Request texts are UTF-8.
namespace zarv::tools::render {

/// The helper program's name.
inline constexpr std::string_view kProgram = "zarv-render";

/// Lines laid out as the printer gets them, as a PDF: {"title", "author", "customer",
/// "lines": [...], "keep": [[first, count], ...]}, each run of "keep" on one page where a page
/// can hold it (tried in order where two start at one line), "customer" in every page's footer.
inline constexpr std::string_view kQuotationPdf = "pdf";

/// An invoice as a PDF: the fields of `Invoice` (see tools/InvoiceRequest.h).
inline constexpr std::string_view kInvoicePdf = "invoice";

inline constexpr const char* kTitle = "title";
inline constexpr const char* kAuthor = "author";
inline constexpr const char* kLines = "lines";
inline constexpr const char* kKeep = "keep";
inline constexpr const char* kCustomer = "customer";

} // namespace zarv::tools::render
