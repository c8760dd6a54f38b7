#pragma once

#include "model/DiskDrive.h"
#include "model/Monitor.h"
#include "model/MotherBoard.h"
#include "model/PartsWithExtras.h"

#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace zarv {

/// The components a configuration record owns: one slot for each part sold once, the drives
/// and the other upgrades. Slot getters return an observer that may be null; the collections
/// may hold null elements after a damaged load. Putting anything in a slot or a collection,
/// even nothing in place of nothing, marks the record modified.
class ComputerParts {
public:
    using Drives = std::vector<std::unique_ptr<DiskDrive>>;
    using Upgrades = std::vector<std::unique_ptr<OtherParts>>;

    MotherBoard* motherBoard() const { return motherBoard_.get(); }
    void setMotherBoard(std::unique_ptr<MotherBoard> v) { replace(motherBoard_, std::move(v)); }
    Monitor* monitor() const { return monitor_.get(); }
    void setMonitor(std::unique_ptr<Monitor> v) { replace(monitor_, std::move(v)); }
    KeyBoard* keyBoard() const { return keyBoard_.get(); }
    void setKeyBoard(std::unique_ptr<KeyBoard> v) { replace(keyBoard_, std::move(v)); }
    Case* systemUnitCase() const { return systemUnitCase_.get(); }
    void setSystemUnitCase(std::unique_ptr<Case> v) { replace(systemUnitCase_, std::move(v)); }
    Mouse* mouse() const { return mouse_.get(); }
    void setMouse(std::unique_ptr<Mouse> v) { replace(mouse_, std::move(v)); }
    PrinterDevice* printerDevice() const { return printerDevice_.get(); }
    void setPrinterDevice(std::unique_ptr<PrinterDevice> v) {
        replace(printerDevice_, std::move(v));
    }
    Modem* modem() const { return modem_.get(); }
    void setModem(std::unique_ptr<Modem> v) { replace(modem_, std::move(v)); }

    /// The drives in report order; elements may be null.
    const Drives& drives() const { return drives_; }
    void setDrives(Drives v) { replace(drives_, std::move(v)); }
    /// Appends a drive (null is kept as a gap).
    void appendDrive(std::unique_ptr<DiskDrive> v);
    /// The other upgrades in report order; elements may be null.
    const Upgrades& otherUpgrades() const { return otherUpgrades_; }
    void setOtherUpgrades(Upgrades v) { replace(otherUpgrades_, std::move(v)); }
    /// Appends an other upgrade (null is kept as a gap).
    void appendOtherUpgrade(std::unique_ptr<OtherParts> v);

    /// Puts `v` in the slot its class has (`MotherBoard`, `Monitor`, ... `Modem`).
    template <class Part> void setPart(std::unique_ptr<Part> v) {
        replace(slotOf<Part>(), std::move(v));
    }

    /// Empties every slot and both collections.
    void removeParts();

protected:
    /// Calls `visit` with every component present, as the class its place holds, in the
    /// quotation's order (the components themselves are the record's to change, whatever its
    /// constness).
    template <class Visit> void eachPart(Visit visit) const {
        const auto visitIfPresent = [&](auto* component) {
            if (component != nullptr)
                visit(*component);
        };
        visitIfPresent(motherBoard_.get());
        visitIfPresent(monitor_.get());
        for (const auto& drive : drives_)
            visitIfPresent(drive.get());
        visitIfPresent(keyBoard_.get());
        visitIfPresent(systemUnitCase_.get());
        visitIfPresent(mouse_.get());
        visitIfPresent(printerDevice_.get());
        visitIfPresent(modem_.get());
        for (const auto& part : otherUpgrades_)
            visitIfPresent(part.get());
    }

    /// Empties them without marking the record modified.
    void releaseParts();
    void markModified() { modified_ = 1; }

    /// The record's own modified flag, which this class sets as a part is put in or taken out.
    std::int16_t modified_ = 0;
    std::unique_ptr<MotherBoard> motherBoard_;
    std::unique_ptr<Monitor> monitor_;
    Drives drives_;
    std::unique_ptr<KeyBoard> keyBoard_;
    std::unique_ptr<Case> systemUnitCase_;
    std::unique_ptr<Mouse> mouse_;
    std::unique_ptr<PrinterDevice> printerDevice_;
    std::unique_ptr<Modem> modem_;
    Upgrades otherUpgrades_;

private:
    template <class Part> std::unique_ptr<Part>& slotOf() {
        return std::get<std::unique_ptr<Part>&>(std::tie(
            motherBoard_, monitor_, keyBoard_, systemUnitCase_, mouse_, printerDevice_, modem_));
    }
    template <class T> void replace(T& field, T v) {
        field = std::move(v);
        markModified();
    }
};

} // namespace zarv
