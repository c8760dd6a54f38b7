/*
 * Gives five kinds of part their extra fields, and one listing of those fields for a visitor to
 * walk. Each class derives from PartWithExtras with itself as the argument, and its static extras
 * hands the visitor a key, a label and the field in turn. Self is deduced as const or not from the
 * part passed, so one listing serves visitors that read and visitors that write. Setters go
 * through change instead of assigning the field themselves.
 */
#pragma once

#include "model/OtherParts.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// The parts sold in a quantity that have fields of their own, each its own slot of the record.
namespace zarv {

/// The system unit case.
class Case final : public PartWithExtras<Case> {
public:
    std::string_view className() const override { return "Case"; }
    static constexpr PartKind kKind = PartKind::Case;
    void reportOn(ReportLines& lines) const override;

    /// Its extra fields, as `PartWithExtras` visits them.
    template <class Self, class V> static void extras(Self& part, V& v) {
        // The label is separate from the quotation's wording: reportOn has "Power Supply:" in its
        // own format, so changing one leaves the other as it was.
        v.text("powerSupply", "Power Sup:", part.powerSupply_);
        v.text("sizeType", "Size Type:", part.sizeType_);
    }

    // The cut to 36 characters belongs to reportOn and leaves the field whole. The reference is to
    // the field itself, so a later change shows through it.
    const std::string& powerSupply() const { return powerSupply_; }
    void setPowerSupply(std::string v) { change(powerSupply_, std::move(v)); }
    const std::string& sizeType() const { return sizeType_; }
    void setSizeType(std::string v) { change(sizeType_, std::move(v)); }

private:
    std::string powerSupply_;
    std::string sizeType_;
};

/// The keyboard.
class KeyBoard final : public PartWithExtras<KeyBoard> {
public:
    std::string_view className() const override { return "KeyBoard"; }
    static constexpr PartKind kKind = PartKind::KeyBoard;
    void reportOn(ReportLines& lines) const override;

    /// Its extra fields, as `PartWithExtras` visits them.
    template <class Self, class V> static void extras(Self& part, V& v) {
        v.flag("softTouch", "Soft Touch:", part.softTouch_);
    }

    std::int16_t softTouch() const { return softTouch_; }
    void setSoftTouch(std::int16_t v) { change(softTouch_, v); }

private:
    // A number, not a bool: reportOn prints NO for 0 and YES for anything else, so -1 counts as
    // much as 1.
    std::int16_t softTouch_ = 0;
};

/// The modem.
class Modem final : public PartWithExtras<Modem> {
public:
    std::string_view className() const override { return "Modem"; }
    static constexpr PartKind kKind = PartKind::Modem;
    void reportOn(ReportLines& lines) const override;

    /// Its extra fields, as `PartWithExtras` visits them.
    template <class Self, class V> static void extras(Self& part, V& v) {
        // Mouse and PrinterDevice use the key "speed" too, so a key names a field only together
        // with its class.
        v.text("speed", "Speed:", part.speed_);
        v.flag("internal", "Internal:", part.internal_);
    }

    const std::string& speed() const { return speed_; }
    void setSpeed(std::string v) { change(speed_, std::move(v)); }
    std::int16_t internal() const { return internal_; }
    void setInternal(std::int16_t v) { change(internal_, v); }

private:
    std::string speed_;
    std::int16_t internal_ = 0;
};

/// The mouse.
class Mouse final : public PartWithExtras<Mouse> {
public:
    std::string_view className() const override { return "Mouse"; }
    static constexpr PartKind kKind = PartKind::Mouse;
    void reportOn(ReportLines& lines) const override;

    /// Its extra fields, as `PartWithExtras` visits them.
    template <class Self, class V> static void extras(Self& part, V& v) {
        v.text("resolution", "Resolution:", part.resolution_);
        v.text("speed", "Speed:", part.speed_);
    }

    const std::string& resolution() const { return resolution_; }
    void setResolution(std::string v) { change(resolution_, std::move(v)); }
    const std::string& speed() const { return speed_; }
    void setSpeed(std::string v) { change(speed_, std::move(v)); }

private:
    std::string resolution_;
    std::string speed_;
};

/// The printer.
class PrinterDevice final : public PartWithExtras<PrinterDevice> {
public:
    std::string_view className() const override { return "PrinterDevice"; }
    // The kind is Printer while className answers "PrinterDevice"; in the other four classes the
    // two names agree, so don't derive one from the other.
    static constexpr PartKind kKind = PartKind::Printer;
    void reportOn(ReportLines& lines) const override;

    /// Its extra fields, as `PartWithExtras` visits them.
    template <class Self, class V> static void extras(Self& part, V& v) {
        v.text("printerHead", "Prn Head:", part.printerHead_);
        v.text("speed", "Speed:", part.speed_);
    }

    const std::string& printerHead() const { return printerHead_; }
    void setPrinterHead(std::string v) { change(printerHead_, std::move(v)); }
    const std::string& speed() const { return speed_; }
    void setSpeed(std::string v) { change(speed_, std::move(v)); }

private:
    // Quoted up to 45 characters in a column of 32, so a text of 40 moves Speed 8 places right.
    std::string printerHead_;
    std::string speed_;
};

} // namespace zarv
