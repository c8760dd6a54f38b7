#pragma once

#include "model/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace zarv {

/// The display monitor of the configured computer.
///
/// Dialog exchange as for MotherBoard: `getDetails` fills the caller's
/// strings (cut as noted) and numbers; `setDetails` takes the texts over and
/// reads the number texts with the readers of NumberText.h.
class Monitor final : public Component {
public:
    std::string_view className() const override { return "Monitor"; }
    void initialize() override;
    void reportOn(ReportLines& lines) const override;
    /// `exactPrice` in cents.
    Cents amount() const override;

    /// name (35), manufacturer (35), resolution (12), dotPitch, exactPrice.
    void getDetails(std::string& name, std::string& manufacturer, std::string& resolution,
                    double& dotPitch, double& exactPrice) const;
    /// Stores the three texts; the dot-pitch and price texts are read as decimals.
    void setDetails(std::string name, std::string manufacturer, std::string resolution,
                    std::string_view dotPitchText, std::string_view priceText);

    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }
    const std::string& manufacturer() const { return manufacturer_; }
    void setManufacturer(std::string v) { manufacturer_ = std::move(v); }
    /// Never set by the program; kept only because files hold it. May be null.
    Object* reservedText() const { return reservedText_.get(); }
    void setReservedText(std::unique_ptr<Object> v) { reservedText_ = std::move(v); }
    const std::string& resolution() const { return resolution_; }
    void setResolution(std::string v) { resolution_ = std::move(v); }
    double dotPitch() const { return dotPitch_; }
    void setDotPitch(double v) { dotPitch_ = v; }
    double exactPrice() const { return exactPrice_; }
    void setExactPrice(double v) { exactPrice_ = v; }
    const std::string& screenSize() const { return screenSize_; }
    void setScreenSize(std::string v) { screenSize_ = std::move(v); }
    const std::string& verticalFrequency() const { return verticalFrequency_; }
    void setVerticalFrequency(std::string v) { verticalFrequency_ = std::move(v); }

    /// The fields in file order, for the archive and its kin to visit.
    template <class V> void fields(V& v) {
        v.text("name", name_);
        v.text("manufacturer", manufacturer_);
        v.textObject("reservedText", reservedText_);
        v.text("resolution", resolution_);
        v.real("dotPitch", dotPitch_);
        v.real("exactPrice", exactPrice_);
        v.text("screenSize", screenSize_);
        v.text("verticalFrequency", verticalFrequency_);
    }

private:
    std::string name_;
    std::string manufacturer_;
    std::unique_ptr<Object> reservedText_;
    std::string resolution_;
    double dotPitch_ = 0.0;
    double exactPrice_ = 0.0;
    std::string screenSize_;
    std::string verticalFrequency_;
};

} // namespace zarv
