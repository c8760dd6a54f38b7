/*
 * Holds the monitor's data and names its stored fields once, in fields(), which visitors walk.
 * PartOfKind builds on that list: initialize() fills the fields with the kind's defaults, and
 * kindFields() passes on those the catalogue keeps. The setters store through change().
 */
#pragma once

#include "model/KindFields.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace zarv {

/// The display monitor of the configured computer.
class Monitor final : public PartOfKind<Monitor, PricedComponent> {
public:
    std::string_view className() const override { return "Monitor"; }
    // PartOfKind::kind() returns this, so it decides which defaults and catalogue keys apply.
    static constexpr PartKind kKind = PartKind::Monitor;
    // entryFor compares this text, in UTF-8, with the catalogue's names.
    const std::string& description() const override { return name_; }
    void reportOn(ReportLines& lines) const override;

    const std::string& name() const { return name_; }
    void setName(std::string v) { change(name_, std::move(v)); }
    /// Never set by the program; kept only because files hold it. May be null.
    Object* reservedText() const { return reservedText_.get(); }
    void setReservedText(std::unique_ptr<Object> v) { change(reservedText_, std::move(v)); }
    const std::string& resolution() const { return resolution_; }
    void setResolution(std::string v) { change(resolution_, std::move(v)); }
    double dotPitch() const { return dotPitch_; }
    void setDotPitch(double v) { change(dotPitch_, v); }
    const std::string& screenSize() const { return screenSize_; }
    void setScreenSize(std::string v) { change(screenSize_, std::move(v)); }
    const std::string& verticalFrequency() const { return verticalFrequency_; }
    void setVerticalFrequency(std::string v) { change(verticalFrequency_, std::move(v)); }

    /// The fields in file order, for the archive and its kin to visit.
    template <class V> void fields(V& v) {
        // The names are looked up as well as the order: "dotPitch" becomes the key "dot_pitch", so
        // renaming one here cuts it off from its catalogue field.
        v.text("name", name_);
        v.text("manufacturer", manufacturer_);
        // Defaults reset this object to null, and the catalogue filter skips it.
        v.textObject("reservedText", reservedText_);
        v.text("resolution", resolution_);
        v.real("dotPitch", dotPitch_);
        v.real("exactPrice", exactPrice_);
        v.text("screenSize", screenSize_);
        v.text("verticalFrequency", verticalFrequency_);
    }

private:
    std::string name_;
    std::unique_ptr<Object> reservedText_;
    std::string resolution_;
    double dotPitch_ = 0.0;
    std::string screenSize_;
    std::string verticalFrequency_;
};

} // namespace zarv
