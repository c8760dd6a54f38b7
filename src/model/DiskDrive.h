#pragma once

#include "model/KindFields.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace zarv {

/// A disk drive; only FixedDrive and FloppyDrive are ever made.
class DiskDrive : public PricedComponent {
public:
    void reportOn(ReportLines& lines) const override;
    const std::string& description() const final { return name_; }

    const std::string& name() const { return name_; }
    void setName(std::string v) { change(name_, std::move(v)); }
    const std::string& capacity() const { return capacity_; }
    void setCapacity(std::string v) { change(capacity_, std::move(v)); }
    const std::string& diskSize() const { return diskSize_; }
    void setDiskSize(std::string v) { change(diskSize_, std::move(v)); }
    double accessTime() const { return accessTime_; }
    void setAccessTime(double v) { change(accessTime_, v); }
    /// Not 0: reported as a floppy disk drive, whatever the drive's class.
    std::int16_t isFloppy() const { return isFloppy_; }
    void setIsFloppy(std::int16_t v) { change(isFloppy_, v); }

    /// The fields in file order, for the archive and its kin to visit.
    template <class V> void fields(V& v) {
        v.text("name", name_);
        v.text("manufacturer", manufacturer_);
        v.text("capacity", capacity_);
        v.text("diskSize", diskSize_);
        v.real("accessTime", accessTime_);
        v.real("exactPrice", exactPrice_);
        v.flag("isFloppy", isFloppy_);
    }

protected:
    DiskDrive() = default;

private:
    std::string name_;
    std::string capacity_;
    std::string diskSize_;
    double accessTime_ = 0.0;
    std::int16_t isFloppy_ = 0;
};

/// A fixed disk drive; its two spare references are only stored and loaded.
class FixedDrive final : public PartOfKind<FixedDrive, DiskDrive> {
public:
    std::string_view className() const override { return "FixedDrive"; }
    static constexpr PartKind kKind = PartKind::FixedDrive;

    /// Whatever a file held here; may be null.
    Object* spareObject1() const { return spareObject1_.get(); }
    void setSpareObject1(std::unique_ptr<Object> v) { change(spareObject1_, std::move(v)); }
    /// Whatever a file held here; may be null.
    Object* spareObject2() const { return spareObject2_.get(); }
    void setSpareObject2(std::unique_ptr<Object> v) { change(spareObject2_, std::move(v)); }

    /// The fields in file order, for the archive and its kin to visit.
    template <class V> void fields(V& v) {
        DiskDrive::fields(v);
        v.object("spareObject1", spareObject1_);
        v.object("spareObject2", spareObject2_);
    }

private:
    std::unique_ptr<Object> spareObject1_;
    std::unique_ptr<Object> spareObject2_;
};

/// A floppy disk drive; its media capacity is only stored and loaded.
class FloppyDrive final : public PartOfKind<FloppyDrive, DiskDrive> {
public:
    std::string_view className() const override { return "FloppyDrive"; }
    static constexpr PartKind kKind = PartKind::FloppyDrive;

    const std::string& mediaCapacity() const { return mediaCapacity_; }
    void setMediaCapacity(std::string v) { change(mediaCapacity_, std::move(v)); }

    /// The fields in file order, for the archive and its kin to visit.
    template <class V> void fields(V& v) {
        DiskDrive::fields(v);
        v.text("mediaCapacity", mediaCapacity_);
    }

private:
    std::string mediaCapacity_;
};

} // namespace zarv
