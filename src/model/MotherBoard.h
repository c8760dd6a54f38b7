/*
 * Holds the motherboard's data: descriptive texts, two counts, and the manufacturer and price it
 * shares with other priced parts. One field list, fields(), serves each visitor, so a new member
 * has to be added there to be visited at all. Through PartOfKind the same list gives a new board
 * its defaults and hands its specifications to the catalogue.
 */
#pragma once

#include "model/KindFields.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace zarv {

/// The motherboard of the configured computer.
class MotherBoard final : public PartOfKind<MotherBoard, PricedComponent> {
public:
    std::string_view className() const override { return "MotherBoard"; }
    // Ties the class to its catalogue kind; PartOfKind reads it to answer kind().
    static constexpr PartKind kKind = PartKind::MotherBoard;
    // The type stands in for a name here, and entryFor matches the catalogue on it.
    const std::string& description() const override { return type_; }
    void reportOn(ReportLines& lines) const override;

    const std::string& type() const { return type_; }
    void setType(std::string v) { change(type_, std::move(v)); }
    const std::string& clockSpeed() const { return clockSpeed_; }
    void setClockSpeed(std::string v) { change(clockSpeed_, std::move(v)); }
    const std::string& landmarkSpeed() const { return landmarkSpeed_; }
    void setLandmarkSpeed(std::string v) { change(landmarkSpeed_, std::move(v)); }
    const std::string& maxRam() const { return maxRam_; }
    void setMaxRam(std::string v) { change(maxRam_, std::move(v)); }
    const std::string& ram() const { return ram_; }
    void setRam(std::string v) { change(ram_, std::move(v)); }
    const std::string& cache() const { return cache_; }
    void setCache(std::string v) { change(cache_, std::move(v)); }
    const std::string& bios() const { return bios_; }
    void setBios(std::string v) { change(bios_, std::move(v)); }
    std::int16_t mathSockets() const { return mathSockets_; }
    void setMathSockets(std::int16_t v) { change(mathSockets_, v); }
    std::int16_t expansionSlots() const { return expansionSlots_; }
    void setExpansionSlots(std::int16_t v) { change(expansionSlots_, v); }

    /// The fields in file order, for the archive and its kin to visit.
    template <class V> void fields(V& v) {
        // DefaultGiver treats "type" like "name" and fills it with the new part's name.
        v.text("type", type_);
        v.text("manufacturer", manufacturer_);
        v.text("clockSpeed", clockSpeed_);
        v.text("landmarkSpeed", landmarkSpeed_);
        v.real("exactPrice", exactPrice_);
        v.text("maxRam", maxRam_);
        v.text("ram", ram_);
        v.text("cache", cache_);
        v.text("bios", bios_);
        // Visited as a count, so a default, which is kept as a double, is cast to 16 bits.
        v.count("mathSockets", mathSockets_);
        v.count("expansionSlots", expansionSlots_);
    }

private:
    std::string type_;
    std::string clockSpeed_;
    std::string landmarkSpeed_;
    std::string maxRam_;
    std::string ram_;
    std::string cache_;
    std::string bios_;
    // Zero holds only until initialize() or a reader visits the field.
    std::int16_t mathSockets_ = 0;
    std::int16_t expansionSlots_ = 0;
};

} // namespace zarv
