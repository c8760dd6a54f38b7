/*
 * Adds parts to the record and empties it; removeParts is releaseParts plus the modified mark, so
 * a new slot or collection has to be emptied in releaseParts for both to drop it.
 */
#include "model/ComputerParts.h"

namespace zarv {

void ComputerParts::appendDrive(std::unique_ptr<DiskDrive> v) {
    drives_.push_back(std::move(v));
    markModified();
}

void ComputerParts::appendOtherUpgrade(std::unique_ptr<OtherParts> v) {
    otherUpgrades_.push_back(std::move(v));
    markModified();
}

void ComputerParts::removeParts() {
    releaseParts();
    markModified();
}

void ComputerParts::releaseParts() {
    motherBoard_.reset();
    monitor_.reset();
    drives_.clear();
    keyBoard_.reset();
    systemUnitCase_.reset();
    mouse_.reset();
    printerDevice_.reset();
    modem_.reset();
    otherUpgrades_.clear();
}

} // namespace zarv
