#pragma once

#include "model/Money.h"
#include "model/Object.h"
#include "model/PartKind.h"
#include "model/PartPool.h"
#include "model/Report.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

namespace zarv {

/// Takes a part's own fields (those beyond its name, manufacturer and price) by their keys in
/// the catalogue; texts in Windows-1252.
class KindFieldSink {
public:
    virtual void text(std::string_view key, const std::string& value) = 0;
    virtual void real(std::string_view key, double value) = 0;
    virtual void count(std::string_view key, std::int16_t value) = 0;
    virtual void flag(std::string_view key, std::int16_t value) = 0;

protected:
    ~KindFieldSink() = default;
};

/// The protocol every priced part of a configuration answers.
///
/// A default-constructed component is blank (every field zero, empty or
/// none), as the file reader needs it; `initialize` gives a new one the
/// defaults of its kind (`newPartOf`). Subclasses run their base's `reportOn` first.
///
/// Every setter notes when it changes a value, so that the record holding the
/// component knows of edits made to it in place.
class Component : public Object {
public:
    // A record's parts are made and freed by the thousand.
    static void* operator new(std::size_t size) { return PartPool::allocate(size); }
    static void operator delete(void* block) noexcept { PartPool::release(block); }

    /// Gives every field the value a new part of the kind has, without noting a change.
    virtual void initialize() = 0;
    /// Appends the component's block, ending in one empty line.
    virtual void reportOn(ReportLines& lines) const = 0;
    /// What the component adds to the subtotal, in cents; none when its price is not an amount.
    [[nodiscard]] virtual Result<Cents, NotAnAmount> amount() const = 0;
    /// The kind the catalogue sorts the part under.
    [[nodiscard]] virtual PartKind kind() const = 0;
    /// What the part is called on the invoice and in the catalogue: a motherboard's type, any
    /// other part's name.
    [[nodiscard]] virtual const std::string& description() const = 0;
    /// Hands `sink` each field of the part's kind (`fieldsOf(kind())`), under its key.
    virtual void kindFields(KindFieldSink& sink) const = 0;

    const std::string& manufacturer() const { return manufacturer_; }
    void setManufacturer(std::string v) { change(manufacturer_, std::move(v)); }

    /// Whether a setter changed a value since the flag was last cleared.
    bool isModified() const { return modified_; }
    /// Sets or clears that flag (the record clears it when its work is saved or loaded).
    void setModified(bool modified) { modified_ = modified; }

protected:
    /// Opens the part's block: `heading` filled with its name as cut and its amount, then
    /// `maker` with its manufacturer's first `makerChars` characters.
    void openBlock(ReportLines& lines, const char* heading, Cut name, const char* maker,
                   std::size_t makerChars) const
        __attribute__((format(printf, 3, 0), format(printf, 5, 0)));

    /// Stores `value` in `field`, noting a change when the two differ.
    template <class T, class V> void change(T& field, V&& value) {
        if (!same(field, value))
            modified_ = true;
        field = std::forward<V>(value);
    }

    /// Every part has one; each class visits it in its own place of the file order.
    std::string manufacturer_;

private:
    // Doubles compare by their bits, so that -0.0 replacing 0.0 counts and NaN equals itself.
    template <class T, class V> static bool same(const T& a, const V& b) {
        if constexpr (std::is_same_v<T, double>)
            return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(double(b));
        else
            return a == b;
    }

    bool modified_ = false;
};

/// A component sold once, at its exact price: the motherboard, the monitor and the drives.
class PricedComponent : public Component {
public:
    /// `exactPrice` in cents.
    Result<Cents, NotAnAmount> amount() const final { return centsOf(exactPrice_); }

    double exactPrice() const { return exactPrice_; }
    void setExactPrice(double v) { change(exactPrice_, v); }

protected:
    double exactPrice_ = 0.0;
};

} // namespace zarv
