#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

// What zarv-cfg and its Qt helper zarv-render agree on. The helper is run as
// `zarv-render COMMAND`, reads one JSON request on standard input and writes the document on
// standard output; it exits 0, or 2 with one line "zarv-render: REASON" on standard error.
// Request texts are UTF-8. zarv-cfg may start it before the request is ready (it starts Qt
// meanwhile), and kills it when there turns out to be nothing to lay out.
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

/// Empties `json` from the leaves up. nlohmann's own destructor first lists every child of an
/// array or object it holds, which takes memory just when a command may have run out of it, and,
/// being noexcept, aborts then; an emptied document needs no such list.
inline void letGo(nlohmann::json& json) noexcept {
    if (!json.is_array() && !json.is_object())
        return;
    for (auto& child : json)
        letGo(child);
    if (json.is_array())
        json.get_ref<nlohmann::json::array_t&>().clear();
    else
        json.get_ref<nlohmann::json::object_t&>().clear();
}

/// A request that is let go of from the leaves up, however its scope ends.
class Request final {
public:
    Request() = default;
    explicit Request(nlohmann::json json) : json_(std::move(json)) {}
    ~Request() { letGo(json_); }
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    nlohmann::json& operator*() { return json_; }
    nlohmann::json* operator->() { return &json_; }

private:
    nlohmann::json json_;
};

} // namespace zarv::tools::render
