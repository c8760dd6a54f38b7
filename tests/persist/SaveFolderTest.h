#pragma once

#include "persist/SafeFile.h"
#include "support/TempFolder.h"

#include <string>
#include <vector>

namespace zarv::test {

/// A folder that saves go into, and what they leave there.
class SaveFolderTest : public TempFolderTest {
protected:
    /// The hidden temporaries of saves in the folder.
    std::vector<std::string> temporaries() const {
        std::vector<std::string> found;
        for (const std::string& name : entries())
            if (isTemporaryName(name))
                found.push_back(name);
        return found;
    }
};

} // namespace zarv::test
