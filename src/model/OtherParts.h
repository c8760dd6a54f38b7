#pragma once

#include "model/Component.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarv {

/// A part sold in a quantity; by itself, an other upgrade of the configuration.
class OtherParts : public Component {
public:
    std::string_view className() const override { return "OtherParts"; }
    void initialize() override;
    void reportOn(ReportLines& lines) const override;
    /// quantity x unitPrice, rounded once to cents.
    Cents amount() const override;

    /// The dialog's extra fields as label, value, label, value (copies). Empty
    /// for a plain part.
    [[nodiscard]] virtual std::vector<std::string> attributes() const { return {}; }
    /// Takes back the values of the extra fields, in `attributes` order, whole
    /// (a text loaded from a file may be longer than anyone types, and an
    /// untouched dialog must give it back as it was); a value not given leaves
    /// its field as it is. A plain part ignores them.
    virtual void setAttributes(const std::vector<std::string>& values) { (void)values; }

    const std::string& name() const { return name_; }
    void setName(std::string v) { change(name_, std::move(v)); }
    std::int16_t quantity() const { return quantity_; }
    void setQuantity(std::int16_t v) { change(quantity_, v); }
    double unitPrice() const { return unitPrice_; }
    void setUnitPrice(double v) { change(unitPrice_, v); }

    /// The fields in file order, for the archive and its kin to visit.
    template <class V> void fields(V& v) {
        v.text("name", name_);
        v.text("manufacturer", manufacturer_);
        v.count("quantity", quantity_);
        v.real("unitPrice", unitPrice_);
    }

protected:
    /// Replaces the parent's closing empty line with `line` and closes the block again.
    static void appendAttributeLine(ReportLines& lines, std::string line);

private:
    std::string name_;
    std::int16_t quantity_ = 0;
    double unitPrice_ = 0.0;
};

/// The system unit case.
class Case final : public OtherParts {
public:
    std::string_view className() const override { return "Case"; }
    void initialize() override;
    void reportOn(ReportLines& lines) const override;
    std::vector<std::string> attributes() const override;
    void setAttributes(const std::vector<std::string>& values) override;

    const std::string& powerSupply() const { return powerSupply_; }
    void setPowerSupply(std::string v) { change(powerSupply_, std::move(v)); }
    const std::string& sizeType() const { return sizeType_; }
    void setSizeType(std::string v) { change(sizeType_, std::move(v)); }

    /// The fields in file order, for the archive and its kin to visit.
    template <class V> void fields(V& v) {
        OtherParts::fields(v);
        v.text("powerSupply", powerSupply_);
        v.text("sizeType", sizeType_);
    }

private:
    std::string powerSupply_;
    std::string sizeType_;
};

/// The keyboard.
class KeyBoard final : public OtherParts {
public:
    std::string_view className() const override { return "KeyBoard"; }
    void initialize() override;
    void reportOn(ReportLines& lines) const override;
    std::vector<std::string> attributes() const override;
    void setAttributes(const std::vector<std::string>& values) override;

    std::int16_t softTouch() const { return softTouch_; }
    void setSoftTouch(std::int16_t v) { change(softTouch_, v); }

    /// The fields in file order, for the archive and its kin to visit.
    template <class V> void fields(V& v) {
        OtherParts::fields(v);
        v.flag("softTouch", softTouch_);
    }

private:
    std::int16_t softTouch_ = 0;
};

/// The modem.
class Modem final : public OtherParts {
public:
    std::string_view className() const override { return "Modem"; }
    void initialize() override;
    void reportOn(ReportLines& lines) const override;
    std::vector<std::string> attributes() const override;
    void setAttributes(const std::vector<std::string>& values) override;

    const std::string& speed() const { return speed_; }
    void setSpeed(std::string v) { change(speed_, std::move(v)); }
    std::int16_t internal() const { return internal_; }
    void setInternal(std::int16_t v) { change(internal_, v); }

    /// The fields in file order, for the archive and its kin to visit.
    template <class V> void fields(V& v) {
        OtherParts::fields(v);
        v.text("speed", speed_);
        v.flag("internal", internal_);
    }

private:
    std::string speed_;
    std::int16_t internal_ = 0;
};

/// The mouse.
class Mouse final : public OtherParts {
public:
    std::string_view className() const override { return "Mouse"; }
    void initialize() override;
    void reportOn(ReportLines& lines) const override;
    std::vector<std::string> attributes() const override;
    void setAttributes(const std::vector<std::string>& values) override;

    const std::string& resolution() const { return resolution_; }
    void setResolution(std::string v) { change(resolution_, std::move(v)); }
    const std::string& speed() const { return speed_; }
    void setSpeed(std::string v) { change(speed_, std::move(v)); }

    /// The fields in file order, for the archive and its kin to visit.
    template <class V> void fields(V& v) {
        OtherParts::fields(v);
        v.text("resolution", resolution_);
        v.text("speed", speed_);
    }

private:
    std::string resolution_;
    std::string speed_;
};

/// The printer.
class PrinterDevice final : public OtherParts {
public:
    std::string_view className() const override { return "PrinterDevice"; }
    void initialize() override;
    void reportOn(ReportLines& lines) const override;
    std::vector<std::string> attributes() const override;
    void setAttributes(const std::vector<std::string>& values) override;

    const std::string& printerHead() const { return printerHead_; }
    void setPrinterHead(std::string v) { change(printerHead_, std::move(v)); }
    const std::string& speed() const { return speed_; }
    void setSpeed(std::string v) { change(speed_, std::move(v)); }

    /// The fields in file order, for the archive and its kin to visit.
    template <class V> void fields(V& v) {
        OtherParts::fields(v);
        v.text("printerHead", printerHead_);
        v.text("speed", speed_);
    }

private:
    std::string printerHead_;
    std::string speed_;
};

} // namespace zarv
